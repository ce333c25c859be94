#pragma once

#include <span>

class Scene;

// The colony scenes ("SpaceStation", "MoonColony", "MarsColony") and their
// first-arrival scenes ("IntoSpace", "LandingMoon", "LandingMars"), built from
// assets/colonies.json.
struct ColonyScene {
    static std::span<const char* const> names();
    static std::span<const char* const> arrivalNames();
    static void build(Scene& scene, const char* name);
    static void buildArrival(Scene& scene, const char* name);
};
