#pragma once

class SceneManager;

// Every scene of the game, by name, and the one the game starts in.
struct SceneRegistry {
    static void registerAll(SceneManager& scenes);
    static const char* firstScene();
};
