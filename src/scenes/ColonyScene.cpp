/*
 * Builds a colony's scene and the arrival scene before it out of colonies.json: objects,
 * components and screens are made in code, while places, sizes, colours and most texts are read by
 * key. build makes the controllers first, then the world, then the screens, because later steps
 * hand pointers to the SpaceUIController made at the start. Buttons and links hold that controller
 * by reference and act on it long after build has returned. Data that break a rule end in fail
 * with the key and what was expected, and the code after such a check counts on fail not
 * returning.
 */
#include "scenes/ColonyScene.hpp"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "decoration/AutoDestroy.hpp"
#include "decoration/AutoMovement.hpp"
#include "decoration/LerpTo.hpp"
#include "decoration/SelfDestruct.hpp"
#include "economy/OfflineController.hpp"
#include "economy/ServerController.hpp"
#include "economy/UFO_RV.hpp"
#include "launch/FloatingTextManager.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/NavAgent.hpp"
#include "platform/engine/NavArea.hpp"
#include "platform/engine/NavSurface.hpp"
#include "platform/engine/VisualIcon.hpp"
#include "platform/engine/VisualRocket.hpp"
#include "platform/engine/VisualShape.hpp"
#include "platform/engine/VisualSky.hpp"
#include "platform/engine/VisualStars.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/values/TextFormat.hpp"
#include "scenes/AdScreens.hpp"
#include "scenes/ConsentScreens.hpp"
#include "scenes/ConsoleScreens.hpp"
#include "scenes/OfflineEarningScreen.hpp"
#include "scenes/PlutoDefence.hpp"
#include "scenes/ReviewMoment.hpp"
#include "scenes/SaveScreens.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/ShapeLook.hpp"
#include "scenes/TutorialPanels.hpp"
#include "scenes/alpha/AlphaBattle.hpp"
#include "services/ALMAXController.hpp"
#include "space/ArrivalController.hpp"
#include "space/CashCollectController.hpp"
#include "space/CollectableItem.hpp"
#include "space/ColonyLaunchPad.hpp"
#include "space/DirectDestination.hpp"
#include "space/MoonSurfaceRocket.hpp"
#include "space/MovableUnit.hpp"
#include "space/NPCSpawnController.hpp"
#include "space/Shuttle.hpp"
#include "space/SpaceSceneController.hpp"
#include "space/SpaceSceneSwitch.hpp"
#include "space/SpaceSystemLevelAppear.hpp"
#include "space/SpaceUIController.hpp"
#include "space/StationModule.hpp"
#include "space/VisitorShip.hpp"
#include "state/ColonyTable.hpp"
#include "ui/GameQueries.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// Read once by the run's asset loader.
const AssetFile& file() { return AssetLoader::current().file("colonies.json"); }

constexpr auto at = &AssetFile::at;

// The data name a stage by the colony's name in ColonyTable, and the first row with that name
// decides. The names gathered on the way serve only the error text, which therefore lists the
// accepted words in table order.
Stage::StageType stageFromName(const std::string& key) {
    const std::string name = file().text(key);
    std::string names;
    for (const ColonyRow& colony : ColonyTable::all()) {
        if (colony.name == name) return colony.stage;
        names += (names.empty() ? "" : ", ") + std::string(colony.name);
    }
    file().fail(key, "one of " + names);
}

using kit::draw;
using kit::Look;
using kit::ShapeSpec;

Look readLook(const std::string& key) { return kit::readLook(file(), key); }

// A shape of the data as a visual on `object`, placed at its position.
VisualShape& addShape(GameObject& object, const std::string& key, bool place = true) {
    VisualShape& s = draw(object, kit::readShape(file(), key));
    // Without a position in the data the object stays where its creator put it. The modules pass
    // place as false, because modulePlace has already worked out their position and one in the
    // part's data would overwrite it.
    if (place && file().has(key + ".position")) object.transform().localPosition = file().vec3(key + ".position");
    return s;
}

void addShapes(Scene& scene, GameObject* parent, const std::string& key, const std::string& prefix) {
    const AssetFile& f = file();
    // A missing list means no shapes and is no error, so a colony can leave out its backdrop, its
    // core or the shapes of its inside view.
    if (!f.has(key)) return;
    const size_t n = f.count(key);
    for (size_t i = 0; i < n; ++i) {
        const std::string k = at(key, i);
        // The number in a made-up name is the entry's index in the list, with named entries
        // counted too: if only the second of three backdrop entries has a name, the others become
        // Backdrop0 and Backdrop2.
        const std::string name = f.has(k + ".name") ? f.text(k + ".name") : prefix + std::to_string(i);
        GameObject& obj = kit::object(scene, name, parent);
        addShape(obj, k);
    }
}

// The camera with its sky; `key` holds "kind" (space or ground) and the colours.
GameObject& camera(Scene& scene, const std::string& key) {
    const AssetFile& f = file();
    // This is the same place that build gives the outside view's marker, so the camera already
    // stands at its first follow target when a colony opens. The arrival scene adds no follower.
    GameObject& cam = kit::object(scene, "MainCamera", nullptr, Vec3{0, 0, -10});
    cam.setTag("MainCamera");
    Camera& c = cam.addComponent<Camera>();
    c.isMain = true;
    c.orthographicSize = f.positive("common.cameraSize");
    c.backgroundColor = f.color(key + ".background");
    // The kind decides two things that belong together: the camera's sky and the component that
    // draws on it. The horizon and zenith colours are read only for the ground kind, so a space
    // sky can leave them out; the background colour is needed by both.
    const std::string kind = f.text(key + ".kind");
    if (kind == "space") {
        c.setSky(SkyKind::Space);
        auto& stars = cam.addComponent<VisualStars>();
        stars.count = f.atLeastOne("common.starCount");
        stars.onlyInSpace = true;
    } else if (kind == "ground") {
        c.setSky(SkyKind::Ground);
        auto& sky = cam.addComponent<VisualSky>();
        sky.groundHorizon = f.color(key + ".horizon");
        sky.groundZenith = f.color(key + ".zenith");
        sky.fadeStartHeight = 1000;
        sky.fadeEndHeight = 2000;
        sky.sun = false;
    } else {
        f.fail(key + ".kind", "space or ground");
    }
    return cam;
}

// Where module i sits: on rings around a centre, or in rows on a surface.
struct ModulePlace {
    Vec3 position;
    // Stays 1 for modules on rings. In rows it is shrink raised to the row number, and build puts
    // it on the module's transform.
    float scale = 1;
    // On rings: the direction from the centre, how far the ring below lies (or the hub's
    // edge, for the first ring) and where the ring's neighbour before it sits.
    Vec2 outward;
    // Rows leave this at 0, which is how addTruss knows that there is no ring to tie the module
    // to.
    float gapInward = 0;
    std::optional<Vec2> previousOnRing;  // from this module's centre
    std::optional<Vec2> firstOnRing;     // from the ring's last module, closing the ring
};

