/*
 * Builds the ground battle from alpha.json in one pass: values are read and checked, then turned
 * into scene objects, components and prefabs, and a bad value is reported by its key through the
 * file's fail. Data flows inward: a ShotLook becomes a shot prefab, that prefab goes into a
 * UnitLook, and the unit prefab made from it goes into the troop controller of its side. The
 * prefabs are lambdas run when a shot or unit is made, so they carry copies of what they need. The
 * end-of-game panel and its confetti are built last, since the confetti is linked to the panel.
 */
#include "scenes/alpha/AlphaBattle.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "decoration/AutoMovement.hpp"
#include "decoration/ConfettiRain.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/NavAgent.hpp"
#include "platform/engine/NavArea.hpp"
#include "platform/engine/NavSurface.hpp"
#include "platform/engine/TriggerSystem.hpp"
#include "platform/engine/VisualParticles.hpp"
#include "platform/engine/VisualShape.hpp"
#include "platform/ui/Canvas.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/ShapeLook.hpp"
#include "space/AlphaAlien.hpp"
#include "space/AlphaAlienTroopController.hpp"
#include "space/AlphaPlayerTroop.hpp"
#include "space/AlphaPlayerTroopController.hpp"
#include "space/OverheadLifeBar.hpp"
#include "space/Projectile.hpp"
#include "space/SpaceSceneController.hpp"
#include "space/SpaceUIController.hpp"
#include "space/UIController_Alpha.hpp"
#include "space/UnitWayPoint.hpp"
#include "ui/LinkedEnable.hpp"

