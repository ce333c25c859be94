#pragma once

// Turns the time that really passed into whole game frames at the target frame
// rate: the window sleeps until a frame is due, steps the game and draws it. After a stall (a dragged window, a breakpoint) at
// most maxCatchUp frames run and the rest of the time is dropped.
class FrameClock {
public:
    static constexpr int maxCatchUp = 4;

    explicit FrameClock(int framesPerSecond);

    // The frame rate may change between calls (a scene sets its own); <= 0 means 60.
    void setFrameRate(int framesPerSecond);
    int frameRate() const { return fps_; }
    float frameSeconds() const { return 1.0f / static_cast<float>(fps_); }

    // Adds the seconds that passed and returns how many frames are due now.
    int advance(double seconds);
    // Seconds until the next frame is due.
    double untilNextFrame() const;

private:
    int fps_ = 60;
    double pending_ = 0;
};
