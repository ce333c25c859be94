#pragma once

class Scene;

// The launch scene "Earth": the base, the silo, the rocket, its cameras, the
// controllers of one launch and the screens around it.
struct EarthScene {
    static constexpr const char* name = "Earth";
    static void build(Scene& scene);
};