namespace {

const AssetFile& file() { return AssetLoader::current().file("alpha.json"); }

// Shorthand for the static helper that makes the key of a list entry from the list's key and an
// index, as in at("posts", i).
constexpr auto at = &AssetFile::at;

// The numbers of one shot. The colour differs by side, so build leaves it alone and buildSide
// fills it in before making a prefab.
struct ShotLook {
    float speed, destroyDelay, maxFlightSeconds, radius, explosionSeconds;
    int damage;
    Color color;
};

// Captures the look by value, because the returned prefab outlives the caller's local ShotLook and
// may run many times.
Prefab shotTemplate(const ShotLook& look) {
    return [look](GameObject& root) {
        root.setName("Projectile");
        root.setTag("Projectile");
        // A streak along the flight, on a child the shot keeps turned in the side view.
        GameObject& streak = root.scene().createObject("Look", &root);
        // The streak is sized from the hit radius: a radius of 0.2 gives an ellipse 1.0 by 0.4, so
        // a change of radius alters both the contact and the picture.
        VisualShape::addEllipse(streak, {look.radius * 5, look.radius * 2}, look.color, 6);
        auto& mover = root.addComponent<AutoMovement>();
        mover.forwardOnly = true;
        mover.speed = look.speed;
        root.addComponent<TriggerCollider>().radius = look.radius;
        auto& p = root.addComponent<Projectile>();
        p.projectileDamage = look.damage;
        p.destroyDelay = look.destroyDelay;
        p.maxFlightSeconds = look.maxFlightSeconds;
        p.followTarget = true;
        // The shot gets the child and not the root, so turning the picture leaves the root's own
        // rotation alone.
        p.look = &streak;
        // A prefab of its own that captures just the seconds. It holds no reference to the shot,
        // which may be gone when the explosion is made.
        p.explosion = [seconds = look.explosionSeconds](GameObject& boom) {
            boom.setName("Explosion");
            auto& e = boom.addComponent<Effect>();
            e.kind = "sparkle";
            e.duration = seconds;
        };
    };
}

// How every unit is drawn: its figure (of its side), scaled on "Body", and the life bar over it.
struct Figure {
    // Read once per side in buildSide; each spawned unit then draws these looks and copies the
    // numbers to its own life bar.
    kit::Look figure, lifeBarBack, lifeBar;
    float bodyScale, lifeBarFullLength, lifeBarY;
    Vec3 lifeBarPosition;
};

// What one kind of unit needs at spawn time. Hit points, timings, speed and colour come from the
// kind's own entry, while stoppingDistance and radius are common to both sides.
struct UnitLook {
    float maxHP, shootInterval, deathDuration, speed, stoppingDistance, radius;
    Color color;
    bool player;
    Prefab shot;
    // All kinds of a side point to one Figure. The copy of UnitLook inside the prefab keeps it
    // alive after buildSide returns.
    std::shared_ptr<const Figure> figure;
};

// A unit: its root walks, turns to aim and carries the collider, the tag and the
// animation parameters; the figure and its life bar stay upright on "Body".
Prefab unitTemplate(const UnitLook& look) {
    return [look](GameObject& root) {
        root.setName(look.player ? "PlayerTroop" : "Alien");
        root.setTag(look.player ? "PlayerTroop" : "Enemy");
        const Figure& figure = *look.figure;
        GameObject& body = root.scene().createObject("Body", &root);
        // The scale goes on Body and not on the root, so it enlarges the figure and the life bar
        // beneath it while the root, which carries the collider, keeps its own scale.
        body.transform().localScale = Vec3{figure.bodyScale, figure.bodyScale, 1};
        // Shapes that name no colour take the colour of the unit's kind. The life bar looks are
        // drawn without an owner colour, so they should name their own.
        kit::draw(body, figure.figure, look.color);
        kit::draw(body, figure.lifeBarBack);
        // The bar shrinks toward its left end.
        GameObject& bar = root.scene().createObject("LifeBar", &body);
        bar.transform().localPosition = figure.lifeBarPosition;
        kit::draw(bar, figure.lifeBar);
        auto& lifeBar = body.addComponent<OverheadLifeBar>();
        lifeBar.lifeBarRect = &bar;
        // The full length comes from the data and is not measured from the drawn bar, so the two
        // must be kept in step in unitLook.
        lifeBar.lifeBarFullLength = figure.lifeBarFullLength;
        lifeBar.lifeBarY = figure.lifeBarY;

        root.addComponent<TriggerCollider>().radius = look.radius;
        NavAgent& agent = root.addComponent<NavAgent>();
        agent.speed = look.speed;
        // Both unit types share this base, so the type is chosen once here and the fields below
        // are set in one place for either side.
        AlphaPlanetUnit* unit = nullptr;
        if (look.player) unit = &root.addComponent<AlphaPlayerTroop>();
        else unit = &root.addComponent<AlphaAlien>();
        unit->maxHP = look.maxHP;
        // A unit spawns unhurt: with a maxHP of 40 it starts at 40.
        unit->HP = look.maxHP;
        unit->shootInterval = look.shootInterval;
        unit->deathDuration = look.deathDuration;
        unit->stoppingDistance = look.stoppingDistance;
        unit->projectileTemplate = look.shot;
        unit->lifeBar = &lifeBar;
        unit->body = &body;
        unit->anim = &root.addComponent<Animator>();
    };
}

// Fills one side's troop controller: limits and spawn points first, then one prefab per entry of
// the side's units. The flag picks the controller type, unit type, object names and shot colour,
// while the key picks the data, so the two must agree: "player" with true, "aliens" with false.
void buildSide(Scene& scene, GameObject& controllers, GameObject& unitsParent, const std::string& key, bool player,
               const ShotLook& shot) {
    const AssetFile& f = file();
    AlphaTroopController* c = nullptr;
    if (player) c = &controllers.addComponent<AlphaPlayerTroopController>();
    else c = &controllers.addComponent<AlphaAlienTroopController>();
    c->unitsParent = &unitsParent;
    c->updateInterval = f.positive(key + ".updateInterval");
    c->maxUnits = f.integer(key + ".maxUnits");
    if (c->maxUnits <= 0) f.fail(key + ".maxUnits", "a whole number above 0");
    const size_t starts = f.count(key + ".spawnPoints", 1);
    for (size_t i = 0; i < starts; ++i) {
        // Numbered from 0 per side, giving PlayerSpawn0, PlayerSpawn1 or AlienSpawn0. With no
        // parent, the position in the file is a position in the scene.
        c->spawnStartPoints.push_back(&kit::object(scene, std::string(player ? "PlayerSpawn" : "AlienSpawn") +
                                                              std::to_string(i),
                                                   nullptr, f.vec3(at(key + ".spawnPoints", i))));
    }
    auto figure = std::make_shared<Figure>();
    figure->figure = kit::readLook(f, key + ".look");
    // Only the figure itself differs by side; the life bar parts, the scale and the offsets come
    // from the common unitLook group.
    figure->lifeBarBack = kit::readLook(f, "unitLook.lifeBarBack");
    figure->lifeBar = kit::readLook(f, "unitLook.lifeBar");
    figure->bodyScale = f.positive("unitLook.bodyScale");
    figure->lifeBarFullLength = f.positive("unitLook.lifeBarFullLength");
    figure->lifeBarY = f.positive("unitLook.lifeBarY");
    figure->lifeBarPosition = f.vec3("unitLook.lifeBarPosition");
    const float stopping = f.positive("stoppingDistance");
    const float radius = f.positive("unitRadius");
    const size_t kinds = f.count(key + ".units", 1);
    for (size_t i = 0; i < kinds; ++i) {
        const std::string k = at(key + ".units", i);
        UnitLook look{};
        look.maxHP = static_cast<float>(f.integer(k + ".maxHP"));
        // 1 passes and 0 fails, as a unit's HP starts at this value and 0 would spawn it with none
        // left.
        if (!(look.maxHP >= 1)) f.fail(k + ".maxHP", "a whole number of hit points of 1 or more");
        look.shootInterval = f.positive(k + ".shootInterval");
        look.deathDuration = f.positive(k + ".deathDuration");
        look.speed = f.positive(k + ".speed");
        look.color = f.color(k + ".color");
        look.stoppingDistance = stopping;
        look.radius = radius;
        look.player = player;
        look.figure = figure;
        // Works on a copy, because the caller's shot is passed to both sides and the colour
        // belongs to one of them.
        ShotLook s = shot;
        s.color = f.color(std::string("projectile.") + (player ? "playerColor" : "alienColor"));
        look.shot = shotTemplate(s);
        // Templates keep the file's order, so an index into unitTemplates is also the index of the
        // entry in the units list.
        c->unitTemplates.push_back(unitTemplate(look));
    }
}

}  // namespace