// Turns a module index into a place. For rings it walks outward, with `first` as the index of the
// ring's first module: with counts 6 and 12, index 8 is not below 6, so `first` becomes 6, and
// since 8 is below 18 the module is number 2 on the second ring. For rows the index is split by
// perRow into row and column. The layout is read and checked anew for each module.
ModulePlace modulePlace(const std::string& key, int i, int maxModule) {
    const AssetFile& f = file();
    const std::string layout = f.text(key + ".layout");
    if (layout == "rings") {
        const Vec2 c = f.vec2(key + ".center");
        const std::vector<double> radii = f.numbers(key + ".radii");
        const std::vector<int32_t> counts = f.integers(key + ".counts");
        if (radii.size() != counts.size() || radii.empty()) f.fail(key + ".counts", "one count per ring radius");
        int total = 0;
        for (int32_t n : counts) {
            if (n <= 0) f.fail(key + ".counts", "counts above 0");
            total += n;
        }
        // The total is compared with maxModule and not with i, so a layout with too few places
        // fails at the first module instead of at the first one left without a place.
        if (total < maxModule) f.fail(key + ".counts", "places for at least " + std::to_string(maxModule) + " modules");
        // Without a hub radius the hub counts as a point, and the spokes of the first ring then
        // run all the way to the centre.
        const float hub = f.has(key + ".hubRadius") ? f.positive(key + ".hubRadius") : 0.0f;
        int first = 0;
        for (size_t r = 0; r < counts.size(); ++r) {
            if (i < first + counts[r]) {
                const int k = i - first;
                // Alternate rings start half a step apart, so modules do not line up in spokes.
                const double step = 2 * std::numbers::pi / counts[r];
                // Gives module j's place relative to the ring's centre. Angles start straight up
                // and grow counter-clockwise: on the first ring with 4 modules, j = 0 is at the
                // top and j = 1 at the left. On the second ring, also with 4, the extra half step
                // of 45 degrees puts j = 0 at the upper left.
                const auto spot = [&](int j) {
                    const double angle = std::numbers::pi / 2 + j * step + (r % 2 ? step / 2 : 0);
                    return Vec2{static_cast<float>(radii[r] * std::cos(angle)),
                                static_cast<float>(radii[r] * std::sin(angle))};
                };
                const Vec2 here = spot(k);
                const float radius = static_cast<float>(radii[r]);
                ModulePlace place;
                place.position = Vec3{c.x + here.x, c.y + here.y, 1.5f};
                // The spot lies on a circle of this radius, so dividing by the radius gives a
                // direction of length 1, which addTruss can multiply by the gap.
                place.outward = Vec2{here.x / radius, here.y / radius};
                // The length of the spoke. With a hub of 0.5 and radii 2 and 3.5, a module on the
                // first ring gets 2 - 0.5 = 1.5, and one on the second gets 3.5 - 2 = 1.5.
                place.gapInward = radius - (r == 0 ? hub : static_cast<float>(radii[r - 1]));
                if (k > 0) place.previousOnRing = spot(k - 1) - here;
                // Only the ring's last module closes the ring, and only from three modules on:
                // with two, the beam from the second back to the first already joins them, and a
                // closing beam would lie on top of it. With four modules, numbers 1, 2 and 3 reach
                // back to their neighbour and number 3 also reaches number 0, which makes four
                // beams.
                if (k == counts[r] - 1 && k > 1) place.firstOnRing = spot(0) - here;
                return place;
            }
            first += counts[r];
        }
        // Reached only by an index at or past the total of the counts. The check against maxModule
        // rules that out for the indices build passes.
        return {};
    }
    if (layout == "rows") {
        const Vec2 origin = f.vec2(key + ".origin");
        const int perRow = f.integer(key + ".perRow");
        if (perRow <= 0) f.fail(key + ".perRow", "a whole number above 0");
        const Vec2 spacing = f.vec2(key + ".spacing");
        const float shrink = f.real(key + ".shrink");
        // Written as a negated test so that a value that is not a number is refused as well. A
        // shrink of exactly 1 is allowed and keeps the rows equally large.
        if (!(shrink > 0 && shrink <= 1)) f.fail(key + ".shrink", "a share above 0 and at most 1");
        const int row = i / perRow, col = i % perRow;
        // The front row has scale 1. With a shrink of 0.8 the next row has 0.8 and the one behind
        // it 0.64; the same factor narrows the spacing within the row.
        const float scale = std::pow(shrink, static_cast<float>(row));
        // Each row stands behind the one before: higher, smaller, farther.
        const float rowWidth = spacing.x * static_cast<float>(perRow - 1) * scale;
        // Centres each narrower row on the front row. With 5 per row, a spacing of 2, a shrink of
        // 0.5 and an origin at x = 0, the front row spans 0 to 8. Row 1 is 4 wide, so it starts at
        // (8 - 4) / 2 = 2 and its modules stand at 2, 3, 4, 5 and 6.
        const float x0 = origin.x + (spacing.x * static_cast<float>(perRow - 1) - rowWidth) / 2;
        ModulePlace place;
        // The step upward is not shrunk, unlike the step sideways: with a spacing.y of 1.2, row 2
        // stands 2.4 above the origin. The small step in depth keeps each row behind the one in
        // front of it.
        place.position = Vec3{x0 + spacing.x * scale * static_cast<float>(col),
                              origin.y + spacing.y * static_cast<float>(row), 4.0f + 0.01f * static_cast<float>(row)};
        place.scale = scale;
        return place;
    }
    f.fail(key + ".layout", "rings or rows");
}

// A straight beam from `from` to `to` (local to the object), `width` wide, as a polygon.
ShapeSpec beam(Vec2 from, Vec2 to, float width, Color color, int layer) {
    const Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    ShapeSpec s;
    s.kind = VisualShape::Kind::Polygon;
    s.color = color;
    s.layer = layer;
    // Two equal ends have no direction, and the division below would be by zero. The caller gets a
    // polygon without points instead.
    if (length <= 0) return s;
    // A vector at right angles to the beam and half its width long. From (0, 0) to (0, 4) with a
    // width of 1 it is (-0.5, 0), and the corners run (-0.5, 0), (-0.5, 4), (0.5, 4), (0.5, 0), in
    // order around the outline.
    const Vec2 side{-d.y / length * width / 2, d.x / length * width / 2};
    s.points = {from + side, to + side, to - side, from - side};
    return s;
}

// The beams that tie a module on a ring into the station: a spoke to the ring below (the
// hub's edge for the first ring) and a beam to its neighbour on the ring, drawn behind
// the module and shown with it. `key` holds "width", "color" and "depth" (how far behind).
void addTruss(Scene& scene, GameObject& module, const std::string& key, const ModulePlace& place) {
    const AssetFile& f = file();
    const float width = f.positive(key + ".width");
    const Color color = f.color(key + ".color");
    const int layer = f.has(key + ".layer") ? f.integer(key + ".layer") : 0;
    // Modules in rows end here, and so do rings that lie no farther out than the hub or the ring
    // below; these get no neighbour beams either. The width, colour and layer are read before this
    // test, so wrong truss data fail with any layout.
    if (place.gapInward <= 0) return;
    // As a child of the module, the truss is hidden and shown with it, and its beams are measured
    // from the module's centre. Modules on rings keep scale 1, so the beam lengths match the
    // distances that modulePlace worked out.
    GameObject& truss = kit::object(scene, "Truss", &module, Vec3{0, 0, f.positive(key + ".depth")});
    // Points back toward the centre. For a module at the top of its ring, outward is (0, 1), and a
    // gap of 1.5 gives a beam that ends at (0, -1.5).
    const Vec2 inward{-place.outward.x * place.gapInward, -place.outward.y * place.gapInward};
    kit::draw(truss, beam({0, 0}, inward, width, color, layer));
    // An empty optional means no beam: the first module of a ring has no neighbour before it, and
    // only the last may have a closing beam. Both kinds reach toward a module with a lower index.
    for (const auto& to : {place.previousOnRing, place.firstOnRing}) {
        if (to) kit::draw(truss, beam({0, 0}, *to, width, color, layer));
    }
}

// A round picture placed by the layout entry `entry` (several icons may share one place).
Sprite& iconSprite(GameObject& parent, const std::string& name, const kit::Layout& layout, const std::string& entry,
                   const std::string& image, Color color) {
    Sprite& s = kit::sprite(parent, name, layout.at(entry), layout.size(entry), color, Sprite::Shape::Circle);
    s.image = image;
    // The picture is only for show, so it is kept out of the search for what a touch has hit.
    s.raycastTarget = false;
    return s;
}

