#include "scenes/PlaceholderScene.hpp"

#include <string>
#include <vector>

#include "economy/ServerController.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/ColonyTable.hpp"

std::span<const char* const> PlaceholderScene::names() {
    // Every colony's scene and arrival scene (the table's names are string literals).
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const ColonyRow& colony : ColonyTable::all()) {
            // data() drops the length, so each name must be null-terminated and outlive this
            // static list.
            out.push_back(colony.arrivalScene.data());
            out.push_back(colony.scene.data());
        }
        return out;
    }();
    return names;
}

void PlaceholderScene::build(Scene& scene, const char* name) {
    const Style& st = Style::get();
    const AssetFile& f = AssetLoader::current().file("colonies.json");
    const kit::Layout lay(f, "screens.placeholder.layout");
    // The lambda's parameter hides the scene name passed to build: text("messageLabel") reads
    // screens.placeholder.texts.messageLabel.
    const auto text = [&f](const std::string& name) { return f.text("screens.placeholder.texts." + name); };
    kit::object(scene, "Controllers").addComponent<ServerController>();
    GameObject& canvas = kit::canvas(scene, "Canvas");
    kit::sprite(canvas, "Background", {0, 0}, Canvas::referenceSize(), f.color("screens.placeholder.background"),
                Sprite::Shape::Rect);
    kit::label(canvas, "titleLabel", lay, name, st.title, st.accent, Label::Align::Center, true);
    kit::label(canvas, "messageLabel", lay, text("messageLabel"), st.normal, st.text);
    kit::button(canvas, "backToLaunchOnClick", lay, text("backToLaunchOnClick"), st.buttonGood,
                [] { LoadingSceneController::LoadScene("Earth"); });
}
