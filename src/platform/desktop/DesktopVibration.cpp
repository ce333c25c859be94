/*
 * Turns one vibration request into two effects: a rumble on the open game controllers and a fading
 * shake that the caller reads back as an offset. vibrate() records a start, an end and a strength;
 * offset() and shaking() work from these and the same clock, so the shake needs no per-frame
 * update. The controller list is filled at construction and then follows the device events given
 * to handle().
 */
#include "platform/desktop/DesktopVibration.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Log.hpp"

DesktopVibration::DesktopVibration(std::function<double()> clock) : clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        controllerSystem_ = true;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
    } else {
        Log::write(std::string("Vibration: no game controllers (") + SDL_GetError() + "); the window still shakes");
    }
}

DesktopVibration::~DesktopVibration() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    // Runs after the controllers are closed, and only if the constructor's init succeeded, because
    // SDL counts inits and quits per subsystem.
    if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopVibration::open(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(joystickIndex);
    if (c == nullptr) return;
    if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) controllers_.push_back(c);
}

void DesktopVibration::handle(const SDL_Event& event) {
    if (!controllerSystem_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event `which` is a device index, but in a removed event it is an instance
        // id, hence the different lookups.
        open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto it = std::find(controllers_.begin(), controllers_.end(), gone);
        if (it != controllers_.end()) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
        }
    }
}

void DesktopVibration::vibrate(int milliseconds, int amplitude) {
    if (milliseconds <= 0 || amplitude <= 0) return;
    const float strength = static_cast<float>(std::min(amplitude, 255)) / 255.0f;
    // A shake too short to see is stretched to a few frames.
    const double seconds = std::max(static_cast<double>(milliseconds) / 1000.0, 0.12);
    // A new call replaces a running shake. For 50 ms the shake lasts 0.12 s, while the rumble
    // below still gets 50 ms.
    start_ = clock_();
    end_ = start_ + seconds;
    strength_ = strength;
    const auto rumble = static_cast<Uint16>(strength * 65535.0f);
    for (SDL_GameController* c : controllers_) {
        // A controller without rumble says so; that is no reason to stop.
        SDL_GameControllerRumble(c, rumble, rumble, static_cast<Uint32>(milliseconds));
    }
}

bool DesktopVibration::shaking() const { return clock_() < end_; }

Vec2 DesktopVibration::offset() const {
    const double now = clock_();
    // Past this check start_ <= now < end_, so the division below cannot be by zero.
    if (now >= end_ || now < start_) return {};
    const double t = now - start_;
    // Falls linearly from 1 to 0: halfway through a full-strength shake, a is 28 * 1 * 0.5 = 14.
    const float fade = static_cast<float>(1.0 - t / (end_ - start_));
    const float a = maxShake * strength_ * fade;
    // Two quick, unrelated wobbles: it reads as a shake rather than a swing.
    return {a * static_cast<float>(std::sin(t * 97.0)), a * 0.6f * static_cast<float>(std::sin(t * 71.0 + 1.3))};
}