// A backing strip across the whole canvas: its entry holds "at", "height" and "color".
void strip(GameObject& parent, const std::string& name, const kit::Layout& layout) {
    const AssetFile& f = layout.file();
    // The width comes from the canvas's reference size, so the data give only the height. The
    // strip's own name is also the name of its layout entry.
    const Vec2 size{Canvas::referenceSize().x, f.positive(layout.key(name) + ".height")};
    kit::sprite(parent, name, layout.at(name), size, f.color(layout.key(name) + ".color"), Sprite::Shape::Rect)
        .raycastTarget = false;
}

// Returns a builder that fills in a fresh object when it is run, after build has ended. It keeps
// `name` as a bare pointer, so callers must pass text that lives as long as the program, such as a
// literal. The object outlives the effect by 1.5 seconds: an effect of 0.8 seconds is removed
// after 2.3.
Prefab sparkle(const char* name, float seconds) {
    return [name, seconds](GameObject& root) {
        root.setName(name);
        Effect& e = root.addComponent<Effect>();
        e.kind = "sparkle";
        e.duration = seconds;
        root.addComponent<SelfDestruct>().selfdestruct_in = seconds + 1.5f;
    };
}

void addSound(Scene& scene) {
    GameObject& sound = kit::object(scene, "Sound");
    auto& soundController = sound.addComponent<SoundController>();
    // The one name serves as the object's name and as the clip. A looping source also starts by
    // itself when it is enabled, so the music needs no call, while the other three wait to be
    // played.
    auto source = [&](const char* name, bool loop) {
        GameObject& obj = kit::object(scene, name, &sound);
        AudioSource& a = obj.addComponent<AudioSource>();
        a.clip = name;
        a.loop = loop;
        a.playOnEnable = loop;
        return &a;
    };
    soundController.BGM = source("BGM", true);
    soundController.coins = source("coins", false);
    soundController.launch = source("launch", false);
    soundController.achievement = source("achievement", false);
}

// Adds the ships that come and go in a colony. Each kind has its own optional section, so a colony
// gets just what its data list. Only the cargo shuttle is handed to the SpaceUIController; in a
// colony without one, ui.shuttle is left as it was.
void buildTraffic(Scene& scene, const std::string& key, SpaceUIController& ui) {
    const AssetFile& f = file();
    if (f.has(key + ".launchPads")) {
        const size_t n = f.count(key + ".launchPads");
        for (size_t i = 0; i < n; ++i) {
            const std::string k = at(key + ".launchPads", i);
            GameObject& pad = kit::object(scene, "LaunchPad" + std::to_string(i), nullptr, f.vec3(k + ".position"));
            draw(pad, readLook("common.looks.launchPad"));
            GameObject& rocket = kit::object(scene, "PadRocket" + std::to_string(i), &pad);
            auto& look = rocket.addComponent<VisualRocket>();
            // Neighbouring pads get different rockets: pads 0, 1 and 2 take the models for levels
            // 3, 7 and 11. The colour comes from the pad's own data and replaces the model's body
            // colour, so it has to be set after this line.
            look.look = VisualRocket::modelForLevel(static_cast<int>(3 + 4 * i));
            look.look.body = f.color(k + ".color");
            const float scale = f.positive("common.looks.padRocketScale");
            rocket.transform().localScale = Vec3{scale, scale, 1};
            auto& p = pad.addComponent<ColonyLaunchPad>();
            p.rocket = &rocket;
            p.rocketTopY = f.real(k + ".rocketTop");
            p.rocketBottomY = f.real(k + ".rocketBottom");
            if (!(p.rocketTopY > p.rocketBottomY)) f.fail(k + ".rocketTop", "a height above rocketBottom");
            p.minSpawnDelay = f.nonNegative(k + ".minSpawnDelay");
            p.maxSpawnDelay = f.nonNegative(k + ".maxSpawnDelay");
            // Equal delays are accepted and leave a single fixed wait. The two rocket heights
            // checked above must differ, so that the rocket has a way to travel.
            if (p.maxSpawnDelay < p.minSpawnDelay) f.fail(k + ".maxSpawnDelay", "at least minSpawnDelay");
            p.moveSpeed = f.positive(k + ".moveSpeed");
        }
    }
    // The set-up that both visiting ships share, working through their common base VisitorShip.
    // The component must already be on its object, because the object to name, draw and place is
    // found through it. What only the shuttle has, its two speed scales, is set by the caller.
    auto ship = [&](const std::string& k, VisitorShip& s, const char* name) {
        s.startPosition = f.vec3(k + ".start");
        s.landingTopPosition = f.vec3(k + ".landingTop");
        s.landingBottomPosition = f.vec3(k + ".landingBottom");
        s.endPosition = f.vec3(k + ".end");
        s.shipSpeed = f.positive(k + ".shipSpeed");
        s.stoppingDistance = f.positive(k + ".stoppingDistance");
        s.waitingDuration = f.nonNegative(k + ".waitingDuration");
        GameObject& obj = s.gameObject();
        obj.setName(name);
        draw(obj, readLook("common.looks.visitorShip"), f.color(k + ".color"));
        obj.transform().localPosition = s.startPosition;
    };
    if (f.has(key + ".visitorShuttle")) {
        const std::string k = key + ".visitorShuttle";
        GameObject& obj = kit::object(scene, "VisitorShuttle");
        auto& s = obj.addComponent<SSVisitorShuttle>();
        s.landingSpeedScale = f.positive(k + ".landingSpeedScale");
        s.launchingSpeedScale = f.positive(k + ".launchingSpeedScale");
        ship(k, s, "VisitorShuttle");
    }
    if (f.has(key + ".marsShip")) {
        GameObject& obj = kit::object(scene, "MarsSpaceShip");
        ship(key + ".marsShip", obj.addComponent<MarsSpaceShip>(), "MarsSpaceShip");
        const float scale = f.positive("common.looks.marsShipScale");
        obj.transform().localScale = Vec3{scale, scale, 1};
    }
    if (f.has(key + ".cargoShuttle")) {
        const std::string k = key + ".cargoShuttle";
        GameObject& body = kit::object(scene, "CargoShuttle", nullptr, f.vec3(k + ".position"));
        // The body, and the doors and the arm that turn about their pivots on it.
        const std::string lk = "common.looks.cargoShuttle";
        draw(body, readLook(lk + ".CargoShuttle"));
        // Makes a moving part as a child of the body. Its position is relative to the body and its
        // shapes are drawn around the part's own origin, so turning the part turns it about that
        // pivot.
        auto part = [&](const char* partName) -> GameObject& {
            const std::string pk = lk + "." + partName;
            GameObject& obj = kit::object(scene, partName, &body, f.vec3(pk + ".position"));
            draw(obj, readLook(pk + ".shapes"));
            return obj;
        };
        GameObject& left = part("LeftDoor");
        GameObject& right = part("RightDoor");
        GameObject& arm = part("ArmPivot");
        auto& shuttle = body.addComponent<Shuttle>();
        shuttle.leftDoor = &left;
        shuttle.rightDoor = &right;
        shuttle.armPrivot = &arm;
        shuttle.targetAngleDoors = f.real(k + ".targetAngleDoors");
        shuttle.armUpAngleX = f.real(k + ".armUpAngleX");
        shuttle.armUpAngleY = f.real(k + ".armUpAngleY");
        shuttle.armDropX = f.real(k + ".armDropX");
        // Each phase must be able to reach its end test.
        if (!(shuttle.targetAngleDoors > 2)) f.fail(k + ".targetAngleDoors", "an angle above 2 degrees");
        if (!(shuttle.armUpAngleX > 4)) f.fail(k + ".armUpAngleX", "an angle above 4 degrees");
        if (!(shuttle.armUpAngleY > 2)) f.fail(k + ".armUpAngleY", "an angle above 2 degrees");
        // The upper limit depends on the other angle: with armUpAngleX at 10, armDropX must lie
        // above 0 and below 8. Since armUpAngleX has already been checked to be above 4, there is
        // room for a valid value.
        if (!(shuttle.armDropX > 0 && shuttle.armDropX < shuttle.armUpAngleX - 2)) {
            f.fail(k + ".armDropX", "an angle above 0 and below armUpAngleX - 2");
        }
        ui.shuttle = &shuttle;
    }
}

