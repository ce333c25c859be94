#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "space/UIController_NewDestinations.hpp"
#include "space/UIController_Travel.hpp"
#include "ui/Bar.hpp"

void earth::buildTravel(EarthParts& parts) {
    const AssetFile& f = AssetLoader::current().file("travel.json");
    const Style& st = Style::get();

    // The flight's progress toward the next destination.
    auto& travel = parts.controllers.addComponent<UIController_Travel>();
    GameObject& panel = kit::group(parts.canvas, "distancePanel");
    travel.distancePanel = &panel;
    travel.travelledDistanceLabel = &kit::label(panel, "travelledDistanceLabel", f.vec2("progress.travelledLabel"),
                                                {800, 80}, "", st.large, st.text, Label::Align::Center, true);
    travel.distanceBar = &kit::bar(panel, "distanceBar", f.vec2("progress.bar"), f.vec2("progress.barSize"), st.barLevel);
    travel.nextDestinationNameLabel = &kit::label(panel, "nextDestinationNameLabel", f.vec2("progress.nextNameLabel"),
                                                  {300, 60}, "", st.normal, st.accent, Label::Align::Right, true);
    travel.nextDestinationDistanceLabel =
        &kit::label(panel, "nextDestinationDistanceLabel", f.vec2("progress.nextDistanceLabel"), {420, 60}, "",
                    st.normal, st.text, Label::Align::Left);
    const std::vector<std::string> colors = f.texts("progress.iconColors");
    if (colors.size() != 5) f.fail("progress.iconColors", "five colours, station to Alpha");
    for (size_t i = 0; i < colors.size(); ++i) {
        const Color c = f.color("progress.iconColors." + std::to_string(i));
        Sprite& bar = kit::sprite(panel, "distanceBarIcon" + std::to_string(i), f.vec2("progress.barIcon"), {64, 64}, c,
                                  Sprite::Shape::Circle);
        bar.raycastTarget = false;
        travel.distanceBarIcons.push_back(&bar.gameObject());
        Sprite& next = kit::sprite(panel, "destinationIcon" + std::to_string(i),
                                   f.vec2("progress.nextNameLabel") + Vec2{-60, 0}, {50, 50}, c, Sprite::Shape::Circle);
        next.raycastTarget = false;
        travel.destinationIcons.push_back(&next.gameObject());
    }
    panel.setActive(false);

    // Direct travel from the pad to the colonies reached.
    auto& direct = parts.controllers.addComponent<UIController_NewDestinations>();
    const Vec2 size = f.vec2("directButtons.size");
    GameObject& inGame = *parts.canvas.findDescendant("inGameUI");
    direct.spaceStationDirectButton = &kit::button(inGame, "goSpaceStationDirect", f.vec2("directButtons.spaceStation"),
                                                   size, "STATION", st.button, [&direct] { direct.goSpaceStationDirect(); })
                                           .gameObject();
    direct.moonDirectButton = &kit::button(inGame, "goMoonDirect", f.vec2("directButtons.moon"), size, "MOON",
                                           st.button, [&direct] { direct.goMoonDirect(); })
                                   .gameObject();
    direct.marsDirectButton = &kit::button(inGame, "goMarsDirect", f.vec2("directButtons.mars"), size, "MARS",
                                           st.button, [&direct] { direct.goMarsDirect(); })
                                   .gameObject();
    for (Button* b : {direct.spaceStationDirectButton->getComponent<Button>(), direct.moonDirectButton->getComponent<Button>(),
                      direct.marsDirectButton->getComponent<Button>()}) {
        if (Label* caption = kit::caption(*b)) caption->fontSize = st.small;
    }
    direct.hideAllButtons();
}
