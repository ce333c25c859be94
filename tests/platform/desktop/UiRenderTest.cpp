/*
 * Draws small UI scenes offscreen and checks them by reading single pixels or counting bright
 * ones. Positions are in canvas units from the centre with y up, and five units make one pixel, so
 * each probe point is worked out from the size and position of what was placed. Changing a
 * component has no effect on the picture until draw() runs again, so the tests follow a pattern of
 * change, draw and probe. The backdrop is plain black, which lets an exact 0 mean that nothing was
 * drawn there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "RenderFixture.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/VisualMask.hpp"
#include "platform/sdk/CollectEffect.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"

namespace {

class UiRenderTest : public RenderFixture {
protected:
    UiRenderTest() {
        canvas = &scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    // Adds a coloured sprite centred on a point given relative to its parent, which is the canvas
    // when none is passed. The returned reference lets a test change the sprite between draws.
    Sprite& sprite(const std::string& name, Vec2 at, Vec2 size, Color color, GameObject* parent = nullptr) {
        GameObject& o = scene().createObject(name, parent ? parent : canvas);
        o.transform().localPosition = {at.x, at.y, 0};
        auto& s = o.addComponent<Sprite>();
        s.size = size;
        s.color = color;
        return s;
    }

    // Counts bright samples in a box. The step of 5 units is one pixel, so a 500 x 100 box gives
    // 100 x 20 = 2000 samples. A sample counts when its three channels add up to more than 200 of
    // 765.
    int litPixelsIn(Vec2 centre, Vec2 size) const {
        int n = 0;
        for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; y += 5)
            for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; x += 5) n += brightness(atCanvas(x, y)) > 200;
        return n;
    }

    GameObject* canvas = nullptr;
};

TEST_F(UiRenderTest, SpritesFillFromTheirSide) {
    struct Case {
        Sprite::FillMethod method;
        Vec2 filledPoint, emptyPoint;
    };
    // Half of a 400 x 200 bar is filled. Horizontally that is x from -200 to 0, so -150 is red and
    // 150 is black; vertically it is the lower half, so -60 is red and 60 is black.
    const Case cases[] = {
        {Sprite::FillMethod::Horizontal, {-150, 0}, {150, 0}},
        {Sprite::FillMethod::Vertical, {0, -60}, {0, 60}},
        {Sprite::FillMethod::Radial, {100, 40}, {-100, 40}},  // clockwise from the top: the right half
    };
    Sprite& bar = sprite("Bar", {0, 0}, {400, 200}, {1, 0, 0, 1});
    bar.fillAmount = 0.5f;
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        draw();
        EXPECT_GT(red(atCanvas(c.filledPoint.x, c.filledPoint.y)), 200) << static_cast<int>(c.method);
        EXPECT_EQ(atCanvas(c.emptyPoint.x, c.emptyPoint.y), 0u) << static_cast<int>(c.method);
    }
    bar.fillAmount = 0;
    draw();
    EXPECT_EQ(atCanvas(-150, 0), 0u);
}

TEST_F(UiRenderTest, ButtonsLightUnderThePointerSinkWhenPressedAndGreyWhenDisabled) {
    Sprite& face = sprite("launchButton", {0, 0}, {460, 190}, {0.2f, 0.5f, 0.9f, 1});
    face.shape = Sprite::Shape::RoundedRect;
    face.cornerRadius = 30;
    auto& button = face.gameObject().addComponent<Button>();
    button.size = face.size;
    // Draws with the flags as they now stand and returns one pixel of the face, always the same
    // one so the states can be compared.
    auto probe = [&] {
        draw();
        return atCanvas(0, -40);  // the lower half: below the gloss
    };
    const uint32_t idle = probe();
    button.hovered = true;
    const uint32_t hover = probe();
    // The pointer is still over the button here, so the pressed look has to win over the hover
    // light.
    button.pressed = true;
    const uint32_t pressed = probe();
    button.hovered = button.pressed = false;
    button.interactable = false;
    const uint32_t disabled = probe();
    EXPECT_GT(brightness(hover), brightness(idle));
    EXPECT_LT(brightness(pressed), brightness(idle));
    // Grey means that red and blue lie close together. The plain colour has about 51 and 229, a
    // gap near 178, so the disabled face must come in under about 89.
    EXPECT_LT(std::abs(red(disabled) - blue(disabled)), std::abs(red(idle) - blue(idle)) / 2) << "greyed";
    // The raised edge shows under an idle face.
    button.interactable = true;
    draw();
    // The face ends at y = -95, so this point lies two units below it.
    const uint32_t edge = atCanvas(0, -97);
    EXPECT_GT(blue(edge), 60);
    EXPECT_LT(brightness(edge), brightness(idle));
}

// Faces that stay as they are come from kept textures from their second frame
// on, and look as they do drawn directly (within rounding of their edges).
TEST_F(UiRenderTest, StillFacesAreCopiedFromKeptLooksThatMatchThemDrawnDirectly) {
    // The odd fractions put the faces between whole pixels: -151.3 units are 30.26 pixels left of
    // the centre. A kept texture must reproduce that placement too.
    Sprite& raised = sprite("raised", {-151.3f, 300.6f}, {460, 190}, {0.2f, 0.5f, 0.9f, 1});
    raised.shape = Sprite::Shape::RoundedRect;
    raised.cornerRadius = 30;
    raised.gameObject().addComponent<Button>().size = raised.size;
    Sprite& round = sprite("round", {250.4f, 280.2f}, {160, 160}, {0.9f, 0.3f, 0.2f, 1});
    round.shape = Sprite::Shape::Circle;
    round.gameObject().addComponent<Button>().size = round.size;
    Sprite& panel = sprite("panel", {0.7f, -300.1f}, {800, 400}, {0.1f, 0.8f, 0.4f, 0.55f});
    panel.shape = Sprite::Shape::RoundedRect;
    panel.cornerRadius = 40;

    draw();
    // Kept row by row, so pixel (x, y) is found at y * kWidth + x when the frames are compared.
    std::vector<uint32_t> direct;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) direct.push_back(target->pixel(x, y));
    ASSERT_EQ(renderer->ui().looksMade(), 0) << "a first frame draws every face itself";

    draw();
    draw();
    // Three faces give three looks even after two more draws, so none is made twice.
    EXPECT_EQ(renderer->ui().looksMade(), 3);
    EXPECT_EQ(renderer->ui().lookHits(), 3);
    int off = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t a = direct[static_cast<size_t>(y * kWidth + x)], b = target->pixel(x, y);
            // A pixel counts once when one or more of its channels differ by more than 6 of 255.
            off += std::abs(red(a) - red(b)) > 6 || std::abs(green(a) - green(b)) > 6 || std::abs(blue(a) - blue(b)) > 6;
        }
    }
    EXPECT_EQ(off, 0) << "pixels that differ from the faces drawn directly";
}

TEST_F(UiRenderTest, AFaceThatChangesEveryFrameIsDrawnDirectlyAndKeepsNoTextures) {
    Sprite& bar = sprite("growing", {0, 0}, {100, 100}, {0.9f, 0.9f, 0.2f, 1});
    bar.shape = Sprite::Shape::RoundedRect;
    bar.cornerRadius = 20;
    for (int i = 0; i < 10; ++i) {
        // The right edge lies at 50 + 15 * i and the probe at 40 + 15 * i. That is 10 units inside
        // this frame's edge but 5 beyond the last one's, so a picture left from the frame before
        // would fail.
        bar.size = {100.0f + 30.0f * static_cast<float>(i), 100};
        draw();
        EXPECT_GT(red(atCanvas(40.0f + 15.0f * static_cast<float>(i), 0)), 200) << "frame " << i;
    }
    EXPECT_EQ(renderer->ui().looksMade(), 0);
}

// The ring sits just outside the focused button, in the ring colour, and goes with the focus.
TEST_F(UiRenderTest, TheFocusedButtonAloneHasARingRoundIt) {
    Sprite& a = sprite("a", {-250, 0}, {300, 150}, {0.1f, 0.3f, 0.8f, 1});
    Sprite& b = sprite("b", {250, 0}, {300, 150}, {0.1f, 0.3f, 0.8f, 1});
    for (Sprite* s : {&a, &b}) s->gameObject().addComponent<Button>().size = s->size;
    // Just above the top edge of each button, where the ring's bright band is.
    auto ringAt = [&](float x) {
        // The buttons reach up to y = 75, so y = 95 is 20 units, or 4 pixels, above the edge.
        const uint32_t c = atCanvas(x, 75 + 20);
        return red(c) > 180 && green(c) > 150 && blue(c) < 140;  // yellow
    };
    draw();
    EXPECT_FALSE(ringAt(-250));
    EXPECT_FALSE(ringAt(250));
    renderer->setFocus(b.gameObject().getComponent<Button>());
    draw();
    EXPECT_FALSE(ringAt(-250));
    EXPECT_TRUE(ringAt(250));
    // Focus moves straight from b to a without being cleared, and b must lose its ring by that
    // alone.
    renderer->setFocus(a.gameObject().getComponent<Button>());
    draw();
    EXPECT_TRUE(ringAt(-250));
    EXPECT_FALSE(ringAt(250));
    // The button's own face is not painted over.
    EXPECT_GT(blue(atCanvas(-250, 0)), 150);
}

TEST_F(UiRenderTest, LabelsDrawTheirTextAlignedInTheirBox) {
    GameObject& o = scene().createObject("creditLabel", canvas);
    auto& label = o.addComponent<Label>();
    label.size = {900, 120};
    label.fontSize = 90;
    label.text = "$1,000";
    draw();
    EXPECT_GT(litPixelsIn({0, 0}, {500, 100}), 20) << "centred by default";
    // The label's box runs from -450 to 450. This area covers -425 to -275, inside the box but
    // left of the centred text.
    EXPECT_EQ(litPixelsIn({-350, 0}, {150, 100}), 0);
    label.align = Label::Align::Left;
    draw();
    EXPECT_GT(litPixelsIn({-350, 0}, {150, 100}), 10);
    // The mirror area, 275 to 425, must stay dark now that the text starts at the left edge.
    EXPECT_EQ(litPixelsIn({350, 0}, {150, 100}), 0);
    label.text = "";
    draw();
    EXPECT_EQ(litPixelsIn({0, 0}, {900, 120}), 0);
}

TEST_F(UiRenderTest, TextTooWideForItsBoxShrinksToFit) {
    GameObject& o = scene().createObject("Label", canvas);
    auto& label = o.addComponent<Label>();
    label.size = {300, 100};
    label.fontSize = 80;
    label.text = "A VERY LONG CAPTION";
    draw();
    // The box ends at -150 and 150. The areas checked on either side begin 100 units further out,
    // where the text at its full size of 80 would reach.
    EXPECT_EQ(litPixelsIn({-300, 0}, {100, 100}), 0) << "nothing spills left of the box";
    EXPECT_EQ(litPixelsIn({300, 0}, {100, 100}), 0);
    EXPECT_GT(litPixelsIn({0, 0}, {300, 100}), 10);
}

TEST_F(UiRenderTest, APanelScaledToNothingDrawsNothingAndGrowsWithItsScale) {
    GameObject& panel = scene().createObject("Panel", canvas);
    sprite("Back", {0, 0}, {800, 800}, {1, 1, 1, 1}, &panel);
    panel.transform().localScale = {0, 0, 1};
    draw();
    EXPECT_EQ(litPixelsIn({0, 0}, {800, 800}), 0);
    // The panel's scale carries over to its child: 800 units shrink to 400, so the edges lie at
    // 200. The point at 150 is inside and the one at 300 outside.
    panel.transform().localScale = {0.5f, 0.5f, 1};
    draw();
    EXPECT_GT(brightness(atCanvas(150, 150)), 700);
    EXPECT_EQ(atCanvas(300, 300), 0u);
}

TEST_F(UiRenderTest, AMaskHidesThePartOfItsChildrenOutsideIt) {
    // A bar: the track masks the fill that slides in from the left.
    Sprite& track = sprite("Track", {0, 0}, {400, 100}, {0, 0, 1, 1});
    track.gameObject().addComponent<VisualMask>();
    // Centred at -200 and 400 wide, the fill spans -400 to 0, while the track spans -200 to 200.
    // Only -200 to 0 may show through the mask.
    Sprite& fill = sprite("TrackFill", {-200, 0}, {400, 100}, {1, 0, 0, 1}, &track.gameObject());
    draw();
    EXPECT_EQ(atCanvas(-100, 0), 0xFF0000u) << "the part inside the track";
    EXPECT_EQ(atCanvas(100, 0), 0x0000FFu) << "the track shows where the fill has not come";
    EXPECT_EQ(atCanvas(-300, 0), 0u) << "the part left of the track is hidden";
    // Without the mask the same fill shows at -300 too, which proves that the mask was what hid
    // it.
    track.gameObject().getComponent<VisualMask>()->setEnabled(false);
    draw();
    EXPECT_EQ(atCanvas(-300, 0), 0xFF0000u);
    (void)fill;
}

TEST_F(UiRenderTest, NamedPicturesDrawAsIconsAndOthersAsTheirShape) {
    Sprite& icon = sprite("CashIcon", {-200, 0}, {200, 200}, {1, 1, 1, 1});
    icon.image = "icon_cash";
    Sprite& plain = sprite("Unknown", {200, 0}, {200, 200}, {1, 0, 0, 1});
    // A name with no picture behind it falls back to the sprite's shape in its own colour.
    plain.image = "no such picture";
    draw();
    // The sprite's white has equal red and green, so the surplus of green must come from the
    // picture itself.
    EXPECT_GT(green(atCanvas(-200, -40)), red(atCanvas(-200, -40))) << "a green banknote";
    EXPECT_EQ(atCanvas(200, 0), 0xFF0000u);
}

TEST_F(UiRenderTest, TheUiStaysInsideTheCanvasArea) {
    // Wider than the canvas: letterboxed left and right.
    OffscreenTarget wide(768, 384);
    SceneRenderer wideRenderer(wide.renderer());
    sprite("OverTheEdge", {500, 0}, {300, 300}, {1, 1, 1, 1});  // reaches past the canvas edge at x = 540
    wideRenderer.render(scene());
    SDL_RenderFlush(wide.renderer());
    // Canvas scale 0.2: the canvas spans pixels 276..492; the sprite would reach 514.
    EXPECT_GT(brightness(wide.pixel(480, 192)), 700);
    // Pixel 500 is (500 - 384) / 0.2 = 580 units from the centre: within the sprite, which ends at
    // 650, but past the canvas edge at 540.
    EXPECT_EQ(wide.pixel(500, 192), 0u);
}

TEST_F(UiRenderTest, CollectIconsFlyOverTheScreensFromStartToEnd) {
    // A panel the icons must show over.
    sprite("Panel", {0, 0}, {1080, 1920}, {0, 0, 0.3f, 1});
    auto& effect = scene().createObject("Icons", canvas).addComponent<CollectEffect>();
    const Vec2 from{-300, -600}, to{300, 600};
    // True when an icon-sized square around the point has a bright sample, or the point itself is
    // bright. The panel's blue alone adds up to about 76, well under both limits.
    auto lit = [&](Vec2 p) { return litPixelsIn(p, {effect.iconSize, effect.iconSize}) > 0 || brightness(atCanvas(p.x, p.y)) > 300; };
    draw();
    EXPECT_FALSE(lit(from));

    int landed = 0;
    // The callback runs once for each icon that lands, so the count ends at 3. It holds landed by
    // reference, which is why landed is declared outside the call.
    effect.play(CollectEffect::CollectionType::Cash, 3, from, to, [&landed] { ++landed; });
    frames(1);
    draw();
    EXPECT_TRUE(lit(effect.icons().front().position())) << "the first icon is on its way";
    frames(12);
    draw();
    // Copied while the icon is still flying, because the spot is checked again after the icons
    // have landed.
    const Vec2 mid = effect.icons().front().position();
    EXPECT_GT(mid.x, from.x + 100);
    EXPECT_TRUE(lit(mid));
    EXPECT_FALSE(lit(from + Vec2{0, -200})) << "only along the flight";

    // At 1/30 second a frame this brings the flight to 53 frames, about 1.8 seconds, by which time
    // all three icons must have landed.
    frames(40);
    EXPECT_EQ(landed, 3);
    draw();
    EXPECT_FALSE(lit(to)) << "landed icons are gone";
    EXPECT_FALSE(lit(mid));
}

}  // namespace