// Adds a walkable rectangle whose place is given in the scene's coordinates but stored as an
// offset from the object. For an object at (1, 2) and a position of (4, 2) the offset is (3, 0).
// The object must therefore stand at its final place before this is called. One object may carry
// several areas, as the walkways do.
NavArea& addArea(GameObject& object, const std::string& key) {
    const AssetFile& f = file();
    NavArea& a = object.addComponent<NavArea>();
    const Vec2 where = f.vec2(key + ".position");
    const Vec3 p = object.transform().position();
    a.offset = {where.x - p.x, where.y - p.y};
    a.size = f.vec2(key + ".size");
    if (!(a.size.x > 0 && a.size.y > 0)) f.fail(key + ".size", "a width and height above 0");
    return a;
}

// Visitors walking the station's floors: the walkways of the outside view (with
// the floor each built module brings) and the floor of the inside view.
void buildVisitors(Scene& scene, const std::string& key, GameObject& modules) {
    const AssetFile& f = file();
    if (!f.has(key)) return;
    // Dereferenced without a test, so this relies on build having made the Controllers object
    // before it calls here.
    GameObject& controllers = *scene.findIncludingInactive("Controllers");
    auto& nav = controllers.addComponent<NavMeshController>();
    const float cell = f.positive(key + ".cellSize");

    // Outside: the surface sits on the modules' parent, so a module's floor counts once it is shown.
    const size_t walkways = f.count(key + ".walkways");
    if (walkways == 0) f.fail(key + ".walkways", "at least one walkway");
    for (size_t i = 0; i < walkways; ++i) addArea(modules, at(key + ".walkways", i));
    const Vec2 moduleFloor = f.vec2(key + ".moduleFloor");
    if (!(moduleFloor.x > 0 && moduleFloor.y > 0)) f.fail(key + ".moduleFloor", "a width and height above 0");
    // Goes through the children that exist now, hidden ones included. That is why build calls this
    // after its module loop: a module added later would have no floor.
    for (GameObject* m : modules.children()) m->addComponent<NavArea>().size = moduleFloor;
    // The surfaces bake when they wake, after the scene is built.
    NavSurface& outside = modules.addComponent<NavSurface>();
    outside.cellSize = cell;
    nav.surfaces.push_back(&outside);

    GameObject& inside = kit::object(scene, "InsideFloor");
    addArea(inside, key + ".insideFloor");
    NavSurface& insideSurface = inside.addComponent<NavSurface>();
    insideSurface.cellSize = cell;
    nav.surfaces.push_back(&insideSurface);

    GameObject& points = kit::object(scene, "VisitorPoints");
    GameObject& walking = kit::object(scene, "Visitors");
    auto& spawner = controllers.addComponent<NPCSpawnController>();
    spawner.spawnParent = &walking;
    spawner.spawnIntervals = f.positive(key + ".spawnIntervals");
    spawner.maxAlive = f.integer(key + ".maxAlive");
    if (spawner.maxAlive <= 0) f.fail(key + ".maxAlive", "a whole number above 0");

    const size_t starts = f.count(key + ".startPoints");
    if (starts == 0) f.fail(key + ".startPoints", "at least one start point");
    // A start point and an end point with the same index form a pair, and the loop below reads
    // both lists with one index.
    if (f.count(key + ".endPoints") != starts) f.fail(key + ".endPoints", "one end point per start point");
    for (size_t i = 0; i < starts; ++i) {
        const std::string k = at(key + ".startPoints", i);
        GameObject* parent = &points;
        Vec3 position{};
        if (f.has(k + ".module")) {
            const int index = f.integer(k + ".module");
            // The test for a negative index has to come first, because the cast to size_t would
            // turn -1 into a huge number.
            if (index < 0 || static_cast<size_t>(index) >= modules.children().size()) {
                f.fail(k + ".module", "a module index below " + std::to_string(modules.children().size()));
            }
            parent = modules.children()[static_cast<size_t>(index)];
            // A start on a module takes the module's x and y, so the data name only the module and
            // a depth. As the module's child it is also inactive until that module is shown, while
            // the other start points hang on the VisitorPoints object.
            position = parent->transform().position();
            position.z = f.real(k + ".z");
        } else {
            position = f.vec3(k + ".position");
        }
        GameObject& start = kit::object(scene, "VisitorStart" + std::to_string(i), parent);
        // Set as a world position after the object has its parent. Passing it to kit::object would
        // make it relative, and a start on a module would be shifted by the module's own place.
        start.transform().setPosition(position);
        spawner.startPoints.push_back(&start);
        GameObject& end = kit::object(scene, "VisitorEnd" + std::to_string(i), &points,
                                      f.vec3(at(key + ".endPoints", i)));
        spawner.endPoints.push_back(&end);
    }

    const float speed = f.positive(key + ".speed");
    const float stopping = f.positive(key + ".stoppingDistance");
    const float giveUp = f.positive(key + ".giveUpSeconds");
    const size_t looks = f.count(key + ".looks");
    if (looks == 0) f.fail(key + ".looks", "at least one visitor colour");
    const Look figure = readLook("common.looks.visitor");
    for (size_t i = 0; i < looks; ++i) {
        const Color suit = f.color(at(key + ".looks", i));
        // Adds one template per suit colour, all with the same figure. The captures are by value
        // because the spawner runs the template after this function has returned and its locals
        // are gone.
        spawner.templates.push_back([suit, figure, speed, stopping, giveUp](GameObject& root) {
            root.setName("Visitor");
            root.setTag("Visitor");
            draw(root, figure, suit);
            NavAgent& agent = root.addComponent<NavAgent>();
            agent.speed = speed;
            NPC& npc = root.addComponent<NPC>();
            npc.stoppingDistance = stopping;
            npc.giveUpSeconds = giveUp;
        });
    }

    // Maintenance drones leaving the hub now and then.
    if (f.has(key + ".drones")) {
        const size_t n = f.count(key + ".drones");
        for (size_t i = 0; i < n; ++i) {
            const std::string k = at(key + ".drones", i);
            GameObject& dock = kit::object(scene, "DroneDock" + std::to_string(i), nullptr, f.vec3(k + ".position"));
            auto& point = dock.addComponent<SpaceNPCSpawnPoint>();
            point.defaultSpawnInterval = f.positive(k + ".defaultSpawnInterval");
            point.variant = f.nonNegative(k + ".variant");
            point.maxCopies = f.integer(k + ".maxCopies");
            if (point.maxCopies <= 0) f.fail(k + ".maxCopies", "a whole number above 0");
            const Vec3 drift = f.vec3(k + ".drift");
            const float lifetime = f.positive(k + ".lifetime");
            // The drone's look is read once, here, and kept in the template. Wrong data therefore
            // fail while the scene is being built and not when the first drone leaves, and no
            // spawn has to read the file.
            point.spawnTemplate = [drift, lifetime, drone = readLook("common.looks.drone")](GameObject& root) {
                root.setName("Drone");
                draw(root, drone);
                root.addComponent<AutoMovement>().movement = drift;
                root.addComponent<SelfDestruct>().selfdestruct_in = lifetime;
            };
        }
    }
}

