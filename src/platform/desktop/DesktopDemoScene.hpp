#pragma once

#include <string>

class Scene;
class SceneManager;

// A small launch scene made only of platform pieces, to show and measure the
// window's drawing without the game: sky, hills and clouds, a launch base, a
// silo, a rocket on the pad, a swinging gauge, a heads-up display and a launch
// button. Pressing the button (or launch()) flies the rocket: the camera
// follows it, the sky turns to space with stars, and a weak launch tips over
// with a sad face. "VisualGallery" lays out the three bases and the thirty
// rocket models side by side.
class DesktopDemoScene {
public:
    struct Options {
        int level = 12;     // rocket model 1..30
        int baseSize = 2;   // 1 small, 2 medium, 3 big
        bool weakLaunch = false;  // the launch fails and tips over
    };

    static constexpr const char* name = "VisualDemo";
    static constexpr const char* galleryName = "VisualGallery";

    static void build(Scene& scene, const Options& options);
    static void buildGallery(Scene& scene);
    // Registers both under their names unless the game already has scenes of those names.
    static void registerIn(SceneManager& scenes, const Options& options);
    static void registerIn(SceneManager& scenes);

    // Presses the demo's launch button; false when it cannot be pressed now.
    static bool launch(Scene& scene);
};
