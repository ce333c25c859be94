/*
 * Feeds hand-built SDL events to DesktopInput::handle() and checks what they do to a small scene:
 * presses, taps, keyboard focus, hovering, scrolling and touches in the world. Tests name points
 * on the canvas, whose origin is its middle and whose y goes up; windowPoint() turns them into
 * window pixels, and handle() has to find the way back to the button. Button callbacks and the
 * handlers given to DesktopInput just count or record, and the tests compare the results. Most
 * events go straight to handle(); the controller test pumps them from SDL's own queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/DesktopInput.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Touchable.hpp"
#include "platform/engine/Camera.hpp"

namespace {

// A 540 x 960 window (half the canvas) over a canvas with a few buttons.
class DesktopInputTest : public ::testing::Test {
protected:
    DesktopInputTest() {
        Log::setEchoToStderr(false);
        // Created first, since makeButton() puts its buttons under it.
        canvas = &scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
        launch = &makeButton("launchButton", {0, -700}, {460, 190}, launchPresses);
        upgrade = &makeButton("upgradeButton", {-370, -700}, {220, 170}, upgradePresses);
        input.setWindowSize({540, 960});
    }
    ~DesktopInputTest() override { Log::setEchoToStderr(true); }

    Scene& scene() { return engine.scenes().activeScene(); }

    // The callback keeps a reference to presses, so the counter must live as long as the button
    // can be pressed. A new button lies over those made before it.
    Button& makeButton(const std::string& name, Vec2 at, Vec2 size, int& presses) {
        GameObject& o = scene().createObject(name, canvas);
        o.transform().localPosition = {at.x, at.y, 0};
        auto& b = o.addComponent<Button>();
        b.size = size;
        b.onClick = [&presses] { ++presses; };
        return b;
    }

    // Window point of a canvas point for the 540 x 960 window.
    static SDL_Point windowPoint(Vec2 canvas) {
        // The window's middle is (270, 480) and y is turned over: canvas (0, -700) gives x 270 and
        // y 480 + 350 = 830. The cast drops half pixels, so a point with an odd coordinate comes
        // back one unit off.
        return {static_cast<int>(270 + canvas.x / 2), static_cast<int>(480 - canvas.y / 2)};
    }

    void mouse(Uint32 type, Vec2 canvasPoint, Uint32 timeMs) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        const SDL_Point p = windowPoint(canvasPoint);
        e.button.x = p.x;
        e.button.y = p.y;
        e.button.timestamp = timeMs;
        input.handle(e, scene());
    }
    void click(Vec2 canvasPoint, Uint32 timeMs = 1000) {
        mouse(SDL_MOUSEBUTTONDOWN, canvasPoint, timeMs);
        mouse(SDL_MOUSEBUTTONUP, canvasPoint, timeMs + 40);
    }
    // With two arguments the second is the repeat flag, not a modifier; modifiers need the
    // overload with three.
    void key(SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        input.handle(e, scene());
    }
    void key(SDL_Keycode sym, Uint16 mod, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        input.handle(e, scene());
    }
    void pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        input.handle(e, scene());
    }
    // SDL axis values are signed 16-bit numbers, from -32768 to 32767, so 30000 is nearly a full
    // lean.
    void axis(SDL_GameControllerAxis which, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(which);
        e.caxis.value = static_cast<Sint16>(value);
        input.handle(e, scene());
    }
    std::string focusedName() {
        const Button* b = input.keyboardFocus().focused(scene());
        return b == nullptr ? "none" : b->gameObject().name();
    }
    void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        input.handle(e, scene());
    }

    Engine engine;
    GameObject* canvas = nullptr;
    int launchPresses = 0, upgradePresses = 0, fullscreenToggles = 0, quits = 0, consoleKeys = 0;
    std::vector<bool> focusCalls;
    // The handlers are, in order, full screen, quit, window focus and console key. They write to
    // the members above, which are therefore declared first.
    DesktopInput input{{[this] { ++fullscreenToggles; }, [this] { ++quits; },
                        [this](bool has) { focusCalls.push_back(has); }, [this] { ++consoleKeys; }}};
    Button* launch = nullptr;
    Button* upgrade = nullptr;
};

TEST_F(DesktopInputTest, ClickPressesTheButtonUnderItAndNothingElse) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int launches, upgrades;
    };
    // The launch button covers x -230 to 230 and y -795 to -605, so (220, -610) lies 10 and 5
    // units inside its corner. The last two cases show that press and release must be on the same
    // button.
    const Case cases[] = {
        {"on the launch button", {0, -700}, {0, -700}, 1, 0},
        {"near its edge", {220, -610}, {220, -610}, 1, 0},
        {"on the upgrade button", {-370, -700}, {-370, -700}, 0, 1},
        {"on empty space", {0, 300}, {0, 300}, 0, 0},
        {"down on one button, up on another", {0, -700}, {-370, -700}, 0, 0},
        {"down on a button, up on empty space", {0, -700}, {0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launchPresses = upgradePresses = 0;
        mouse(SDL_MOUSEBUTTONDOWN, c.down, 1000);
        mouse(SDL_MOUSEBUTTONUP, c.up, 1050);
        EXPECT_EQ(launchPresses, c.launches);
        EXPECT_EQ(upgradePresses, c.upgrades);
    }
}

TEST_F(DesktopInputTest, ClickGoesToTheTopmostButtonOnly) {
    int coverPresses = 0;
    makeButton("tapDetector", {0, 0}, Canvas::referenceSize(), coverPresses);  // created last: on top
    click({0, -700});
    EXPECT_EQ(coverPresses, 1);
    EXPECT_EQ(launchPresses, 0);
}

TEST_F(DesktopInputTest, ClicksOnInactiveOrDisabledButtonsPressNothing) {
    // Two separate ways to be out of reach: an inactive object, and an active one whose button is
    // not interactable.
    launch->gameObject().setActive(false);
    click({0, -700});
    upgrade->interactable = false;
    click({-370, -700});
    EXPECT_EQ(launchPresses, 0);
    EXPECT_EQ(upgradePresses, 0);
}

TEST_F(DesktopInputTest, TheSameCanvasPointInAnyWindowSize) {
    input.setWindowSize({1080, 1920});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 540;
    // At this size a canvas unit is one pixel, so 700 below the middle is canvas (0, -700), on the
    // launch button.
    e.button.y = 960 + 700;
    input.handle(e, scene());
    e.type = SDL_MOUSEBUTTONUP;
    input.handle(e, scene());
    EXPECT_EQ(launchPresses, 1);
    // A wide window letterboxes: the canvas sits in the middle.
    input.setWindowSize({1920, 960});
    // The height sets the scale, 960 / 1920 = 0.5, so the canvas is 540 pixels wide with 690 left
    // over on each side. From the middle of the window, 350 pixels down are again 700 units.
    e.button.x = 960;
    e.button.y = 480 + 350;
    e.type = SDL_MOUSEBUTTONDOWN;
    input.handle(e, scene());
    e.type = SDL_MOUSEBUTTONUP;
    input.handle(e, scene());
    EXPECT_EQ(launchPresses, 2);
}

TEST_F(DesktopInputTest, EveryClickIsATapAndQuickPairsAreDoubleTaps) {
    struct Case {
        const char* what;
        std::vector<Uint32> times;  // click times, ms
        std::vector<bool> doubles;  // whether each tap is a double tap
    };
    // The limit is exclusive: 499 ms makes a pair and 500 ms does not. A double tap uses up both
    // of its taps, so with clicks at 1000, 1200 and 1400 the third starts a new pair although it
    // comes 200 ms after the second.
    const Case cases[] = {
        {"two clicks 300 ms apart", {1000, 1300}, {false, true}},
        {"499 ms apart", {1000, 1499}, {false, true}},
        {"exactly 500 ms apart", {1000, 1500}, {false, false}},
        {"a slow pair, then a quick third", {1000, 1800, 2000}, {false, false, true}},
        {"three quick clicks: one pair, then a new first", {1000, 1200, 1400}, {false, true, false}},
        {"four quick clicks: two pairs", {1000, 1200, 1400, 1600}, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so the last tap of one can't pair with the first tap of the
        // next.
        DesktopInput fresh({});
        fresh.setWindowSize({540, 960});
        for (size_t i = 0; i < c.times.size(); ++i) {
            SDL_Event e{};
            e.button.button = SDL_BUTTON_LEFT;
            // This is canvas (0, 760), where there is no button: a click counts as a tap even when
            // it presses nothing.
            e.button.x = 270;
            e.button.y = 100;
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.timestamp = c.times[i] - 30;
            fresh.handle(e, scene());
            e.type = SDL_MOUSEBUTTONUP;
            e.button.timestamp = c.times[i];
            fresh.handle(e, scene());
            ASSERT_TRUE(fresh.lastTap().has_value());
            EXPECT_EQ(fresh.lastTap()->doubleTap, c.doubles[i]) << "tap " << i;
        }
        EXPECT_EQ(fresh.tapCount(), static_cast<int>(c.times.size()));
    }
}

TEST_F(DesktopInputTest, DoubleClickOnTheTapDetectorPressesItTwice) {
    int taps = 0;
    makeButton("tapDetector", {0, 0}, Canvas::referenceSize(), taps);
    click({0, 200}, 1000);
    // 250 ms after the first, so it is a double tap; it still presses the button like a single
    // one.
    click({0, 200}, 1250);
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(input.lastTap()->doubleTap);
    EXPECT_TRUE(input.lastTap()->pressedButton);
}

TEST_F(DesktopInputTest, SpacePressesTheLaunchButtonOnlyWhenItCanBePressed) {
    key(SDLK_SPACE);
    EXPECT_EQ(launchPresses, 1);
    key(SDLK_SPACE, 1);  // key repeat is not a new press
    EXPECT_EQ(launchPresses, 1);

    // Each obstacle is taken away before the next is tried, so a failure points to one cause:
    // inactive, not interactable or covered.
    launch->gameObject().setActive(false);
    key(SDLK_SPACE);
    EXPECT_EQ(launchPresses, 1);
    launch->gameObject().setActive(true);

    launch->interactable = false;
    key(SDLK_SPACE);
    EXPECT_EQ(launchPresses, 1);
    launch->interactable = true;

    int coverPresses = 0;
    // Its name is not a launch name, so Space doesn't press the panel either; what counts is that
    // it lies over the launch button.
    Button& cover = makeButton("TutorialPanel", {0, 0}, Canvas::referenceSize(), coverPresses);
    key(SDLK_SPACE);
    EXPECT_EQ(launchPresses, 1) << "a panel over the launch button keeps Space from pressing it";
    EXPECT_EQ(coverPresses, 0);
    cover.gameObject().setActive(false);
    key(SDLK_SPACE);
    EXPECT_EQ(launchPresses, 2);
    EXPECT_EQ(upgradePresses, 0);
}

TEST_F(DesktopInputTest, EscapePressesTheTopmostVisibleCloseOrBackButton) {
    int closeUnder = 0, closeTop = 0, backPresses = 0;
    Button& under = makeButton("closeButton", {300, 500}, {120, 120}, closeUnder);
    // The two buttons don't overlap: topmost here means drawn later, so this one wins because it
    // was made last. Once it is hidden, the next Escape reaches closeButton.
    Button& top = makeButton("btn_close", {-300, 500}, {120, 120}, closeTop);
    key(SDLK_ESCAPE);
    EXPECT_EQ(closeTop, 1);
    EXPECT_EQ(closeUnder, 0);
    top.gameObject().setActive(false);
    key(SDLK_ESCAPE);
    EXPECT_EQ(closeUnder, 1);
    under.gameObject().setActive(false);
    makeButton("BackButton", {0, 500}, {120, 120}, backPresses);
    key(SDLK_ESCAPE);
    EXPECT_EQ(backPresses, 1);
    EXPECT_EQ(launchPresses + upgradePresses, 0);
}

TEST_F(DesktopInputTest, EscapeKnowsBackButtonsByTheirCaptionOrPicture) {
    int captioned = 0, pictured = 0;
    // Neither showInGameUI nor dismiss is a close or back name, so these buttons have to be known
    // by the text of a child label or by the name of their picture.
    Button& back = makeButton("showInGameUI", {0, 500}, {300, 120}, captioned);
    GameObject& caption = scene().createObject("Caption", &back.gameObject());
    caption.addComponent<Label>().text = "BACK";
    key(SDLK_ESCAPE);
    EXPECT_EQ(captioned, 1);
    // Hidden so that the next Escape can be answered by the picture alone.
    back.gameObject().setActive(false);
    Button& cross = makeButton("dismiss", {400, 800}, {100, 100}, pictured);
    cross.gameObject().addComponent<Sprite>().image = "icon_close";
    key(SDLK_ESCAPE);
    EXPECT_EQ(pictured, 1);
    cross.gameObject().setActive(false);
    key(SDLK_ESCAPE);  // nothing left to close: the other buttons stay alone
    EXPECT_EQ(launchPresses + upgradePresses, 0);
}

TEST_F(DesktopInputTest, ButtonNamesForTheKeys) {
    struct Case {
        const char* name;
        bool launch, closeOrBack;
    };
    // A capital or small first letter makes no difference, but word borders do: back is a word of
    // its own in backToGround and just part of one in Background and playbackButton.
    // launchButtonMovement shows that beginning with a launch name is not enough.
    const Case cases[] = {
        {"launchButton", true, false},   {"LaunchButton", true, false},  {"launch_btn", true, false},
        {"Launch", true, false},         {"launchButtonMovement", false, false},
        {"closeButton", false, true},    {"CloseBtn", false, true},      {"btn_close", false, true},
        {"BackButton", false, true},     {"backToGround", false, true},  {"Background", false, false},
        {"playbackButton", false, false}, {"upgradeButton", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopInput::isLaunchButtonName(c.name), c.launch) << c.name;
        EXPECT_EQ(DesktopInput::isCloseOrBackName(c.name), c.closeOrBack) << c.name;
    }
}

// The window's keys reach the same commands the driver's `key NAME` takes.
TEST_F(DesktopInputTest, KeysAndControllerButtonsHaveTheDriversNames) {
    auto name = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Keysym k{};
        k.sym = sym;
        k.mod = mod;
        return DesktopInput::keyName(k);
    };
    // Shift gives Tab a name of its own, since it turns the direction round, but leaves a letter's
    // name as it is. The keypad's Enter shares the name of a common command, so both can be
    // handled alike.
    EXPECT_EQ(name(SDLK_TAB), "Tab");
    EXPECT_EQ(name(SDLK_TAB, KMOD_LSHIFT), "Shift+Tab");
    EXPECT_EQ(name(SDLK_KP_ENTER), "Enter");
    EXPECT_EQ(name(SDLK_u), "U");
    EXPECT_EQ(name(SDLK_u, KMOD_LSHIFT), "U");
    EXPECT_EQ(name(SDLK_s, KMOD_LCTRL), "") << "Ctrl+S is not the store key";
    EXPECT_EQ(name(SDLK_F1), "");
    EXPECT_EQ(DesktopInput::padButtonName(SDL_CONTROLLER_BUTTON_A), "PadA");
    EXPECT_EQ(DesktopInput::padButtonName(SDL_CONTROLLER_BUTTON_B), "PadB");
    EXPECT_EQ(DesktopInput::padButtonName(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "PadLeft");
    EXPECT_EQ(DesktopInput::padButtonName(SDL_CONTROLLER_BUTTON_START), "");
}

TEST_F(DesktopInputTest, DirectKeysPressTheirButtonAndHeldArrowsKeepMoving) {
    key(SDLK_u);
    EXPECT_EQ(upgradePresses, 1);
    key(SDLK_u, KMOD_NONE, 1);  // held: not pressed again
    EXPECT_EQ(upgradePresses, 1);
    // The test leaves open which button gets the first focus; it asks only that the repeat moves
    // off it.
    key(SDLK_RIGHT);
    const std::string first = focusedName();
    key(SDLK_RIGHT, KMOD_NONE, 1);
    EXPECT_NE(focusedName(), first) << "a held arrow moves on";
}

TEST_F(DesktopInputTest, TheControllerMovesWithTheStickOnceEachLeanAndPressesWithA) {
    // With nothing focused, the first move may land on either button. If it lands on launch, a
    // second move to the left follows, so the stick part starts from upgrade.
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_NE(focusedName(), "none");
    // Upgrade is left of launch: lean right to reach launch, once per lean.
    if (focusedName() == "launchButton") pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_EQ(focusedName(), "upgradeButton");
    // A lean counts once, and the stick must fall back past the release point before it counts
    // again. 15000 is not far enough back, so the second 30000 belongs to the same lean; 0 ends
    // it, and -30000 is a new move to the left.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(focusedName(), "launchButton");
    axis(SDL_CONTROLLER_AXIS_LEFTX, 31000);  // still leaning: no second move
    axis(SDL_CONTROLLER_AXIS_LEFTX, 15000);  // back a little, not past the release point
    axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(focusedName(), "launchButton");
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(focusedName(), "upgradeButton");
    // A presses the button that has the focus, here upgrade, and not the launch button.
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(upgradePresses, 1);
    EXPECT_EQ(launchPresses, 0);
    int closePresses = 0;
    makeButton("closeButton", {400, 800}, {100, 100}, closePresses);
    // B works like Escape: it presses the close button without the focus having been moved there.
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(closePresses, 1);
}

// A controller plugged in while the game runs is opened, and closed again when it goes.
TEST_F(DesktopInputTest, ControllersArePluggedInAndOutWhileTheGameRuns) {
    // SDL can hold back controller input while the program has no keyboard focus, and this hint
    // allows it. It is set before the subsystem starts, so it holds from the first event.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) input.handle(e, scene());
    };
    // Takes in controllers already attached to the machine, which is why later counts are compared
    // with this one and not with zero.
    pump();
    const int before = input.controllerCount();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    EXPECT_EQ(input.controllerCount(), before + 1);
    // Its A button presses like the keyboard's Space: the launch button.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    // This sets the state of the virtual button; SDL_JoystickUpdate() turns it into events, and
    // pump() carries those to the input.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    pump();
    EXPECT_EQ(launchPresses, 1);
    // Closes the handle the test opened for itself. The input learns of the removal from the event
    // that the detach puts in the queue.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(input.controllerCount(), before);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
}

TEST_F(DesktopInputTest, FocusChangesGoToTheGameOnceEach) {
    window(SDL_WINDOWEVENT_FOCUS_GAINED);  // the window opening: not a return
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Four events make two calls: the first gain has no loss before it, and the second loss in a
    // row changes nothing.
    EXPECT_EQ(focusCalls, (std::vector<bool>{false, true}));
}

TEST_F(DesktopInputTest, CloseAndFullScreenGoToTheirHandlers) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handle(quit, scene());
    key(SDLK_F11);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(fullscreenToggles, 1);
}

TEST_F(DesktopInputTest, ThePointerLightsAndSinksTheButtonUnderIt) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    const SDL_Point p = windowPoint({0, -700});
    move.motion.x = p.x;
    move.motion.y = p.y;
    input.handle(move, scene());
    // Hovering follows pointer motion, while pressed lasts from button down to button up, so
    // moving onto a button lights it without sinking it.
    EXPECT_TRUE(launch->hovered);
    EXPECT_FALSE(launch->pressed);
    EXPECT_FALSE(upgrade->hovered);
    mouse(SDL_MOUSEBUTTONDOWN, {0, -700}, 10);
    EXPECT_TRUE(launch->pressed);
    mouse(SDL_MOUSEBUTTONUP, {0, -700}, 60);
    EXPECT_FALSE(launch->pressed);
    // Once the pointer is outside, no further motion may arrive, so this event has to put the
    // light out.
    window(SDL_WINDOWEVENT_LEAVE);
    EXPECT_FALSE(launch->hovered);
}

// Counts the touches that reach it, so a test can see a click arrive in the world.
struct TouchCounter : Touchable {
    int touches = 0;
    void touched() override { ++touches; }
};

TEST_F(DesktopInputTest, AClickOnNoButtonTouchesTheWorldObjectUnderIt) {
    GameObject& cam = scene().createObject("MainCamera");
    cam.transform().localPosition = {0, 0, -10};
    cam.addComponent<Camera>().isMain = true;  // 5 units half height: 192 canvas units a unit
    GameObject& saucer = scene().createObject("UFO");
    saucer.transform().localPosition = {1, 2, 0};
    auto& t = saucer.addComponent<TouchCounter>();
    engine.step(0.01f);
    // The camera looks at the origin, so the object at (1, 2) appears 1 x 192 and 2 x 192 = 384
    // canvas units from the middle.
    click({192, 384});
    EXPECT_EQ(t.touches, 1);
    click({0, -700});  // on the launch button: the button, not the world
    EXPECT_EQ(launchPresses, 1);
    EXPECT_EQ(t.touches, 1);
}

TEST_F(DesktopInputTest, TheBackquoteKeyGoesToTheConsoleOnceAndPressesNothing) {
    key(SDLK_BACKQUOTE);
    key(SDLK_BACKQUOTE, 1);  // held: no second toggle
    EXPECT_EQ(consoleKeys, 1);
    // The key left of 1 on a layout that prints another character on it.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // The character differs, but the scancode names the same physical key, and that is enough to
    // reach the console handler.
    e.key.keysym.sym = SDLK_CARET;
    e.key.keysym.scancode = SDL_SCANCODE_GRAVE;
    input.handle(e, scene());
    EXPECT_EQ(consoleKeys, 2);
    EXPECT_EQ(launchPresses + upgradePresses, 0);
}

// A list of eight 100-unit buttons in a 300-unit view: the wheel and a drag scroll it.
class DesktopScrollTest : public DesktopInputTest {
protected:
    DesktopScrollTest() {
        GameObject& viewObject = scene().createObject("view", canvas);
        view = &viewObject.addComponent<ScrollView>();
        // Eight rows of 100 make a list of 800 units in a view of 300, so the offset can go from 0
        // to 500.
        view->size = {400, 300};
        GameObject& list = scene().createObject("list", &viewObject);
        list.addComponent<Grid>().cellSize = {400, 100};
        view->content = &list;
        for (int i = 0; i < 8; ++i) {
            GameObject& o = scene().createObject("row" + std::to_string(i), &list);
            auto& b = o.addComponent<Button>();
            b.size = {400, 100};
            // i is captured by value, so each row counts in its own slot of rowPresses.
            b.onClick = [this, i] { ++rowPresses[i]; };
        }
        // Called once the eight rows exist, so they are laid out before the offset is set and the
        // first event arrives.
        list.getComponent<Grid>()->reposition();
        view->setOffset(0);
    }
    void motion(Vec2 canvasPoint) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        const SDL_Point p = windowPoint(canvasPoint);
        e.motion.x = p.x;
        e.motion.y = p.y;
        input.handle(e, scene());
    }
    // No pointer position is put in the event, so a motion() has to come first: the last one
    // decides which view is scrolled.
    void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        input.handle(e, scene());
    }
    ScrollView* view = nullptr;
    int rowPresses[8] = {};
};

TEST_F(DesktopScrollTest, TheWheelScrollsTheViewUnderThePointerOnly) {
    view->wheelStep = 120;
    // The view reaches from -150 to 150 in height, so 600 is well above it.
    motion({0, 600});  // outside the view
    wheel(-1);
    EXPECT_FLOAT_EQ(view->offset(), 0);
    motion({0, 0});
    wheel(-1);  // towards the player: down the list
    EXPECT_FLOAT_EQ(view->offset(), 120);
    // Ten more steps would make 120 + 1200 = 1320, but the offset stops at 800 - 300 = 500. Two
    // notches back then give 500 - 240 = 260.
    wheel(-10);
    EXPECT_FLOAT_EQ(view->offset(), 500);  // the bottom
    wheel(2);
    EXPECT_FLOAT_EQ(view->offset(), 260);
}

TEST_F(DesktopScrollTest, ADragScrollsWithoutPressingAndAShortClickStillPresses) {
    // Row 0 fills the top of the view, from 150 to 50, which puts the middle of row 2 at -100.
    mouse(SDL_MOUSEBUTTONDOWN, {0, -100}, 1000);  // on row 2
    motion({0, -90});
    EXPECT_FLOAT_EQ(view->offset(), 0);  // within the threshold: still a click
    // From -90 to 60 is 150 units and from there to 100 another 40, which makes 190. The 10 units
    // moved within the threshold are not added afterwards.
    motion({0, 60});
    motion({0, 100});  // 200 up from where it went down
    mouse(SDL_MOUSEBUTTONUP, {0, 100}, 1100);
    EXPECT_NEAR(view->offset(), 190, 0.5f);  // the moves from the last point before the drag began
    // Once the move has become a drag, the release presses no row, not even the one under the
    // pointer.
    for (int p : rowPresses) EXPECT_EQ(p, 0);

    // The middle of the view is 150 below its top. With an offset of 190 that is 340 down the
    // list, inside row 3, which runs from 300 to 400.
    click({0, 0}, 2000);
    EXPECT_EQ(rowPresses[3], 1);  // row 3 sits at the middle now
}

}  // namespace