// The colony's tutorial panels, over the colony's screens.
void buildColonyTutorial(GameObject& canvas, GameObject& controllers, SpaceUIController& ui, const std::string& name) {
    // Counts a missing object as off, and so does an object that is itself active but has a hidden
    // parent. A panel thus counts as on only while it can be seen in the hierarchy.
    auto on = [](const GameObject* object) { return object && object->activeInHierarchy(); };
    GameObject& parent = kit::group(canvas, "tutorialPanelsParent");
    UIController_Tutorial& tutorial = buildTutorialPanels(controllers, parent, name);
    // The saucer's tutorial waits until it has flown this far into the view.
    const float ufoShownPastX = file().real("common.ufo.tutorialShownPastX");

    UIController_Tutorial::SceneLinks& l = tutorial.links;
    // This link and the ones below read the panel pointers and the Instance pointers when they are
    // called, not now. They follow whatever is current then and do nothing, or answer false, when
    // it is missing.
    l.outsidePanelOn = [&ui, on] { return on(ui.outsideUIPanel); };
    l.insidePanelOn = [&ui, on] { return on(ui.insideUIPanel); };
    l.offlineEarningUIOn = [on] { return OfflineController::Instance && on(OfflineController::Instance->offlineEarningUI); };
    // Assumes a saucer that flies toward larger x. The saucer is set to be destroyed after its
    // flight, so a missing one is an ordinary case and counts as not far enough in.
    l.ufoFarIn = [ufoShownPastX] {
        return UFO_RV::Instance && UFO_RV::Instance->transform().localPosition.x > ufoShownPastX;
    };
    l.hideAllUIs = [&ui] { ui.hideAll(); };
    l.showOutsidePanel = [&ui] {
        if (ui.outsideUIPanel) ui.outsideUIPanel->setActive(true);
    };
    l.showInsidePanel = [&ui] {
        if (ui.insideUIPanel) ui.insideUIPanel->setActive(true);
    };
    l.freeModule = [&ui] { ui.buildFreeModule(); };
    l.ufoStop = [] {
        if (UFO_RV::Instance) UFO_RV::Instance->stop();
    };
    l.ufoCollect = [] {
        if (!UFO_RV::Instance) return;
        UFO_RV::Instance->move();
        UFO_RV::Instance->collectCash();
    };
    // Has to stay last, after the links above have been filled in, because it is handed the
    // finished set.
    checkTutorialLinks(tutorial, name);
}

}  // namespace

// The table's scene names are string literals: their data() ends in a NUL.
std::span<const char* const> ColonyScene::names() {
    // Filled on the first call and kept for the rest of the run. The returned span points into
    // this vector, so it must stay static: a local one would leave the caller with a dangling
    // view.
    static const std::vector<const char*> n = [] {
        std::vector<const char*> out;
        for (const ColonyRow& colony : ColonyTable::all()) out.push_back(colony.scene.data());
        return out;
    }();
    return n;
}

std::span<const char* const> ColonyScene::arrivalNames() {
    // Built in the same table order as names(), so one index means the same colony in both lists.
    static const std::vector<const char*> n = [] {
        std::vector<const char*> out;
        for (const ColonyRow& colony : ColonyTable::all()) out.push_back(colony.arrivalScene.data());
        return out;
    }();
    return n;
}

