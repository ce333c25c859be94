#pragma once

#include <span>

class Scene;

// The space and landing scenes until their colonies are built: a title and a
// way back to the launch scene.
struct PlaceholderScene {
    static std::span<const char* const> names();
    static void build(Scene& scene, const char* name);
};
