#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/VisualShape.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Sprite.hpp"
#include "scenes/ColonyScene.hpp"
#include "support/ColonyFixture.hpp"

namespace {

// Every colony with `modules` built and its system at `systemLevel`.
class ColonyLayout : public ColonyFixture {
protected:
    void setStage(int modules, int systemLevel) {
        for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"}) {
            run(std::string("set ") + flag + " true");
        }
        for (const char* key :
             {"spaceStationLevel", "moonColonyLevel", "marsColonyLevel", "plutoStationLevel", "alphaTroopLevel"}) {
            run(std::string("set ") + key + " " + std::to_string(modules));
        }
        for (const char* key :
             {"systemCoreLevel", "moonSystemLevel", "marsSystemLevel", "plutoSystemLevel", "alphaSystemLevel"}) {
            run(std::string("set ") + key + " " + std::to_string(systemLevel));
        }
    }
    Scene& scene() { return driver->session().engine().scenes().activeScene(); }
};

// The first arrivals, once their rocket is in and the button shows (the colonies
// themselves are walked by the layout table of every screen).
TEST_F(ColonyLayout, EveryFirstArrivalIsClean) {
    for (const char* arrival : ColonyScene::arrivalNames()) {
        SCOPED_TRACE(arrival);
        run(std::string("load ") + arrival);
        ASSERT_TRUE(waitForScene(arrival));
        run("advance 4");
        EXPECT_EQ(run("active continueButtonOnClick"), "true");
        EXPECT_EQ(run("layout"), "[]");
    }
}

// Canvas rectangle (centre, size) of a shape as the main camera sees it.
Rect onCanvas(const Camera& camera, const VisualShape& shape) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    std::vector<Vec2> corners;
    if (shape.kind == VisualShape::Kind::Polygon) {
        corners = shape.points;
    } else {
        corners = {{-shape.size.x / 2, -shape.size.y / 2}, {shape.size.x / 2, shape.size.y / 2}};
    }
    const Transform& t = shape.gameObject().transform();
    const Vec2 canvas = Canvas::referenceSize();
    for (Vec2 c : corners) {
        const Vec3 world = t.transformPoint({c.x + shape.offset.x, c.y + shape.offset.y, 0});
        const Vec2 v = camera.worldToViewportPoint(world);
        const Vec2 p{(v.x - 0.5f) * canvas.x, (v.y - 0.5f) * canvas.y};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect{{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, {hi.x - lo.x, hi.y - lo.y}};
}

float top(const Rect& r) { return r.center.y + r.size.y / 2; }
float bottom(const Rect& r) { return r.center.y - r.size.y / 2; }

using ColonyWorld = ColonyLayout;

// With every module built, each one shows whole between the top bar and the bottom
// panel (none hides behind the panel or reaches the income labels), and the discs of
// the sky (planets, suns, moons) stay below the top bar's texts.
TEST_F(ColonyWorld, AllModulesAndTheSkysDiscsLieBetweenTheBars) {
    setStage(105, 0);
    for (const char* colony : ColonyScene::names()) {
        SCOPED_TRACE(colony);
        run(std::string("load ") + colony);
        ASSERT_TRUE(waitForScene(colony));
        run("frames 5");
        const Camera* camera = Camera::main(scene());
        ASSERT_NE(camera, nullptr);
        const float barBottom =
            bottom(scene().findIncludingInactive("topBarBack")->getComponent<Sprite>()->canvasRect());
        const float panelTop = top(scene().findIncludingInactive("outsideBack")->getComponent<Sprite>()->canvasRect());
        const float halfWidth = Canvas::referenceSize().x / 2;
        GameObject* modules = scene().findIncludingInactive("Modules");
        ASSERT_NE(modules, nullptr);
        int shown = 0;
        for (GameObject* m : modules->children()) {
            if (!m->activeSelf()) continue;
            ++shown;
            const Rect r = onCanvas(*camera, *m->getComponent<VisualShape>());
            EXPECT_GE(bottom(r), panelTop) << m->name() << " reaches under the bottom panel";
            EXPECT_LE(top(r), barBottom) << m->name() << " reaches into the top bar";
            EXPECT_LE(r.center.x + r.size.x / 2, halfWidth) << m->name() << " leaves the view";
            EXPECT_GE(r.center.x - r.size.x / 2, -halfWidth) << m->name() << " leaves the view";
        }
        EXPECT_EQ(shown, 105);
        for (const VisualShape* s : scene().findComponents<VisualShape>()) {
            if (s->kind != VisualShape::Kind::Ellipse || s->layer > -2) continue;  // the sky's discs only
            const Rect r = onCanvas(*camera, *s);
            if (r.size.x > Canvas::referenceSize().x) continue;  // a planet below the view, not a disc in the sky
            EXPECT_LE(top(r), barBottom) << s->gameObject().name() << " sits behind the top bar";
        }
    }
}

}  // namespace