void ColonyScene::build(Scene& scene, const char* name) {
    const AssetFile& f = file();
    const Style& st = Style::get();
    // The scene's name doubles as its key in the data, so a colony's section must be called
    // exactly like the scene in ColonyTable.
    const std::string key = std::string("colonies.") + name;
    // Read before the first object is made. The stage later picks the scenery group and decides
    // whether the Pluto or the Alpha parts are added.
    const Stage::StageType type = stageFromName(key + ".stage");

    // ---- Controllers
    GameObject& controllers = kit::object(scene, "Controllers");
    controllers.addComponent<Stage>().type = type;
    auto& ss = controllers.addComponent<SpaceSceneController>();
    controllers.addComponent<ServerController>();
    auto& ui = controllers.addComponent<SpaceUIController>();
    ui.ssController = &ss;
    ui.maxModule = f.integer("common.maxModule");
    // Both the loop that makes the modules and the check of the ring counts in modulePlace use
    // this limit.
    if (ui.maxModule <= 0) f.fail("common.maxModule", "a whole number above 0");
    ui.UIUPdateInterval = f.positive("common.labelRefreshSeconds");
    addSound(scene);

    // ---- World
    GameObject& cam = camera(scene, key + ".sky");
    // Two empty objects mark where the camera stands for the outside and the inside view. The
    // follower starts on the outside one, and the SpaceUIController gets the follower and both
    // markers, so changing the view means changing the follower's target.
    GameObject& outsideView = kit::object(scene, "spaceCameraPosition", nullptr, Vec3{0, 0, -10});
    const Vec2 insideAt = f.vec2(key + ".inside.cameraTarget");
    GameObject& insideView = kit::object(scene, "spaceStationCameraPosition", nullptr, Vec3{insideAt.x, insideAt.y, -10});
    auto& follow = cam.addComponent<LerpTo>();
    follow.target = &outsideView;
    follow.speed = f.positive("common.cameraFollowSpeed");
    ui.mainCameraLerpTo = &follow;
    ui.spaceCameraPosition = &outsideView;
    ui.spaceStationCameraPosition = &insideView;

    GameObject& world = kit::object(scene, "World");
    // The scenery of each stage waits switched off; the stage switch turns on this scene's.
    {
        auto& sceneSwitch = world.addComponent<SpaceSceneSwitch>();
        GameObject* ownScenery = nullptr;
        const auto addScenery = [&](Stage::StageType t) {
            GameObject& scenery = kit::object(scene, "Scenery_" + std::string(Stage::typeName(t)), &world);
            scenery.setActive(false);
            sceneSwitch.items.push_back({t, &scenery});
            if (t == type) ownScenery = &scenery;
        };
        addScenery(Stage::StageType::Earth);
        for (const ColonyRow& colony : ColonyTable::all()) addScenery(colony.stage);
        // Only this scene's group gets shapes; the groups of the other stages stay empty. The
        // pointer is set by now, because `type` came from a row of ColonyTable and the loop above
        // went through them all. A null parent would put the backdrop outside the switched groups.
        addShapes(scene, ownScenery, key + ".backdrop", "Backdrop");
    }
    addShapes(scene, &world, key + ".core", "Core");

    // Modules: every place exists from the start, hidden until built.
    GameObject& modules = kit::object(scene, "Modules");
    ui.moduleParent = &modules;
    const std::string mk = key + ".modules";
    const size_t partCount = f.count(mk + ".parts");
    // Besides being useless, an empty list would make the remainder in the loop below a division
    // by zero.
    if (partCount == 0) f.fail(mk + ".parts", "at least one module part");
    for (int i = 0; i < ui.maxModule; ++i) {
        // The parts repeat when there are more places than parts: with 4 parts, modules 0, 4 and 8
        // use part 0 and module 5 uses part 1.
        const std::string pk = at(mk + ".parts", static_cast<size_t>(i) % partCount);
        const ModulePlace place = modulePlace(mk, i, ui.maxModule);
        // The index at the front of the name is data, not decoration:
        // SpaceUIController::moduleIndex reads it back, and the loop after this one checks that it
        // can for each module. Changing the name's form means changing that method too.
        GameObject& m = kit::object(scene, std::to_string(i) + " " + f.text(pk + ".name"), &modules, place.position);
        addShape(m, pk, false);
        m.transform().localScale = Vec3{place.scale, place.scale, 1};
        if (f.has(mk + ".truss")) addTruss(scene, m, mk + ".truss", place);
        m.addComponent<StationModule>();
        m.setActive(false);
    }
    for (GameObject* m : modules.children()) {
        if (SpaceUIController::moduleIndex(*m) < 0) f.fail(mk + ".parts", "module names that begin with their index");
    }
    buildVisitors(scene, key + ".visitors", modules);
    ui.buildFX = sparkle("buildFX", f.positive("common.effects.buildSeconds"));
    ui.upgradeFX = sparkle("upgradeFX", f.positive("common.effects.upgradeSeconds"));
    ui.outsideUpgradeFXPoint =
        &kit::object(scene, "outsideUpgradeFXPoint", nullptr, f.vec3("common.effects.outsideUpgradePoint"));
    // The middle of the inside view: the same x and y as the inside camera marker, but at depth 0,
    // in front of the camera at -10.
    ui.insideUpgradeFXPoint = &kit::object(scene, "insideUpgradeFXPoint", nullptr, Vec3{insideAt.x, insideAt.y, 0});

    // The inside view: its room and the system level's racks.
    const std::string ik = key + ".inside";
    addShapes(scene, &world, ik + ".shapes", "Inside");
    {
        auto& appear = controllers.addComponent<SpaceSystemLevelAppear>();
        appear.requireLevels = f.integers(ik + ".systemLevels");
        const std::vector<int32_t> units = f.integers(ik + ".unitsPerLevel");
        // The levels, the unit counts and the groups pushed below are matched by index, so the
        // lists must be equally long.
        if (units.size() != appear.requireLevels.size()) f.fail(ik + ".unitsPerLevel", "one count per system level");
        for (size_t i = 1; i < appear.requireLevels.size(); ++i) {
            // Equal levels are refused as well as falling ones. Starting at 1 lets an empty list
            // or a single level pass.
            if (appear.requireLevels[i] <= appear.requireLevels[i - 1])
                f.fail(ik + ".systemLevels", "ascending levels");
        }
        // Each level's units stand in rows from the front, a row of perRow behind the one
        // before (moved by rowStep: higher and farther), each row centred on the origin.
        const Vec2 origin = f.vec2(ik + ".levelUnitOrigin");
        const float spacing = f.positive(ik + ".levelUnitSpacing");
        // Without the entry, up to 1000 units stand in a single row, which in effect means no
        // second row.
        const int perRow = f.has(ik + ".levelUnitsPerRow") ? f.integer(ik + ".levelUnitsPerRow") : 1000;
        if (perRow <= 0) f.fail(ik + ".levelUnitsPerRow", "a whole number above 0");
        const Vec3 rowStep = f.has(ik + ".levelUnitRowStep") ? f.vec3(ik + ".levelUnitRowStep") : Vec3{};
        const Look unitLook = readLook(ik + ".levelUnit");
        for (size_t i = 0; i < units.size(); ++i) {
            GameObject& group = kit::object(scene, "SystemLevel" + std::to_string(i), &world);
            for (int u = 0; u < units[i]; ++u) {
                const int row = u / perRow, col = u % perRow;
                // The last row may be short and is centred by its own number of units. With 7
                // units and 3 per row the rows hold 3, 3 and min(3, 7 - 6) = 1. At a spacing of 2,
                // a full row stands at -2, 0 and 2 from the origin's x, and the single unit stands
                // at the origin's x.
                const int inRow = std::min(perRow, units[i] - row * perRow);
                const float x = origin.x + spacing * (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2);
                const float r = static_cast<float>(row);
                GameObject& unit = kit::object(scene, "SystemUnit", &group,
                                               Vec3{x + rowStep.x * r, origin.y + rowStep.y * r, 4 + rowStep.z * r});
                draw(unit, unitLook);
            }
            // A level without units still gets its hidden, empty group, so that the objects stay
            // in step with requireLevels.
            group.setActive(false);
            appear.objects.push_back(&group);
        }
    }

    buildTraffic(scene, key + ".traffic", ui);
    if (type == Stage::StageType::Pluto) PlutoDefence::build(scene);
    if (f.has(key + ".surfaceRocket")) {
        const std::string k = key + ".surfaceRocket";
        GameObject& r = kit::object(scene, "MoonSurfaceRocket", nullptr, f.vec3(k + ".position"));
        auto& look = r.addComponent<VisualRocket>();
        look.look = VisualRocket::modelForLevel(f.integer(k + ".model"));
        const float scale = f.positive(k + ".scale");
        r.transform().localScale = Vec3{scale, scale, 1};
        auto& standing = r.addComponent<MoonSurfaceRocket>();
        standing.bottomY = r.transform().localPosition.y;
        // Top and bottom are the same height, the one from the data, so there is no distance
        // between them to travel. The bottom must be set first, since the top is taken from it.
        standing.topY = standing.bottomY;
    }

    // Floating texts over the traffic.
    GameObject& texts = kit::object(scene, "FloatingTexts");
    auto& textManager = texts.addComponent<FloatingTextManager>();
    textManager.defaultStyle.color = f.color("common.floatingText.color");
    textManager.defaultStyle.fontSize = f.positive("common.floatingText.fontSize");
    textManager.defaultStyle.riseSpeed = f.real("common.floatingText.riseSpeed");
    textManager.defaultStyle.lifetime = f.positive("common.floatingText.lifetime");
    // Entered under its name only after the four fields have been read, so that the entry holds
    // the values from the data.
    textManager.styles["default"] = textManager.defaultStyle;
    texts.setActive(false);
    ui.textManager = &textManager;

    // Cash lying about.
    if (f.has(key + ".cashItems")) {
        const size_t n = f.count(key + ".cashItems");
        for (size_t i = 0; i < n; ++i) {
            const std::string k = at(key + ".cashItems", i);
            GameObject& item = kit::object(scene, "CashItem" + std::to_string(i), nullptr, f.vec3(k + ".position"));
            auto& c = item.addComponent<CollectableItem>();
            // The quantity is a number of icons, not an amount of cash. What the item is worth is
            // set apart from it as a share of a day: 0.25 means a quarter of one.
            c._quantity = f.integer(k + ".quantity");
            if (c._quantity <= 0) f.fail(k + ".quantity", "a whole number of icons above 0");
            c.dailyShare = f.number(k + ".dailyShare");
            if (!(c.dailyShare > 0 && c.dailyShare <= 1))
                f.fail(k + ".dailyShare", "a share of a day above 0 and at most 1");
            auto& icon = item.addComponent<VisualIcon>();
            icon.icon = "cash";
            icon.size = f.positive("common.looks.cashItemIcon.size");
            icon.layer = f.integer("common.looks.cashItemIcon.layer");
        }
    }

    // The saucer.
    {
        const std::string k = "common.ufo";
        // The saucer's data are under "common", so it is the same in all colonies. It has no
        // parent, and its x is what the tutorial link ufoFarIn compares with tutorialShownPastX. A
        // start at or left of that value makes the tutorial wait for the flight.
        GameObject& ufo = kit::object(scene, "UFO", nullptr, f.vec3(k + ".start"));
        draw(ufo, readLook(k + ".look"));
        auto& mover = ufo.addComponent<AutoMovement>();
        mover.movement = f.vec3(k + ".velocity");
        auto& remover = ufo.addComponent<AutoDestroy>();
        remover.destroyAfter = f.positive(k + ".flightSeconds");
        auto& saucer = ufo.addComponent<UFO_RV>();
        saucer.radius = f.positive(k + ".touchRadius");
        saucer.destroyCountDown = f.positive(k + ".destroyCountDown");
    }

    // ---- Screens
    GameObject& canvas = kit::canvas(scene, "Canvas");
    GameObject& spaceUI = kit::group(canvas, "spaceUI");
    ui.spaceUI = &spaceUI;
    const Color dim = st.textDim;

    // Top bar, shared by both views.
    const kit::Layout topLayout(f, "screens.topBar.layout");
    const auto topText = [&f](const std::string& name) { return f.text("screens.topBar.texts." + name); };
    GameObject& top = kit::group(spaceUI, "topBar");
    strip(top, "topBarBack", topLayout);
    kit::button(top, "backToEarnButtonOnClick", topLayout, topText("backToEarnButtonOnClick"), st.button,
                [&ui] { ui.backToEarnButtonOnClick(); });
    const std::vector<Color> iconColors = [&] {
        std::vector<Color> c;
        for (size_t i = 0; i < f.count("common.colonyIconColors"); ++i) {
            c.push_back(f.color(at("common.colonyIconColors", i)));
        }
        // The count must be exact, because the two loops that make the scene icons read entries 0
        // to 4 without a further check.
        if (c.size() != 5) f.fail("common.colonyIconColors", "five colours, one per colony");
        return c;
    }();
    for (size_t i = 0; i < 5; ++i) {
        // The five icons lie on top of each other at one layout entry and differ only in name and
        // colour. They are handed to the SpaceUIController in index order, so this order must
        // match the one in the inside view below.
        Sprite& icon = iconSprite(top, "sceneIcon" + std::to_string(i), topLayout, "sceneIcon", "", iconColors[i]);
        ui.currentSceneIcons.push_back(&icon.gameObject());
    }
    ui.sceneName_1 = &kit::label(top, "sceneName_1", topLayout, "", st.large, st.accent, Label::Align::Left, true);
    iconSprite(top, "cashIcon", topLayout, "cashIcon", "cash", st.good);
    ui.cashValueLabel =
        &kit::label(top, "cashValueLabel", topLayout, "$0", st.large, st.text, Label::Align::Left, true);
    iconSprite(top, "treatsIcon", topLayout, "treatsIcon", "gem", f.color(topLayout.key("treatsIcon") + ".color"));
    ui.HCValueLabel = &kit::label(top, "HCValueLabel", topLayout, "0", st.large, st.text, Label::Align::Left, true);
    kit::label(top, "incomeCaption", topLayout, topText("incomeCaption"), st.small, dim);
    ui.incomeValueLabel_Outside =
        &kit::label(top, "incomeValueLabel_Outside", topLayout, "$0", st.normal, st.good, Label::Align::Center, true);
    kit::label(top, "offlineCaption", topLayout, topText("offlineCaption"), st.small, dim);
    ui.offlineEarningLabel =
        &kit::label(top, "offlineEarningPerDayLabel", topLayout, "$0", st.normal, st.text, Label::Align::Center, true);

    // The outside view: build, go inside, travel.
    const kit::Layout outLayout(f, "screens.outside.layout");
    const auto outText = [&f](const std::string& name) { return f.text("screens.outside.texts." + name); };
    GameObject& outside = kit::group(spaceUI, "outsideUIPanel");
    ui.outsideUIPanel = &outside;
    strip(outside, "outsideBack", outLayout);
    ui.currentModuleLevelLabel = &kit::label(outside, "currentModuleLevelLabel", outLayout, "Start", st.normal,
                                             st.accent, Label::Align::Center, true);
    // The button's own text is empty because two labels lie on it: a fixed caption and the cost,
    // which the SpaceUIController can change without touching the caption. The upgrade button of
    // the inside view is made the same way.
    Button& build =
        kit::button(outside, "buildModuleOnClick", outLayout, "", st.buttonGood, [&ui] { ui.buildModuleOnClick(); });
    kit::label(build.gameObject(), "buildCaption", outLayout, outText("buildCaption"), st.normal, st.text,
               Label::Align::Center, true);
    ui.buildNewModuleCost = &kit::label(build.gameObject(), "buildNewModuleCost", outLayout, "", st.normal, st.text);
    Button& zoom = kit::button(outside, "moveInsideSpaceStation", outLayout, "", st.button,
                               [&ui] { ui.moveInsideSpaceStation(); });
    ui.sceneName_2 = &kit::label(zoom.gameObject(), "sceneName_2", outLayout, "", st.small, st.textDim);
    kit::label(zoom.gameObject(), "zoomCaption", outLayout, outText("zoomCaption"), st.normal, st.text,
               Label::Align::Center, true);
    ui.zoomButton = &zoom.gameObject();

    // The destination picker.
    const kit::Layout pickLayout(f, "screens.destinationPicker.layout");
    const auto pickText = [&f](const std::string& name) { return f.text("screens.destinationPicker.texts." + name); };
    GameObject& picker = kit::group(outside, "destinationPicker", pickLayout.at("destinationPicker"));
    auto& direct = picker.addComponent<DirectDestination>();
    // The contents are a child apart from the object that carries DirectDestination. They can thus
    // be hidden without switching off the component itself.
    GameObject& pickerContents = kit::group(picker, "destinationContents");
    direct.contents = &pickerContents;
    direct.destinationNames = f.texts("common.destinationNames");
    direct.targetSceneNames = f.texts("common.targetSceneNames");
    // The two lists are read as pairs: the name at an index is what the player sees for the scene
    // at the same index.
    if (direct.destinationNames.size() != 5 || direct.targetSceneNames.size() != 5) {
        f.fail("common.targetSceneNames", "five destinations, station to Alpha, with a name each");
    }
    direct.originalColor = f.color("common.pickerColor");
    direct.disableColor = f.color("common.pickerDisabledColor");
    Button& go = kit::button(pickerContents, "gotoDestinationOnClick", pickLayout, "", direct.originalColor,
                             [&direct] { direct.gotoDestinationOnClick(); });
    // The button's own sprite serves as the background whose colour can be changed between the two
    // picker colours. The button is therefore created with originalColor.
    direct.destinationBG = go.gameObject().getComponent<Sprite>();
    direct.destinationNameLabel = &kit::label(go.gameObject(), "destinationNameLabel", pickLayout, "", st.normal,
                                              st.text, Label::Align::Center, true);
    direct.previousButton =
        &kit::button(pickerContents, "previousOnClick", pickLayout, pickText("previousOnClick"), st.button, [&direct] {
             direct.previousOnClick();
         }).gameObject();
    direct.nextButton =
        &kit::button(pickerContents, "nextOnClick", pickLayout, pickText("nextOnClick"), st.button, [&direct] {
             direct.nextOnClick();
         }).gameObject();
    ui.directDestination = &direct;

    // The inside view: the colony's system and its upgrade.
    const kit::Layout inLayout(f, "screens.inside.layout");
    const auto inText = [&f](const std::string& name) { return f.text("screens.inside.texts." + name); };
    GameObject& inside = kit::group(spaceUI, "insideUIPanel");
    ui.insideUIPanel = &inside;
    strip(inside, "insideBack", inLayout);
    for (size_t i = 0; i < 5; ++i) {
        Sprite& icon =
            iconSprite(inside, "sceneIconInside" + std::to_string(i), inLayout, "sceneIconInside", "", iconColors[i]);
        ui.currentSceneIcons_Inside.push_back(&icon.gameObject());
    }
    ui.spaceSystemName =
        &kit::label(inside, "spaceSystemName", inLayout, "", st.large, st.accent, Label::Align::Left, true);
    ui.coreEffect = &kit::label(inside, "coreEffect", inLayout, "+0%", st.large, st.good, Label::Align::Right, true);
    kit::label(inside, "insideIncomeCaption", inLayout, inText("insideIncomeCaption"), st.small, dim);
    ui.incomeValueLabel_Inside =
        &kit::label(inside, "incomeValueLabel_Inside", inLayout, "$0", st.normal, st.good, Label::Align::Center, true);
    Button& upgrade =
        kit::button(inside, "upgradeSSCoreOnClick", inLayout, "", st.buttonGood, [&ui] { ui.upgradeSSCoreOnClick(); });
    kit::label(upgrade.gameObject(), "upgradeCaption", inLayout, inText("upgradeCaption"), st.normal, st.text,
               Label::Align::Center, true);
    ui.upgradeCoreCost = &kit::label(upgrade.gameObject(), "upgradeCoreCost", inLayout, "", st.normal, st.text);
    // "BACK", so Escape in the window leaves the inside view first.
    kit::button(inside, "moveOutsideSpaceStation", inLayout, inText("moveOutsideSpaceStation"), st.button,
                [&ui] { ui.moveOutsideSpaceStation(); });
    // The colony opens on the outside view, where the camera follower also starts, so the inside
    // panel must begin hidden.
    inside.setActive(false);

    // The not-enough-cash notice: it grows from its hidden place and size to its own.
    {
        const kit::Layout lay(f, "screens.notEnoughMoney.layout");
        const Vec2 shown = lay.at("notEnoughMoneyPanel");
        GameObject& holder = kit::group(spaceUI, "notEnoughMoneyPanel", shown);
        auto& panel = holder.addComponent<PanelOpenClose>();
        Sprite& contents = kit::sprite(holder, "notEnoughMoneyContents", lay, st.buttonBad);
        contents.raycastTarget = false;
        kit::label(contents.gameObject(), "notEnoughMoneyLabel", lay,
                   f.text("screens.notEnoughMoney.texts.notEnoughMoneyLabel"), st.large, st.text, Label::Align::Center,
                   true);
        // Only the contents are switched off. The holder stays active, because the PanelOpenClose
        // on it has to be awake to open the notice.
        contents.gameObject().setActive(false);
        panel.allContents = &contents.gameObject();
        panel.normalPosition = Vec3{shown.x, shown.y, 0};
        const Vec2 hidden = lay.pair("hiddenAt");
        panel.hidePosition = Vec3{hidden.x, hidden.y, 0};
        const float hideScale = f.positive(lay.key("hiddenScale"));
        panel.hideScale = Vec3{hideScale, hideScale, 1};
        // Starts the holder at the size of the closed state, so that the first opening grows from
        // there.
        holder.transform().localScale = panel.hideScale;
        ui.notEnoughMoneyPanel = &panel;
    }

    // The cash pick-up: channel 0 flies cash to the cash display, channel 1 gems to the treats.
    {
        const kit::Layout lay(f, "screens.collect.layout");
        GameObject& pickup = kit::object(scene, "CashCollect");
        auto& collect = pickup.addComponent<CashCollectController>();
        collect.canvas = canvas.getComponent<Canvas>();
        collect.cashFXcount = f.atLeastOne("common.collect.iconsPerCollection");
        // The order sets which channel is which: index 0 flies to the cash icon and index 1 to the
        // gem icon. The effects, start points and end points are pushed together in one loop so
        // that they share this index.
        const Vec2 ends[] = {topLayout.at("cashIcon"), topLayout.at("treatsIcon")};
        const char* channelNames[] = {"CashChannel", "GemChannel"};
        for (int c = 0; c < 2; ++c) {
            GameObject& ch = kit::object(scene, channelNames[c], &pickup);
            auto& effect = ch.addComponent<CollectEffect>();
            effect.flightSeconds = f.positive("common.collect.flightSeconds");
            effect.spacingSeconds = f.nonNegative("common.collect.spacingSeconds");
            collect.cec.push_back(&effect);
            // Only a first value. The entry of channel 1 is replaced after the loop, which needs
            // it to exist by then; channel 0 keeps (0, 0).
            collect.startPoints.push_back({0, 0});
            collect.endPoints.push_back(ends[c]);
        }
        const std::string starts = lay.key("predefinedStartingPoints");
        for (size_t i = 0; i < f.count(starts, 1); ++i)
            collect.predefinedStartingPoints.push_back(f.vec2(at(starts, i)));
        // The gems of a tenth module burst from the middle of the screen.
        collect.startPoints[1] = lay.pair("gemStart");
    }

    // The welcome back with the colonies' earnings of the time away.
    {
        OfflineController& offline = buildOfflineEarningScreen(canvas, controllers, [&ui] {
            ui.hideAll();
            // The screen stays under the video: a video closed early leaves the earning to collect.
            if (OfflineController::Instance && OfflineController::Instance->offlineEarningUI) {
                OfflineController::Instance->offlineEarningUI->setActive(true);
            }
            if (ALMAXController::Instance) ALMAXController::Instance->showRewardAd(RewardType::OfflineEarning);
        });
        offline.isEarthStage = false;
        OfflineController::SceneLinks& l = offline.links;
        // The links give the offline controller its view of this scene without tying it to the
        // scene's classes. They look up the Instance pointers at each call, so a controller that
        // does not exist counts as absent.
        l.sceneControllerPresent = [] { return SpaceSceneController::Instance != nullptr; };
        l.tutorialScreenOn = [] { return GameQueries::current().isTutorialScreenOn(); };
        l.hideAllScreens = [&ui] { ui.hideAll(); };
        l.returnToGame = [&ui] { ui.showOutsideUI(); };
        l.coinsSound = [] {
            if (SoundController::Instance) SoundController::play(SoundController::Instance->coins);
        };
    }
    buildColonyConsole(canvas, controllers, ui);

    // Needs the canvas and the SpaceUIController with its screens, so it comes here and not with
    // the world. PlutoDefence takes only the scene and is built earlier, along with the traffic.
    if (type == Stage::StageType::Alpha) AlphaBattle::build(scene, canvas, ui, ss);
    buildColonyTutorial(canvas, controllers, ui, name);
    addReviewMoment(controllers);

    buildAdFailureDialog(canvas);
    buildConsentWarning(canvas);
    buildSaveBanner(canvas);
}

