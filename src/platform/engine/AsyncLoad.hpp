#pragma once

#include <string>

// The handle of a background scene load (SceneManager::loadSceneAsync). It
// stays valid as long as the engine.
struct AsyncLoad {
    // Rises from 0 to 0.9 while loading, holds at exactly 0.9f while activation
    // is not allowed, and is 1 once the scene is active. Compare it as a float
    // (progress() >= 0.9f): the double 0.9 is a little above 0.9f.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }  // the scene has been activated
    // The scene is not registered, or a later load replaced this one before it
    // activated; such a load never becomes done.
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

    // While false, a finished load waits at 0.9; set it true to let the scene
    // become active at step 2 of the next frame.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    double elapsed_ = 0;
    float progress_ = 0;
    bool loaded_ = false;
    bool done_ = false;
    bool failed_ = false;
};
