/*
 * Draws small scenes through RenderFixture and checks the pixels that come out: draw order,
 * transforms, gradients, skies, rockets, launch bases, particles, highlights and emote bubbles. A
 * test adds components to scene objects, calls draw(), and samples colours either at world
 * positions with at() or at raw target pixels. Changing a component shows up in the picture at the
 * next draw(), so many tests alter one property and draw again. Things that develop over time,
 * such as particles, also need frames() to run first.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "RenderFixture.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/VisualLaunchBase.hpp"
#include "platform/engine/VisualParticles.hpp"
#include "platform/engine/VisualRocket.hpp"
#include "platform/engine/VisualShape.hpp"
#include "platform/engine/VisualSky.hpp"
#include "platform/engine/VisualStars.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "platform/sdk/Highlight.hpp"

namespace {

// Colours read back from the target are packed as 0xRRGGBB and compared exactly, so a sample point
// must lie well inside a shape, away from blended edges.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

class WorldRenderTest : public RenderFixture {
protected:
    // The square is centred on its position: with the default side of 2 at the origin it reaches
    // from -1 to 1 on both axes. The returned reference lets a test change the shape between
    // draws.
    VisualShape& square(const std::string& name, Vec3 at, Color color, float side = 2) {
        GameObject& o = scene().createObject(name);
        o.transform().localPosition = at;
        return VisualShape::addRect(o, {side, side}, color);
    }
};

TEST_F(WorldRenderTest, NearerObjectsDrawOverFartherOnesAndLayersComeFirst) {
    VisualShape& far = square("Far", {0, 0, 2}, {0, 0, 1, 1});
    square("Near", {0, 0, 1}, {1, 0, 0, 1});
    draw();
    EXPECT_EQ(at(0, 0), kRed) << "the nearer (lower z) square is on top";
    // Far still has the greater z, so blue on top proves that the layer is compared before the
    // depth.
    far.layer = 1;
    draw();
    EXPECT_EQ(at(0, 0), kBlue) << "a higher layer draws later whatever its depth";
    far.setEnabled(false);
    draw();
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(3, 3), 0x000000u) << "nothing outside the shapes";
}

TEST_F(WorldRenderTest, ShapesFollowTheirObjectsPositionRotationAndScale) {
    GameObject& parent = scene().createObject("Parent");
    parent.transform().localPosition = {1, 1, 0};
    parent.transform().localScale = {2, 2, 1};
    GameObject& bar = scene().createObject("Bar", &parent);
    VisualShape::addRect(bar, {0.2f, 2}, {1, 0, 0, 1});  // 0.4 x 4 world units once scaled
    // The bar's centre is at (1, 1) and its 4 units of height reach from y = -1 to y = 3, so (1,
    // 2.5) is inside. The point (2.5, 1) is 1.5 to the side, far beyond the half width of 0.2. A
    // quarter turn swaps the two results.
    draw();
    EXPECT_EQ(at(1, 2.5f), kRed);
    EXPECT_EQ(at(2.5f, 1), 0u);
    bar.transform().setLocalEulerAngles({0, 0, 90});
    draw();
    EXPECT_EQ(at(2.5f, 1), kRed) << "turned a quarter about the view axis";
    EXPECT_EQ(at(1, 2.5f), 0u);
    // The bar itself stays active; switching off its parent is enough to hide it.
    parent.setActive(false);
    draw();
    EXPECT_EQ(at(2.5f, 1), 0u) << "an inactive object is not drawn";
}

TEST_F(WorldRenderTest, PolygonsWithGradientsAndConcaveOutlines) {
    GameObject& o = scene().createObject("Hill");
    // An L shape: concave, so it needs real triangulation.
    auto& shape = VisualShape::addPolygon(o, {{-2, -2}, {2, -2}, {2, -1}, {-1, -1}, {-1, 2}, {-2, 2}}, {1, 0, 0, 1});
    // The gradient runs from the shape's own colour at the bottom to color2 at the top. Over the 4
    // units from y = -2 to y = 2, the sample at -1.6 is a tenth of the way up and the one at 1.7
    // more than nine tenths, so each is dominated by one end.
    shape.gradient = VisualShape::Gradient::Vertical;
    shape.color2 = {0, 0, 1, 1};
    draw();
    EXPECT_GT(red(at(1.5f, -1.6f)), 150) << "bottom arm, near the red end";
    EXPECT_GT(blue(at(-1.5f, 1.7f)), 150) << "top of the upright, near the blue end";
    EXPECT_EQ(at(1, 1), 0u) << "the notch of the L stays empty";
}

TEST_F(WorldRenderTest, TheSkyIsBlueOnTheGroundAndDarkWithStarsInSpace) {
    camera->skyEnabled = true;
    camera->setSky(SkyKind::Ground);
    scene().createObject("Sky").addComponent<VisualSky>();
    draw();
    const uint32_t groundTop = target->pixel(kWidth / 2, 2);
    EXPECT_GT(blue(groundTop), red(groundTop) + 40);
    EXPECT_GT(brightness(groundTop), 250);

    camera->setSky(SkyKind::Space);
    auto& stars = scene().createObject("Stars").addComponent<VisualStars>();
    stars.twinkle = 0;
    draw();
    int dark = 0, bright = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 1) {
            // The threshold of 300 is above the 255 of a single channel, so brightness() must
            // combine several channels.
            const int b = brightness(target->pixel(x, y));
            if (b < 120) ++dark;
            if (b > 300) ++bright;
        }
    // Every second row is sampled, which makes about kWidth * kHeight / 2 pixels; nine tenths of
    // them must be dark, leaving room for the stars.
    EXPECT_GT(dark, kWidth * kHeight / 2 * 9 / 10) << "mostly dark";
    EXPECT_GT(bright, 20) << "with stars";
}

TEST_F(WorldRenderTest, TheGroundSkyDarkensAsTheCameraClimbs) {
    camera->skyEnabled = true;
    camera->setSky(SkyKind::Ground);
    auto& sky = scene().createObject("Sky").addComponent<VisualSky>();
    // Without the sun, the centre pixel compares sky with sky in both pictures.
    sky.sun = false;
    draw();
    const int low = brightness(target->pixel(kWidth / 2, kHeight / 2));
    // The height is read from the component, so the test keeps working when the fade distance is
    // tuned.
    camera->transform().localPosition.y = sky.fadeEndHeight;
    draw();
    EXPECT_LT(brightness(target->pixel(kWidth / 2, kHeight / 2)), low - 150);
}

TEST_F(WorldRenderTest, ThirtyRocketModelsAllDifferAndLevelsOutsideAreHeld) {
    std::set<std::tuple<float, float, float, float, float, float, int, int, int, int>> looks;
    for (int level = 1; level <= 30; ++level) {
        const VisualRocket::Look l = VisualRocket::modelForLevel(level);
        // Levels that agree in all ten of these values would collapse into one set entry, so a
        // size of 30 means that each level differs from the others.
        looks.insert({l.body.r, l.body.g, l.body.b, l.nose.r, l.nose.g, l.bodyHeight, l.stages, l.boosters,
                      static_cast<int>(l.finShape), l.windows});
        // Integer division makes bands of ten: levels 1 to 10 have one stage (9 / 10 + 1 = 1), 11
        // to 20 two, and 21 to 30 three.
        EXPECT_EQ(l.stages, (level - 1) / 10 + 1) << level;
    }
    EXPECT_EQ(looks.size(), 30u);
    // Neighbours never share colours; bands grow.
    for (int level = 1; level < 30; ++level) {
        EXPECT_NE(VisualRocket::modelForLevel(level).body, VisualRocket::modelForLevel(level + 1).body) << level;
    }
    EXPECT_GT(VisualRocket::modelForLevel(21).totalHeight(), VisualRocket::modelForLevel(10).totalHeight());
    // Levels outside 1 to 30 are clamped to the nearest end rather than refused.
    EXPECT_EQ(VisualRocket::modelForLevel(0).body, VisualRocket::modelForLevel(1).body);
    EXPECT_EQ(VisualRocket::modelForLevel(35).bodyHeight, VisualRocket::modelForLevel(30).bodyHeight);
}

TEST_F(WorldRenderTest, ARocketStandsOnItsOriginAndItsFlameShowsBelow) {
    GameObject& o = scene().createObject("Rocket");
    o.transform().localPosition = {0, -2, 0};
    auto& rocket = o.addComponent<VisualRocket>();
    rocket.look = VisualRocket::modelForLevel(1);
    draw();
    // The origin is at y = -2, so this sample is one unit above the rocket's foot and the flame
    // check at -3 is one unit below it.
    EXPECT_NE(at(0, -1), 0u) << "body above the origin";
    EXPECT_NE(at(0, -2 + rocket.look.totalHeight() - 0.25f), 0u) << "nose near the top";
    EXPECT_EQ(at(0, -2 + rocket.look.totalHeight() + 0.2f), 0u) << "nothing above the tip";
    EXPECT_EQ(at(0, -3.0f), 0u) << "no flame while the engine is off";
    // The flame is drawn straight from this value; no engine frame is needed between setting it
    // and draw().
    rocket.flame = 1;
    draw();
    const uint32_t flame = at(0, -2.6f);
    EXPECT_GT(red(flame), 200) << "a hot flame under the nozzle";
}

TEST_F(WorldRenderTest, TheThreeBasesDrawDifferently) {
    GameObject& o = scene().createObject("Base");
    o.transform().localPosition = {0, -3, 0};
    auto& base = o.addComponent<VisualLaunchBase>();
    std::vector<std::vector<uint32_t>> pictures;
    float lastWidth = 0;
    for (int size = 1; size <= 3; ++size) {
        // One component goes through the three sizes in turn, so applySize() has to replace what
        // the previous size set up.
        base.applySize(size);
        EXPECT_GT(base.width, lastWidth);
        lastWidth = base.width;
        draw();
        std::vector<uint32_t> pixels;
        // Every third pixel in both directions is enough to tell the pictures apart and keeps the
        // vectors small.
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3) pixels.push_back(target->pixel(x, y));
        pictures.push_back(pixels);
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
}

TEST_F(WorldRenderTest, EffectsEmitParticlesWhilePlayingAndForgetThemWhenGone) {
    GameObject& o = scene().createObject("Smoke");
    auto& fx = o.addComponent<Effect>();
    fx.kind = "smoke";
    frames(30);
    // The particles are kept by the renderer's world, not by the Effect, and frames() alone feeds
    // them: the count has grown before the first draw(). The reference is taken once and read
    // again after later frames.
    const ParticleField& field = renderer->world().particles();
    EXPECT_GT(field.particleCount(), 5u);
    draw();
    EXPECT_GT(distinctColours(), 3u) << "the puffs are drawn";

    // Stopping ends the emission but leaves the living puffs to run out, hence the 120 frames.
    // Destroying the object, further down, clears them within two.
    fx.stop();
    frames(120);
    EXPECT_EQ(field.particleCount(), 0u) << "the puffs die out after the effect stops";

    fx.play();
    frames(10);
    EXPECT_GT(field.particleCount(), 0u);
    // The object owns the effect, so neither o nor fx may be used after this.
    destroy(&o);
    frames(2);
    EXPECT_EQ(field.particleCount(), 0u) << "a removed effect takes its particles";
}

TEST_F(WorldRenderTest, AGlowingHighlightHaloesItsObjectOnlyWhileEnabled) {
    VisualShape& box = square("Target", {0, 0, 0}, {0, 0, 1, 1});
    auto& glow = box.gameObject().addComponent<Highlight>();
    glow.color = {1, 1, 0, 1};
    glow.width = 0.2f;
    glow.setEnabled(false);
    draw();
    // The box ends at x = 1 and the glow adds 0.2, so 1.15 lies outside the box but within the
    // halo.
    EXPECT_EQ(at(1.15f, 0), 0u);
    glow.setEnabled(true);
    draw();
    const uint32_t halo = at(1.15f, 0);
    EXPECT_GT(red(halo), 40);
    EXPECT_GT(green(halo), 40);
    EXPECT_LT(blue(halo), 10) << "the glow's yellow around the blue box";
    EXPECT_EQ(at(0, 0), kBlue) << "the box itself draws over its glow";
}

TEST_F(WorldRenderTest, EffectKindsPickTheirLooks) {
    struct Case {
        const char* kind;
        VisualParticles::Style style;
    };
    // Kinds are free text: a longer name such as "Exhaust flame" still finds its style, and an
    // empty one falls back to smoke.
    const Case cases[] = {{"smoke", VisualParticles::Style::Smoke},       {"Black smoke", VisualParticles::Style::Smoke},
                          {"fire", VisualParticles::Style::Fire},         {"Exhaust flame", VisualParticles::Style::Fire},
                          {"confetti", VisualParticles::Style::Confetti}, {"sparkle", VisualParticles::Style::Sparkle},
                          {"", VisualParticles::Style::Smoke}};
    for (const Case& c : cases) EXPECT_EQ(VisualParticles::forKind(c.kind).style, c.style) << c.kind;
    // A word in the name can also change the colour: black smoke starts dark, plain smoke nearly
    // white, with the style the same.
    EXPECT_LT(VisualParticles::forKind("broken black smoke").startColor.r, 0.3f);
    EXPECT_GT(VisualParticles::forKind("smoke").startColor.r, 0.8f);
}

TEST_F(WorldRenderTest, AnEmoteShowsABubbleUntilClosed) {
    GameObject& o = scene().createObject("Base");
    o.transform().localPosition = {-1, -2, 0};
    auto& emote = o.addComponent<EmotePopup>();
    // Counts pure white pixels. The scene has none without a bubble, so the number measures the
    // bubble alone.
    auto whitePixels = [&] {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += target->pixel(x, y) == 0xFFFFFF;
        return n;
    };
    draw();
    EXPECT_EQ(whitePixels(), 0);
    for (const char* name : {"sad", "pout", "sadblink"}) {
        // Each emote replaces the one before it without a closeEmote() in between.
        emote.showEmote(name);
        frames(10);
        draw();
        EXPECT_GT(whitePixels(), 200) << name;
    }
    emote.closeEmote();
    // No frame runs after closeEmote(), so the bubble has to vanish at once rather than fade.
    draw();
    EXPECT_EQ(whitePixels(), 0);
}

}  // namespace