// Builds the short scene that shows the rocket arriving, from the section "arrivals." plus the
// scene's name. The rocket, its path, the duration and the next scene's name all go to the
// ArrivalController, which the continue button calls. No Stage, SpaceSceneController or
// SpaceUIController is made here, so nothing added to this scene may count on them.
void ColonyScene::buildArrival(Scene& scene, const char* name) {
    const AssetFile& f = file();
    const Style& st = Style::get();
    const std::string key = std::string("arrivals.") + name;

    GameObject& controllers = kit::object(scene, "Controllers");
    controllers.addComponent<ServerController>();
    addSound(scene);
    camera(scene, key + ".sky");
    // No parent is given, so the shapes stand at the top level; with a single backdrop there are
    // no stage groups to switch.
    addShapes(scene, nullptr, key + ".backdrop", "Backdrop");

    GameObject& rocket = kit::object(scene, "ArrivingRocket");
    auto& look = rocket.addComponent<VisualRocket>();
    // The rocket's model follows the player's level. The level is raised to at least 1, so a value
    // of 0 shows the model of level 1.
    look.look = VisualRocket::modelForLevel(std::max(1, DataController::level.get()));
    look.look.body = f.color(key + ".rocketColor");
    look.flame = 1;
    const float scale = f.positive("common.looks.arrivingRocketScale");
    rocket.transform().localScale = Vec3{scale, scale, 1};

    auto& arrival = controllers.addComponent<ArrivalController>();
    arrival.rocket = &rocket;
    arrival.from = f.vec3(key + ".rocketFrom");
    arrival.to = f.vec3(key + ".rocketTo");
    // Zero is allowed here, unlike for the speeds and sizes, which must be above 0.
    arrival.seconds = f.nonNegative(key + ".seconds");
    arrival.nextScene = f.text(key + ".next");

    GameObject& canvas = kit::canvas(scene, "Canvas");
    const kit::Layout lay(f, "screens.arrival.layout");
    kit::label(canvas, "titleLabel", lay, f.text(key + ".title"), st.title, st.accent, Label::Align::Center, true);
    kit::label(canvas, "messageLabel", lay, f.text(key + ".message"), st.normal, st.text);
    // The controller keeps the button's object, not just its action, so it can switch the button
    // on and off. The action holds the controller by reference, and both belong to this scene.
    arrival.continueButton =
        &kit::button(canvas, "continueButtonOnClick", lay, f.text("screens.arrival.texts.continueButtonOnClick"),
                     st.buttonGood, [&arrival] { arrival.continueButtonOnClick(); })
             .gameObject();
    // The same three notices that build adds at its end, so they are available during an arrival
    // too.
    buildAdFailureDialog(canvas);
    buildConsentWarning(canvas);
    buildSaveBanner(canvas);
}
