#pragma once

// Frame time. Engine::step sets it: deltaTime() is the dt of the frame being run
// (the last one between frames), time() the sum of every frame's dt so far,
// including the current one, and frameCount() the number of the current frame
// (1 during the first step, 0 before it). A new Engine starts them from zero.
struct Time {
    static float deltaTime();
    static double time();
    static long long frameCount();

    // Frames per second the window loop aims for; 60 unless set. A value <= 0
    // restores the default.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    static constexpr int kDefaultFrameRate = 60;

private:
    friend class Engine;
    static void reset();
    static void beginFrame(float dt);
};
