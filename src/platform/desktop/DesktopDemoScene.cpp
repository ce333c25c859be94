/*
 * Builds two scenes entirely in code and runs the first one's launch as a small state machine.
 * build() creates the camera, scenery, pad, rocket and display, then hands plain pointers to a
 * DemoFlight component, whose update() moves rocket, camera, fuel bar and labels every frame. The
 * launch button's handler calls DemoFlight::launch(), and a screen-sized button that is active
 * only in a strong flight calls tap(). DemoFlight owns none of what it points to, so the wired
 * objects must live as long as the controller.
 */
#include "platform/desktop/DesktopDemoScene.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Camera.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/VisualLaunchBase.hpp"
#include "platform/engine/VisualParticles.hpp"
#include "platform/engine/VisualRocket.hpp"
#include "platform/engine/VisualShape.hpp"
#include "platform/engine/VisualSilo.hpp"
#include "platform/engine/VisualSky.hpp"
#include "platform/engine/VisualStars.hpp"
#include "platform/engine/VisualText.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/UIInput.hpp"
#include "platform/ui/WidgetKit.hpp"

namespace {

// Text that does not parse as a colour gives a default Color instead of an error.
Color hex(const char* text) { return Color::fromHex(text).value_or(Color{}); }

// Rises and fades, then removes itself (the floating texts of the demo).
class FloatAway : public Component {
public:
    float age = 0;
    // One age drives rise and fade: at 0.6 s the text is 0.72 units up at half opacity. The last
    // frame may overshoot 1.2 s, so the alpha is held at zero, and the object is destroyed only
    // after its last use here.
    void update(float dt) override {
        age += dt;
        transform().localPosition.y += dt * 1.2f;
        if (auto* text = getComponent<VisualText>()) text->tint.a = std::max(0.0f, 1 - age / 1.2f);
        if (age > 1.2f) destroy(&gameObject());
    }
};

// Drifts slowly along x and wraps around (clouds).
class Drift : public Component {
public:
    float speed = 0.2f;
    // Only the right edge is tested, so the wrap works for positive speeds. At 0.2 units per
    // second the 28 units from -14 to 14 take 140 s.
    void update(float dt) override {
        Vec3& p = transform().localPosition;
        p.x += speed * dt;
        if (p.x > 14) p.x = -14;
    }
};

// The demo's launch: the gauge swings, the button launches, the camera follows.
class DemoFlight : public Component {
public:
    // A strong launch goes from Idle to Flying and stays there. A weak one runs FailUp, FailDown,
    // Tipping, Down. Nothing leads back to Idle, so a built scene launches once.
    enum class State { Idle, Flying, FailUp, FailDown, Tipping, Down };

    // build() fills these in before the first update(). The gauge marker, fuel fill and the two
    // labels may be null; the other pointers are used unchecked.
    GameObject* rocket = nullptr;
    GameObject* rocketsParent = nullptr;
    VisualRocket* look = nullptr;
    Camera* camera = nullptr;
    Effect* trail = nullptr;
    Effect* fire = nullptr;
    Effect* padSmoke = nullptr;
    Effect* blackSmoke = nullptr;
    EmotePopup* emote = nullptr;
    GameObject* launchButton = nullptr;
    GameObject* groundHud = nullptr;
    GameObject* flightHud = nullptr;
    GameObject* tapDetector = nullptr;
    Label* distanceLabel = nullptr;
    Label* heightHint = nullptr;
    GameObject* gaugeMarker = nullptr;
    Sprite* fuelFill = nullptr;
    bool weak = false;

    State state = State::Idle;
    float speed = 0;
    float distance = 0;
    float fuel = 1;
    float gaugeTime = 0;
    // Ten seconds before a clock that starts at zero, so the first tap cannot count as the second
    // of a pair.
    double lastTap = -10;

    // Acts only from Idle, so a repeated press changes nothing. A weak launch leaves the flight
    // display, the tap area and the trail off, which also keeps a failing rocket from being
    // boosted.
    void launch() {
        if (state != State::Idle) return;
        state = weak ? State::FailUp : State::Flying;
        launchButton->setActive(false);
        groundHud->setActive(false);
        flightHud->setActive(!weak);
        tapDetector->setActive(!weak);
        padSmoke->play();
        fire->play();
        if (!weak) trail->play();
        look->flame = 1;
    }