// The scene must already hold an object named "Controllers", as the search result is dereferenced
// at once. ui.maxModule and ui.outsideUIPanel are read during this call, so they must be set
// before it. The battle's UI controller keeps a pointer to ss, which must live as long as that
// controller uses it.
void AlphaBattle::build(Scene& scene, GameObject& canvas, SpaceUIController& ui, SpaceSceneController& ss) {
    const AssetFile& f = file();
    const Style& st = Style::get();
    GameObject& controllers = *scene.findIncludingInactive("Controllers");

    // Contacts of shots with units; early, so it runs before the units move.
    kit::object(scene, "Triggers").addComponent<TriggerSystem>();

    // The ground both sides walk.
    GameObject& ground = kit::object(scene, "AlphaGround");
    {
        NavArea& area = ground.addComponent<NavArea>();
        const Vec2 p = f.vec2("ground.position");
        area.offset = p;
        area.size = f.vec2("ground.size");
        // Written as a negated "both above 0" so that NaN is refused too; a test for "0 or less"
        // would let it through.
        if (!(area.size.x > 0 && area.size.y > 0)) f.fail("ground.size", "a width and height above 0");
        NavSurface& surface = ground.addComponent<NavSurface>();
        surface.cellSize = f.positive("cellSize");
    }

    // Posts.
    const size_t posts = f.count("posts", 2);
    int playerPosts = 0;
    for (size_t i = 0; i < posts; ++i) {
        const std::string k = at("posts", i);
        GameObject& post = kit::object(scene, "UnitWayPoint" + std::to_string(i), nullptr, f.vec3(k + ".position"));
        post.setTag("UnitWayPoint");
        auto& wp = post.addComponent<UnitWayPoint>();
        wp.isPlayerWayPoint = f.boolean(k + ".player");
        if (wp.isPlayerWayPoint) ++playerPosts;
    }
    // Each side needs at least one post. With 5 posts, 1 to 4 may be the player's; 0 would leave
    // them all to the aliens and 5 would leave the aliens none.
    if (playerPosts == 0 || playerPosts == static_cast<int>(posts)) f.fail("posts", "posts of both sides");

    ShotLook shot{};
    shot.speed = f.positive("projectile.speed");
    shot.damage = f.integer("projectile.damage");
    if (shot.damage <= 0) f.fail("projectile.damage", "a whole number above 0");
    shot.destroyDelay = f.positive("projectile.destroyDelay");
    shot.maxFlightSeconds = f.positive("projectile.maxFlightSeconds");
    shot.radius = f.positive("projectile.radius");
    shot.explosionSeconds = f.positive("projectile.explosionSeconds");

    GameObject& units = kit::object(scene, "AlphaUnits");
    buildSide(scene, controllers, units, "player", true, shot);
    buildSide(scene, controllers, units, "aliens", false, shot);
    kit::object(scene, "ProjectileParent").setTag("ProjectileParent");

    // The alien base and its fires.
    const size_t buildings = f.count("buildings", 1);
    const Color windowColor = f.color("buildingWindow.color");
    // One fixed height serves all buildings, while the band's width and place follow the building:
    // one 10 wide and 5 high gets a band 3 wide, centred 1 above its middle.
    const float windowHeight = f.positive("buildingWindow.height");
    for (size_t i = 0; i < buildings; ++i) {
        const std::string k = at("buildings", i);
        GameObject& b = kit::object(scene, "AlienBuilding" + std::to_string(i), nullptr, f.vec3(k + ".position"));
        b.setTag("AlienBuilding");
        // The reference to the new shape is kept so that the size can be checked through it and
        // reused for the window band.
        VisualShape& s = VisualShape::addRect(b, f.vec2(k + ".size"), f.color(k + ".color"), 1);
        if (!(s.size.x > 0 && s.size.y > 0)) f.fail(k + ".size", "a width and height above 0");
        s.color2 = f.color(k + ".color2");
        s.gradient = VisualShape::Gradient::Vertical;
        // A lit window band, three tenths of the building wide, above its middle.
        VisualShape::addRect(b, {s.size.x * 0.3f, windowHeight}, windowColor, 1).offset = {0, s.size.y * 0.2f};
    }

    auto& screen = controllers.addComponent<UIController_Alpha>();
    screen.spaceSceneController = &ss;
    screen.maxTroopLevel = f.integer("maxTroopLevel");
    if (screen.maxTroopLevel <= 0) f.fail("maxTroopLevel", "a whole number above 0");
    // With a cap of 20, a level of 20 passes and 21 stops the build.
    if (screen.maxTroopLevel > ui.maxModule) {
        f.fail("maxTroopLevel", "at most the colony's building cap of " + std::to_string(ui.maxModule) +
                                    ", or the game cannot be finished");
    }
    const size_t fires = f.count("fires", 1);
    const float fireDepth = f.real("fireDepth");
    for (size_t i = 0; i < fires; ++i) {
        GameObject& fire = kit::object(scene, "BuildingFire" + std::to_string(i), nullptr, f.vec3(at("fires", i)));
        // The common depth replaces the z read from the fire's own entry, so only the x and y of
        // that entry count.
        fire.transform().localPosition.z = fireDepth;
        auto& flames = fire.addComponent<VisualParticles>();
        flames.settings = VisualParticles::preset(VisualParticles::Style::Fire);
        flames.layer = 2;
        // Fires start inactive and go to the controller in file order, so buildingFire[0] is the
        // first entry of "fires".
        fire.setActive(false);
        screen.buildingFire.push_back(&fire);
    }

    // The share destroyed, under the top bar of the outside view.
    GameObject& outside = ui.outsideUIPanel ? *ui.outsideUIPanel : canvas;
    // Without an outside panel the display goes straight on the canvas, and hud.position then
    // counts from the canvas centre.
    GameObject& hud = kit::group(outside, "alphaBattleHud", f.vec2("hud.position"));
    screen.maxBarWidth = f.integer("hud.maxBarWidth");
    if (screen.maxBarWidth <= 0) f.fail("hud.maxBarWidth", "a whole number above 0");
    const float barHeight = f.positive("hud.barHeight");
    // The controller's limit and the drawn width come from the same number, so they cannot drift
    // apart.
    const float width = static_cast<float>(screen.maxBarWidth);
    const kit::Layout lay(f, "hud.layout");
    const Vec2 barAt = lay.at("barForeground");
    // The track shares the bar's centre and is 12 larger each way, leaving a rim of 6 on every
    // side: a bar of 600 by 30 gets a track of 612 by 42.
    kit::sprite(hud, "barBackground", barAt, {width + 12, barHeight + 12}, f.color("hud.barBackColor"),
                Sprite::Shape::RoundedRect)
        .raycastTarget = false;
    Sprite& bar =
        kit::sprite(hud, "barForeground", barAt, {width, barHeight}, f.color("hud.barColor"), Sprite::Shape::Rect);
    bar.raycastTarget = false;
    screen.barForeground = &bar;
    screen.percentage =
        &kit::label(hud, "percentage", lay, "0% destroyed", st.normal, st.accent, Label::Align::Center, true);

    // The end of the game.
    GameObject& finish = kit::screen(canvas, "gameFinishPanel", f.text("finishPanel.title"),
                                     f.text("finishPanel.message"));
    // Positions count from the panel's centre, so the button's centre lies 140 above the lower
    // edge: with a panel 1000 high, y is -500 + 140 = -360. The lambda holds the controller by
    // reference, so the controller must outlive the button.
    kit::button(kit::panelOf(finish), "closeFinishGameUI", {0, -st.panelSize.y / 2 + 140}, st.panelButtonSize,
                f.text("finishPanel.button"), st.buttonGood, [&screen] { screen.closeFinishGameUI(); })
        .isMain = true;
    screen.gameFinishPanel = &finish;
    // Confetti rains over the dimmed game, behind the panel (it is the shade's own).
    {
        const std::string k = "finishPanel.confettiRain";
        // Found by a name built from the screen's own, "gameFinishPanelShade". If there is no such
        // child, the rain hangs on the screen itself.
        GameObject* shade = finish.child(finish.name() + "Shade");
        GameObject& rain = kit::group(shade ? *shade : finish, "confettiRain");
        auto& confetti = rain.addComponent<ConfettiRain>();
        confetti.area = Canvas::referenceSize();
        confetti.pieces = f.atLeastOne(k + ".pieces");
        confetti.pieceSize = f.size(k + ".pieceSize");
        confetti.fallSpeed = f.positive(k + ".fallSpeed");
        confetti.sway = f.nonNegative(k + ".sway");
        for (size_t i = 0; i < f.count(k + ".colors", 1); ++i) confetti.colors.push_back(f.color(at(k + ".colors", i)));
    }

    // The celebration: confetti over the freed plain for as long as the panel shows.
    GameObject& party = kit::object(scene, "FinishConfetti");
    const size_t bursts = f.count("finishPanel.confetti", 1);
    for (size_t i = 0; i < bursts; ++i) {
        GameObject& burst =
            kit::object(scene, "Confetti" + std::to_string(i), &party, f.vec3(at("finishPanel.confetti", i)));
        auto& particles = burst.addComponent<VisualParticles>();
        particles.settings = VisualParticles::preset(VisualParticles::Style::Confetti);
        particles.layer = 7;
        particles.emitting = true;
    }
    // The bursts are already set to emit; switching their parent off holds the whole celebration
    // back.
    party.setActive(false);
    auto& link = controllers.addComponent<LinkedEnable>();
    // The link sits on the controllers and not on the party, which starts inactive and is the very
    // object being switched. The finish panel is its single parent, so that panel alone decides.
    link.child = &party;
    link.parents = {&finish};
}
