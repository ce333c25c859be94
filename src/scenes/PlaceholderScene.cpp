#include "scenes/PlaceholderScene.hpp"

#include <array>

#include "economy/ServerController.hpp"
#include "scenes/SceneKit.hpp"
#include "startup/LoadingSceneController.hpp"

namespace {
constexpr std::array<const char*, 10> sceneNames = {"IntoSpace",   "SpaceStation", "MoonColony",  "MarsColony",
                                                    "PlutoBase",   "AlphaPlanet",  "LandingMoon", "LandingMars",
                                                    "LandingPluto", "LandingAlpha"};
}

std::span<const char* const> PlaceholderScene::names() { return sceneNames; }

void PlaceholderScene::build(Scene& scene, const char* name) {
    const Style& st = Style::get();
    kit::object(scene, "Controllers").addComponent<ServerController>();
    GameObject& canvas = kit::canvas(scene, "Canvas");
    kit::sprite(canvas, "Background", {0, 0}, Canvas::referenceSize(), Color{0.04f, 0.05f, 0.12f, 1}, Sprite::Shape::Rect);
    kit::label(canvas, "titleLabel", {0, 300}, {1000, 140}, name, st.title, st.accent, Label::Align::Center, true);
    kit::label(canvas, "messageLabel", {0, 120}, {1000, 200}, "The colony is still being built.", st.normal, st.text);
    kit::button(canvas, "backToLaunchOnClick", {0, -500}, {620, st.buttonHeight}, "BACK TO LAUNCH", st.buttonGood,
                [] { LoadingSceneController::LoadScene("Earth"); });
}
