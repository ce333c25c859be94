#pragma once

class Scene;

// The loading scene "Loading": the loading screen with its label, percentage
// and pictures, the consent screens, and the long-lived holder that carries the
// analytics sinks and the ad controller for the whole run.
struct LoadingScene {
    static constexpr const char* name = "Loading";
    static void build(Scene& scene);
};