    // Two taps less than 0.5 s apart boost a flying rocket: taps at 3.0 and 3.3 s turn a speed of
    // 20 into 32. The reset to -10 makes a tap at 3.5 s start a new pair instead of boosting
    // again. The cap of 40 in update() still holds, so 30 becomes 48 only until the next frame.
    void tap() {
        const double now = Time::time();
        if (now - lastTap < 0.5 && state == State::Flying) {
            speed *= 1.6f;
            floatText("BOOST!", hex("#ffcc33"));
            lastTap = -10;
            return;
        }
        lastTap = now;
    }

    // The text object gets no parent, so the rocket's world position can serve as its local one,
    // and the text stays behind while the rocket climbs on.
    void floatText(const std::string& text, Color color) {
        GameObject& o = gameObject().scene().createObject("FloatingText");
        o.transform().localPosition = rocket->transform().position() + Vec3{0.9f, 2.8f, -1};
        auto& t = o.addComponent<VisualText>();
        t.text = text;
        t.color = color;
        t.fontSize = 72;
        o.addComponent<FloatAway>();
    }

    void update(float dt) override {
        gaugeTime += dt;
        if (state == State::Idle && gaugeMarker != nullptr) {
            // The swing of 235 either way keeps the marker inside the coloured zones, which reach
            // 255; one full swing takes about 2.6 s. The marker is only a display: launch()
            // decides by `weak`, not by where it stands.
            gaugeMarker->transform().localPosition.y = std::sin(gaugeTime * 2.4f) * 235;
        }
        Vec3& p = rocket->transform().localPosition;
        switch (state) {
            case State::Idle:
            case State::Down:
                break;
            case State::Flying:
                // From rest the cap of 40 units per second is reached after about 5.7 s.
                speed = std::min(speed + 7 * dt, 40.0f);
                p.y += speed * dt;
                // One world unit counts as 137 m on the display, so full speed adds 5,480 m each
                // second.
                distance += speed * dt * 137;
                // The tank runs dry after 8 s. That only lowers the bar and dims the flame from
                // 1.0 to 0.9; the rocket keeps flying.
                fuel = std::max(0.0f, fuel - dt / 8);
                look->flame = 0.9f + 0.1f * fuel;
                break;
            case State::FailUp:
                p.y += 2.5f * dt;
                // Compared with the local height above RocketsParent, not the world height: at 2.5
                // units per second the climb lasts about 0.9 s.
                if (p.y > 2.2f) state = State::FailDown;
                break;
            case State::FailDown:
                p.y -= 2.0f * dt;
                look->flame = 0.35f;
                if (p.y <= 0.72f) {
                    p.y = 0.72f;
                    // Leaving FailDown in this same frame makes the face and the black smoke start
                    // exactly once.
                    state = State::Tipping;
                    fire->stop();
                    look->flame = 0;
                    emote->showEmote("sad");
                    blackSmoke->play();
                }
                break;
            case State::Tipping: {
                Vec3 e = rocketsParent->transform().localEulerAngles();
                // Angles may come back as 0 to 360, so 350 is read as -10. Without this, a small
                // negative tilt would return as nearly 360 and z would never reach -88. The whole
                // tip takes about 1.3 s.
                float z = e.z > 180 ? e.z - 360 : e.z;
                z = std::max(-88.0f, z - 70 * dt);
                rocketsParent->transform().setLocalEulerAngles({0, 0, z});
                if (z <= -88) state = State::Down;
                break;
            }
        }
        if (fuelFill != nullptr) fuelFill->fillAmount = fuel;
        // The camera rides with a flying rocket and settles back for a failed one.
        const float followY = std::max(4.0f, rocket->transform().position().y + 1.0f);
        // The target height never drops below 4, where the camera starts, so the ground stays
        // framed. Outside flight the camera closes dt * 4 of the gap per frame; the limit of 1
        // keeps a frame longer than 0.25 s from overshooting.
        Vec3 cp = camera->transform().localPosition;
        if (state == State::Flying) cp.y = followY;
        else cp.y += (followY - cp.y) * std::min(1.0f, dt * 4);
        camera->transform().localPosition = cp;
        // Without a boost the rocket passes 70 about 4.5 s after launch, at roughly 9,500 m on the
        // display. No code here switches the sky back.
        if (state == State::Flying && rocket->transform().position().y > 70) camera->setSky(SkyKind::Space);
        if (distanceLabel != nullptr) {
            const long long m = static_cast<long long>(distance);
            std::string digits = std::to_string(m), grouped;
            for (size_t i = 0; i < digits.size(); ++i) {
                // A comma goes before a digit when the digits left, itself included, are a
                // multiple of three: in 12345 that is the 3, giving 12,345. The test for i > 0
                // keeps 123 from becoming ",123".
                if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
                grouped += digits[i];
            }
            distanceLabel->text = grouped + " m";
        }
        if (heightHint != nullptr) heightHint->text = camera->sky == SkyKind::Space ? "IN SPACE!" : "DOUBLE TAP TO BOOST";
    }
};

// The position is relative to the parent; a null parent puts the object at the top level of the
// scene, where it equals the world position.
GameObject& child(Scene& scene, GameObject* parent, const std::string& name, Vec3 position) {
    GameObject& o = scene.createObject(name, parent);
    o.transform().localPosition = position;
    return o;
}

Sprite& sprite(Scene& scene, GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color,
               Sprite::Shape shape = Sprite::Shape::RoundedRect, float radius = 24) {
    (void)scene;  // the parent's
    return widgets::sprite(parent, name, at, size, color, shape, radius);
}

Label& label(Scene& scene, GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text,
             float fontSize, Color color = {1, 1, 1, 1}, Label::Align align = Label::Align::Center, bool bold = true) {
    (void)scene;  // the parent's
    return widgets::label(parent, name, at, size, text, fontSize, color, align, bold);
}

// With both icon and text the icon moves up by 14% of the height and the label down by 26%: about
// 24 and 44 on a button 170 high. Either one alone is centred. The button starts with a null
// handler, so the caller assigns onClick on the returned reference.
Button& button(Scene& scene, GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color,
               const std::string& text, float fontSize, const std::string& icon = "") {
    Sprite& s = widgets::sprite(parent, name, at, size, color, Sprite::Shape::RoundedRect, 36);
    GameObject& o = s.gameObject();
    Button& b = widgets::button(s, nullptr);
    if (!icon.empty()) {
        auto& i = sprite(scene, o, name + "Icon", {0, text.empty() ? 0 : size.y * 0.14f}, {size.y * 0.5f, size.y * 0.5f},
                         Color{});
        i.image = icon;
    }
    if (!text.empty()) label(scene, o, name + "Label", {0, icon.empty() ? 0 : -size.y * 0.26f}, size, text, fontSize);
    return b;
}

// Depth comes from z: the camera stands at -10, so the mountains at 30 are farthest, followed by
// clouds at 25, hills at 20, ground at 5 and trees at 4.
void scenery(Scene& scene) {
    // Far mountains, hills, ground with grass, trees and drifting clouds.
    GameObject& far = child(scene, nullptr, "Mountains", {0, 0, 30});
    // The outline closes at y = -1, below the ground's top edge at 0, so the nearer ground hides
    // the flat bottom. The hills do the same.
    auto& m = VisualShape::addPolygon(far,
                                      {{-16, -1}, {-16, 3.5f}, {-12, 6.4f}, {-9, 4.4f}, {-6, 7.6f}, {-3, 4.8f}, {0, 6.6f},
                                       {3, 4.2f}, {6.5f, 8.0f}, {9, 5.0f}, {12, 6.8f}, {16, 4.0f}, {16, -1}},
                                      hex("#8fb7d9"), -3);
    m.gradient = VisualShape::Gradient::Vertical;
    m.color2 = hex("#c9def0");
    GameObject& hills = child(scene, nullptr, "Hills", {0, 0, 20});
    auto& h = VisualShape::addPolygon(hills,
                                      {{-16, -1}, {-16, 2.6f}, {-11, 3.8f}, {-7, 2.4f}, {-4.5f, 3.4f}, {-2, 2.6f}, {1, 3.2f},
                                       {4, 2.3f}, {7, 3.9f}, {11, 2.6f}, {16, 3.4f}, {16, -1}},
                                      hex("#5aa34a"), -2);
    h.gradient = VisualShape::Gradient::Vertical;
    h.color2 = hex("#7cc25e");
    for (int i = 0; i < 4; ++i) {
        // The four clouds start 6.5 apart, at heights alternating between 6.5 and 8.7. For i = 3
        // that gives x = 10.5, y = 8.7 and a speed of 0.15; the differing speeds let the spacing
        // change over time.
        GameObject& cloud = child(scene, nullptr, "Cloud", {-9.0f + 6.5f * static_cast<float>(i), 6.5f + static_cast<float>(i % 2) * 2.2f, 25});
        cloud.addComponent<Drift>().speed = 0.15f + 0.05f * static_cast<float>(i % 3);
        for (int k = 0; k < 3; ++k) {
            // The puffs are children of the cloud, so one Drift on the parent moves all three. The
            // middle one is larger and sits 0.3 higher.
            GameObject& puff = child(scene, &cloud, "Puff", {static_cast<float>(k) * 0.8f - 0.8f, k == 1 ? 0.3f : 0, 0});
            VisualShape::addEllipse(puff, {k == 1 ? 1.7f : 1.3f, k == 1 ? 1.2f : 0.9f}, {1, 1, 1, 0.92f}, -2);
        }
    }
    // Thirty units tall and centred at -15, so its top edge lies at y = 0, the level the trees
    // stand on.
    GameObject& ground = child(scene, nullptr, "Ground", {0, -15, 5});
    auto& g = VisualShape::addRect(ground, {40, 30}, hex("#2f6b2a"), -1);
    g.gradient = VisualShape::Gradient::Vertical;
    g.color2 = hex("#4c8f3a");
    GameObject& grass = child(scene, nullptr, "Grass", {0, 0.02f, 4.9f});
    VisualShape::addRect(grass, {40, 0.12f}, hex("#79c25a"), -1);
    for (float x : {-6.5f, -5.6f, 4.6f, 5.4f, 6.6f}) {
        GameObject& tree = child(scene, nullptr, "Tree", {x, 0, 4});
        auto& trunk = VisualShape::addRect(tree, {0.14f, 0.5f}, hex("#6b4a2b"), -1);
        // Raised by half its height, the trunk stands on the ground from 0 to 0.5. The crown
        // starts at 0.35 and so overlaps it without a gap.
        trunk.offset = {0, 0.25f};
        auto& crown = VisualShape::addPolygon(tree, {{-0.5f, 0.35f}, {0.5f, 0.35f}, {0, 1.7f}}, hex("#2e7d3a"), -1);
        crown.gradient = VisualShape::Gradient::Horizontal;
        crown.color2 = hex("#1f5c2a");
    }
}

}  // namespace

