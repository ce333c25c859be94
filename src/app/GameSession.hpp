#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/store/PreferencesStore.hpp"

// One run of the game: its stores, its engine and its scenes, the same in the
// window and headless.
class DesktopAnalytics;

class GameSession {
public:
    struct Options {
        std::string saveDir;          // empty: keep everything in memory (nothing survives the run)
        bool useDefaultSaveDir = false;  // the player's save folder when saveDir is empty
    };

    // Throws std::runtime_error with a message for the user when the saves cannot be opened.
    explicit GameSession(const Options& options);
    ~GameSession();

    Engine& engine() { return *engine_; }
    const std::string& saveFolder() const { return saveFolder_; }
    // What the user should know about the saves (a damaged file moved aside, ...).
    const std::vector<std::string>& notices() const { return notices_; }

    // One frame. The first one ends with the application gaining focus: a start is the
    // first time it does (the window's own first focus event is that same start).
    void step(float dt);
    void setFocus(bool hasFocus) { engine_->setApplicationFocus(hasFocus); }
    void quit();

private:
    std::unique_ptr<PreferencesStore> gameStore_;
    std::unique_ptr<PreferencesStore> plainStore_;
    std::unique_ptr<DesktopAnalytics> analytics_;
    std::unique_ptr<Engine> engine_;
    std::string saveFolder_;
    std::vector<std::string> notices_;
    bool quit_ = false;
    bool startFocusSent_ = false;
};
