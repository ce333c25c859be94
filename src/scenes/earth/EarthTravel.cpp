/*
 * Builds two travel displays of the earth scene from travel.json: a panel with the flight's
 * progress toward the next destination, and three buttons for direct trips to the station, the
 * Moon and Mars. For each display a controller component is added to parts.controllers first and
 * then receives pointers to the objects it is to drive. The inGameUI object must already hang
 * under the canvas, because the direct buttons are attached to it and the search result is
 * dereferenced at once.
 */
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "space/UIController_NewDestinations.hpp"
#include "space/UIController_Travel.hpp"
#include "ui/Bar.hpp"

void earth::buildTravel(EarthParts& parts) {
    const AssetFile& f = AssetLoader::current().file("travel.json");
    const Style& st = Style::get();
    // This layout reads below "progress", so lay takes short names such as "barIcon", while calls
    // on f need the whole key.
    const kit::Layout lay(f, "progress");

    // The flight's progress toward the next destination.
    auto& travel = parts.controllers.addComponent<UIController_Travel>();
    GameObject& panel = kit::group(parts.canvas, "distancePanel");
    travel.distancePanel = &panel;
    travel.travelledDistanceLabel =
        &kit::label(panel, "travelledDistanceLabel", lay.at("travelledLabel"), lay.size("travelledLabel"), "", st.large,
                    st.text, Label::Align::Center, true);
    travel.distanceBar = &kit::bar(panel, "distanceBar", f.vec2("progress.bar"), f.vec2("progress.barSize"), st.barLevel);
    travel.nextDestinationNameLabel =
        &kit::label(panel, "nextDestinationNameLabel", lay.at("nextNameLabel"), lay.size("nextNameLabel"), "",
                    st.normal, st.accent, Label::Align::Left, true);
    travel.nextDestinationDistanceLabel =
        &kit::label(panel, "nextDestinationDistanceLabel", lay.at("nextDistanceLabel"), lay.size("nextDistanceLabel"),
                    "", st.normal, st.text, Label::Align::Right);
    const std::vector<std::string> colors = f.texts("progress.iconColors");
    if (colors.size() != 5) f.fail("progress.iconColors", "five colours, station to Alpha");
    // Index i stands for the same destination in the colours, in distanceBarIcons and in
    // destinationIcons. The icons of one set share a single position, so they cover one another
    // unless just one is active.
    for (size_t i = 0; i < colors.size(); ++i) {
        const Color c = f.color("progress.iconColors." + std::to_string(i));
        Sprite& bar = kit::sprite(panel, "distanceBarIcon" + std::to_string(i), lay.at("barIcon"), lay.size("barIcon"),
                                  c, Sprite::Shape::Circle);
        bar.raycastTarget = false;
        travel.distanceBarIcons.push_back(&bar.gameObject());
        // Placed relative to the name label: a label at (100, 20) and an offset of (-60, 0) give
        // (40, 20), so the icon follows when the label is moved in the file.
        Sprite& next = kit::sprite(panel, "destinationIcon" + std::to_string(i),
                                   lay.at("nextNameLabel") + lay.at("destinationIcon"), lay.size("destinationIcon"), c,
                                   Sprite::Shape::Circle);
        next.raycastTarget = false;
        travel.destinationIcons.push_back(&next.gameObject());
    }
    panel.setActive(false);

    // Direct travel from the pad to the colonies reached.
    auto& direct = parts.controllers.addComponent<UIController_NewDestinations>();
    const Vec2 size = f.vec2("directButtons.size");
    GameObject& inGame = *parts.canvas.findDescendant("inGameUI");
    direct.spaceStationDirectButton = &kit::button(inGame, "goSpaceStationDirect", f.vec2("directButtons.spaceStation"),
                                                   size, f.text("directButtons.captions.spaceStation"), st.button,
                                                   [&direct] { direct.goSpaceStationDirect(); })
                                           .gameObject();
    direct.moonDirectButton =
        &kit::button(inGame, "goMoonDirect", f.vec2("directButtons.moon"), size, f.text("directButtons.captions.moon"),
                     st.button, [&direct] { direct.goMoonDirect(); })
             .gameObject();
    direct.marsDirectButton =
        &kit::button(inGame, "goMarsDirect", f.vec2("directButtons.mars"), size, f.text("directButtons.captions.mars"),
                     st.button, [&direct] { direct.goMarsDirect(); })
             .gameObject();
    for (Button* b : {direct.spaceStationDirectButton->getComponent<Button>(), direct.moonDirectButton->getComponent<Button>(),
                      direct.marsDirectButton->getComponent<Button>()}) {
        // A button for which kit::caption gives null is left as it is.
        if (Label* caption = kit::caption(*b)) caption->fontSize = st.small;
    }
    // Comes last, once the three button pointers are set.
    direct.hideAllButtons();
}