// Creates the world objects first, then the display, and connects the two last, because the
// controller needs references to pieces from both.
void DesktopDemoScene::build(Scene& scene, const Options& options) {
    GameObject& camObject = child(scene, nullptr, "MainCamera", {0, 4, -10});
    camObject.setTag("MainCamera");
    auto& camera = camObject.addComponent<Camera>();
    camera.isMain = true;
    // The big base gets a larger view, and further down its silo stands at -4.6 instead of -3.4 to
    // leave it room.
    camera.orthographicSize = options.baseSize >= 3 ? 8.5f : 7.0f;
    camObject.addComponent<VisualSky>();
    camObject.addComponent<VisualStars>();
    scenery(scene);

    GameObject& base = child(scene, nullptr, "LaunchBase", {0, 0.6f, 1});
    base.addComponent<VisualLaunchBase>().applySize(options.baseSize);
    GameObject& silo = child(scene, nullptr, "Silo", {options.baseSize >= 3 ? -4.6f : -3.4f, 0, 0.8f});
    silo.addComponent<VisualSilo>().fill = 0.7f;
    GameObject& padSmoke = child(scene, nullptr, "PadSmoke", {0, 0.62f, -0.5f});
    auto& padFx = padSmoke.addComponent<Effect>();
    padFx.kind = "smoke";
    // Off for all four effects of the launch: DemoFlight starts them at lift-off or after the
    // crash, not when the scene loads.
    padFx.playOnEnable = false;
    padFx.duration = 2.5f;
    auto& padParticles = padSmoke.addComponent<VisualParticles>();
    // The preset replaces the whole settings value, so it has to come before the single changes
    // below, which would otherwise be lost.
    padParticles.settings = VisualParticles::preset(VisualParticles::Style::Smoke);
    padParticles.settings.rate = 30;
    padParticles.settings.velocity = {2.2f, 0.3f};
    padParticles.settings.spread = 180;
    padParticles.settings.emitBox = {1.2f, 0.1f};
    GameObject& blackSmoke = child(scene, nullptr, "BrokenBlackSmoke", {0.8f, 0.8f, -0.4f});
    auto& black = blackSmoke.addComponent<Effect>();
    black.kind = "black smoke";
    black.playOnEnable = false;

    // The rocket stands on its pad; it tips over about the corner of its body.
    const VisualRocket::Look model = VisualRocket::modelForLevel(options.level);
    // Shifting the parent right by half the body and the rocket left by the same amount cancels
    // out: a body 1.0 wide gives 0.5 and -0.5, so the rocket stands at x = 0. Turning the parent
    // then swings it about its lower right corner. Change both offsets together.
    const float pivot = model.bodyWidth / 2;
    GameObject& rocketsParent = child(scene, nullptr, "RocketsParent", {pivot, 0.67f, 0});
    GameObject& rocket = child(scene, &rocketsParent, "Rocket_Level_" + std::to_string(options.level), {-pivot, 0, 0});
    auto& look = rocket.addComponent<VisualRocket>();
    look.look = model;
    // Fire and trail are children of the rocket and fly along with it; the pad smoke and black
    // smoke have no parent and stay at the pad.
    GameObject& fire = child(scene, &rocket, "Exhaust", {0, -0.25f, 0});
    auto& fireFx = fire.addComponent<Effect>();
    fireFx.kind = "fire";
    fireFx.playOnEnable = false;
    GameObject& trail = child(scene, &rocket, "Trail smoke", {0, -1.1f, 0.1f});
    auto& trailFx = trail.addComponent<Effect>();
    trailFx.kind = "smoke";
    trailFx.playOnEnable = false;
    auto& trailParticles = trail.addComponent<VisualParticles>();
    trailParticles.settings.velocity = {0, -0.6f};
    trailParticles.settings.rate = 36;
    trailParticles.settings.lifetime = 1.4f;
    trailParticles.settings.startSize = 0.45f;
    trailParticles.settings.endSize = 1.5f;

    GameObject& emoteObject = child(scene, nullptr, "Emote", {0.9f, 3.4f, -1});
    auto& emote = emoteObject.addComponent<EmotePopup>();

    // The heads-up display.
    GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    GameObject& hud = child(scene, &canvasObject, "InGameUI", {0, 0, 0});
    // In the display, each back piece is created before the fill, icon or label that shares its
    // place. Keep that order when adding pieces.
    sprite(scene, hud, "TopBar", {0, 850}, {1040, 190}, hex("#1b2440dd"), Sprite::Shape::RoundedRect, 44);
    sprite(scene, hud, "LevelBadge", {-430, 860}, {130, 130}, hex("#ffcc33"), Sprite::Shape::Circle);
    label(scene, hud, "levelLabel", {-430, 860}, {130, 130}, std::to_string(options.level), 64, hex("#1b2440"));
    label(scene, hud, "levelTitle", {-250, 885}, {220, 60}, "LEVEL", 36, hex("#b9c3e6"), Label::Align::Left);
    sprite(scene, hud, "LevelBarBack", {-120, 830}, {480, 30}, hex("#0e1428"), Sprite::Shape::RoundedRect, 15);
    auto& levelFill = sprite(scene, hud, "LevelBarFill", {-120, 830}, {480, 30}, hex("#3ccf6e"), Sprite::Shape::RoundedRect, 15);
    levelFill.fillMethod = Sprite::FillMethod::Horizontal;
    // A fixed sample figure, like the cash amount and the two ground bars: DemoFlight moves only
    // the tank bar of the flight display.
    levelFill.fillAmount = 0.64f;
    sprite(scene, hud, "CashIcon", {200, 860}, {96, 96}, Color{}).image = "cash";
    label(scene, hud, "creditLabel", {380, 860}, {260, 90}, "$48.6M", 60, {1, 1, 1, 1}, Label::Align::Left);

    // Collects what disappears together at lift-off: bars, gauge and the two side buttons. The
    // launch button hangs on `hud` instead, so launch() hides it separately.
    GameObject& groundHud = child(scene, &hud, "GroundHUD", {0, 0, 0});
    for (int i = 0; i < 2; ++i) {
        // The first pass makes the fuel bar on the left, the second the silo bar on the right.
        // Fill and text are set separately and have to agree: 840 of 1,200 L is the 0.7 used here
        // and for the silo in the world.
        const float x = i == 0 ? -260.0f : 260.0f;
        const Color fillColor = i == 0 ? hex("#ff9a2e") : hex("#38c7ff");
        sprite(scene, groundHud, i == 0 ? "FuelBarBack" : "SiloBarBack", {x, 660}, {440, 56}, hex("#0e1428cc"),
               Sprite::Shape::RoundedRect, 28);
        auto& fill = sprite(scene, groundHud, i == 0 ? "FuelBarFill" : "SiloBarFill", {x, 660}, {420, 40}, fillColor,
                            Sprite::Shape::RoundedRect, 20);
        fill.fillMethod = Sprite::FillMethod::Horizontal;
        fill.fillAmount = i == 0 ? 1.0f : 0.7f;
        sprite(scene, groundHud, i == 0 ? "FuelIcon" : "SiloIcon", {x - 250, 660}, {80, 80}, Color{}).image = "fuel";
        label(scene, groundHud, i == 0 ? "fuelLabel" : "currentSiloLabel", {x, 596}, {420, 50},
              i == 0 ? "TANK 120 / 120 L" : "SILO 840 / 1,200 L", 34, hex("#ffffff"));
    }
    // The launch gauge: coloured zones with a swinging marker.
    GameObject& gauge = child(scene, &groundHud, "LaunchGauge", {420, -300, 0});
    // The zones meet without gaps: red from -255 to -85, yellow to 85, green to 255, inside a
    // frame that reaches 280 each way.
    sprite(scene, gauge, "GaugeFrame", {0, 0}, {110, 560}, hex("#1b2440ee"), Sprite::Shape::RoundedRect, 40);
    sprite(scene, gauge, "GaugeRed", {0, -170}, {70, 170}, hex("#ff5a5a"), Sprite::Shape::RoundedRect, 20);
    sprite(scene, gauge, "GaugeYellow", {0, 0}, {70, 170}, hex("#ffcc33"), Sprite::Shape::Rect);
    sprite(scene, gauge, "GaugeGreen", {0, 170}, {70, 170}, hex("#3ccf6e"), Sprite::Shape::RoundedRect, 20);
    // An empty group, so that moving its y carries the marker and its shadow together.
    GameObject& marker = child(scene, &gauge, "GaugeMarker", {0, 0, 0});
    sprite(scene, marker, "MarkerShadow", {0, -6}, {130, 26}, hex("#00000066"), Sprite::Shape::RoundedRect, 13);
    sprite(scene, marker, "Marker", {0, 0}, {130, 26}, hex("#ffffff"), Sprite::Shape::RoundedRect, 13);
    label(scene, gauge, "GaugeTitle", {0, 320}, {200, 50}, "POWER", 34, hex("#ffffff"));

    // DesktopDemoScene::launch() finds this button by its name, so both places must use the same
    // text.
    Button& launchButton = button(scene, hud, "launchButton", {0, -700}, {460, 190}, hex("#3ccf6e"), "LAUNCH", 76);
    // This button and the next are for show: their handlers are empty, so a press leaves the demo
    // as it is.
    button(scene, groundHud, "upgradeButton", {-370, -700}, {220, 170}, hex("#2f7df6"), "UPGRADE", 30, "plus")
        .onClick = [] {};
    button(scene, groundHud, "rocketsButton", {370, -700}, {220, 170}, hex("#9b5cff"), "ROCKETS", 30, "rocket")
        .onClick = [] {};

    GameObject& flightHud = child(scene, &hud, "FlightHUD", {0, 0, 0});
    sprite(scene, flightHud, "DistancePanel", {0, 640}, {640, 170}, hex("#1b2440cc"), Sprite::Shape::RoundedRect, 40);
    Label& distance = label(scene, flightHud, "distanceLabel", {0, 660}, {600, 100}, "0 m", 84, hex("#ffcc33"));
    Label& hint = label(scene, flightHud, "hintLabel", {0, 585}, {600, 50}, "DOUBLE TAP TO BOOST", 32, hex("#b9c3e6"));
    sprite(scene, flightHud, "TankBack", {0, -820}, {700, 44}, hex("#0e1428cc"), Sprite::Shape::RoundedRect, 22);
    auto& tank = sprite(scene, flightHud, "TankFill", {0, -820}, {680, 30}, hex("#ff9a2e"), Sprite::Shape::RoundedRect, 15);
    tank.fillMethod = Sprite::FillMethod::Horizontal;
    // Hidden until a strong launch swaps it with the ground display.
    flightHud.setActive(false);

    GameObject& tapObject = child(scene, &canvasObject, "tapDetector", {0, 0, 0});
    auto& tapButton = tapObject.addComponent<Button>();
    // Covers the whole canvas, so a tap anywhere counts in flight. It starts inactive because on
    // the ground it would lie over the launch button.
    tapButton.size = Canvas::referenceSize();
    tapObject.setActive(false);

    GameObject& controller = scene.createObject("DemoController");
    auto& flight = controller.addComponent<DemoFlight>();
    // update() uses the rocket and camera from its first call, so the wiring has to be complete
    // before the scene runs a frame.
    flight.rocket = &rocket;
    flight.rocketsParent = &rocketsParent;
    flight.look = &look;
    flight.camera = &camera;
    flight.trail = &trailFx;
    flight.fire = &fireFx;
    flight.padSmoke = &padFx;
    flight.blackSmoke = &black;
    flight.emote = &emote;
    flight.launchButton = &launchButton.gameObject();
    flight.groundHud = &groundHud;
    flight.flightHud = &flightHud;
    flight.tapDetector = &tapObject;
    flight.distanceLabel = &distance;
    flight.heightHint = &hint;
    flight.gaugeMarker = &marker;
    flight.fuelFill = &tank;
    flight.weak = options.weakLaunch;
    // Capturing the reference binds to the component itself, not to the local name, so the handler
    // stays valid after build() returns, for as long as the controller exists.
    launchButton.onClick = [&flight] { flight.launch(); };
    tapButton.onClick = [&flight] { flight.tap(); };
}

