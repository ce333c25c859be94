#pragma once

#include <span>

class Scene;

// The colony scenes ("SpaceStation", "MoonColony", "MarsColony", "PlutoBase")
// and their first-arrival scenes ("IntoSpace", "LandingMoon", "LandingMars",
// "LandingPluto"), built from assets/colonies.json (and the Pluto station's
// defence from assets/pluto.json).
struct ColonyScene {
    static std::span<const char* const> names();
    static std::span<const char* const> arrivalNames();
    static void build(Scene& scene, const char* name);
    static void buildArrival(Scene& scene, const char* name);
};
