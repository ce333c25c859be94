#pragma once

#include <string>

// What a camera shows behind the world.
enum class SkyKind { None, Ground, Space };

// A named sky, as a scene hands it to a camera (e.g. "the space sky").
struct SkyMaterial {
    std::string name;
    SkyKind kind = SkyKind::Ground;

    friend bool operator==(const SkyMaterial&, const SkyMaterial&) = default;
};