void DesktopDemoScene::buildGallery(Scene& scene) {
    GameObject& camObject = child(scene, nullptr, "MainCamera", {0, 0, -10});
    auto& camera = camObject.addComponent<Camera>();
    camera.isMain = true;
    camera.orthographicSize = 16;
    auto& sky = camObject.addComponent<VisualSky>();
    sky.sun = false;
    GameObject& ground = child(scene, nullptr, "Ground", {0, -24, 5});
    auto& g = VisualShape::addRect(ground, {60, 20}, hex("#3f7f35"), -1);
    g.gradient = VisualShape::Gradient::Vertical;
    g.color2 = hex("#5a9d48");
    for (int level = 1; level <= 30; ++level) {
        // Six models to a row, five rows downwards. Level 14 has index 13, so column 1 and row 2,
        // which puts it at x = -4.5, y = 1.8; level 30 ends at 7.5, -7.4.
        const int col = (level - 1) % 6, row = (level - 1) / 6;
        const float x = -7.5f + 3.0f * static_cast<float>(col), y = 11.0f - 4.6f * static_cast<float>(row);
        GameObject& r = child(scene, nullptr, "Rocket_Level_" + std::to_string(level), {x, y, 0});
        r.addComponent<VisualRocket>().look = VisualRocket::modelForLevel(level);
        // Sits just under the rocket and one unit nearer the camera, so the rocket does not cover
        // the number.
        GameObject& tag = child(scene, nullptr, "Tag", {x, y - 0.55f, -1});
        auto& t = tag.addComponent<VisualText>();
        t.text = std::to_string(level);
        t.fontSize = 40;
    }
    // Spaced unevenly, 4.7 and then 6.5, as the bases grow with their size. Sizes count from 1,
    // hence the index of size - 1.
    const float xs[3] = {-6.3f, -1.6f, 4.9f};
    for (int size = 1; size <= 3; ++size) {
        GameObject& b = child(scene, nullptr, "Base", {xs[size - 1], -13.4f, 1});
        b.transform().localScale = {0.8f, 0.8f, 1};
        b.addComponent<VisualLaunchBase>().applySize(size);
    }
}

void DesktopDemoScene::registerIn(SceneManager& scenes, const Options& options) {
    // The builder may run long after this call, so it keeps its own copy of the options; a
    // reference could outlive the caller's object.
    if (!scenes.hasScene(name)) scenes.registerScene(name, [options](Scene& s) { build(s, options); });
    if (!scenes.hasScene(galleryName)) scenes.registerScene(galleryName, [](Scene& s) { buildGallery(s); });
}

void DesktopDemoScene::registerIn(SceneManager& scenes) { registerIn(scenes, Options{}); }

// An empty answer from clickByName means the press worked. DemoFlight hides the button at
// lift-off, so a second call gives false.
bool DesktopDemoScene::launch(Scene& scene) { return UIInput::clickByName(scene, "launchButton").empty(); }
