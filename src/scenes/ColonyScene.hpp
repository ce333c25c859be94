#pragma once

#include <span>

class Scene;

// The colony scenes ("SpaceStation", "MoonColony", "MarsColony", "PlutoBase",
// "AlphaPlanet") and their first-arrival scenes ("IntoSpace", "LandingMoon",
// "LandingMars", "LandingPluto", "LandingAlpha"), built from assets/colonies.json
// (the Pluto station's defence from assets/pluto.json, Alpha's battle from
// assets/alpha.json).
struct ColonyScene {
    static std::span<const char* const> names();
    static std::span<const char* const> arrivalNames();
    static void build(Scene& scene, const char* name);
    static void buildArrival(Scene& scene, const char* name);
};
