/*
 * Runs the game in a desktop window, or plays it unseen for a while and saves one picture. Both
 * ways open a GameSession, let startScene pick the scene, and then repeat the same pair of calls:
 * session.step moves the game on, and renderer.advance follows with the active scene. runWindow
 * adds input, sound, vibration and real time, and sleeps between frames; renderScreenshot steps a
 * fixed number of frames as fast as it can. Both return an exit code: 0 done, 1 failed, 2 bad
 * options, and from runWindow 3 for no display.
 */
#include "app/WindowApp.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "app/GameSession.hpp"
#include "ui/UIController_Save.hpp"
#include "ui/UIController_Console.hpp"
#include <filesystem>
#include "platform/demo/SystemDevice.hpp"
#include "platform/demo/EventJournal.hpp"
#include "platform/desktop/DesktopDemoScene.hpp"
#include "platform/desktop/DesktopDevice.hpp"
#include "platform/desktop/DesktopVibration.hpp"
#include "platform/desktop/DesktopInput.hpp"
#include "platform/desktop/DesktopWindow.hpp"
#include "platform/desktop/FrameClock.hpp"
#include "platform/desktop/OffscreenTarget.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/SceneSnapshot.hpp"
#include "platform/desktop/SdlRuntime.hpp"
#include "platform/desktop/SoundSynth.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/UiScale.hpp"
#include "platform/store/Stores.hpp"
#include "platform/engine/Time.hpp"

#include "platform/store/SaveFolder.hpp"

namespace {

// Milliseconds since this process started (from the kernel's record of its start).
double msSinceProcessStart() {
    // The process name stands in parentheses and may itself hold spaces or a closing one, so the
    // search for its end starts from the back.
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Skips the parenthesis and the space after it, so the first word read is field 3.
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    // Fields after the name start at 3 (state); starttime is field 22.
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    // The loop has consumed fields 3 to 21, which leaves the start time next. It is counted in
    // clock ticks since boot.
    unsigned long long start = 0;
    if (!(rest >> start)) return -1;
    timespec now{};
    // CLOCK_BOOTTIME also counts time spent suspended, as the kernel's start time does;
    // CLOCK_MONOTONIC would fall behind after a sleep.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // With 100 ticks a second, a start of 500000 is 5000 s; at 5000.25 s since boot the result is
    // 250 ms. It is no finer than one tick, here 10 ms.
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - static_cast<double>(start) / ticks) *
           1000.0;
}

// Registers the demo scene before the lookup, so that it can be asked for by name as well. An
// empty name leaves the session on the scene it has; an unknown one returns false, which both
// callers turn into exit code 2.
bool startScene(GameSession& session, const std::string& scene, std::ostream& err) {
    SceneManager& scenes = session.engine().scenes();
    DesktopDemoScene::registerIn(scenes);
    if (scene.empty()) return true;
    if (!scenes.hasScene(scene)) {
        err << "rocket-colony: there is no scene named \"" << scene << "\"\n";
        return false;
    }
    scenes.loadScene(scene);
    return true;
}

// A modal message box over the window; true when the player chose the new game.
bool showSaveProblem(SDL_Window* window, const SaveProblemDialog& d) {
    // Escape and Return both mean Quit, so a stray key press cannot start a new game.
    const SDL_MessageBoxButtonData quit{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0,
                                        "Quit"};
    const SDL_MessageBoxButtonData fresh{0, 1, "Start a new game"};
    SDL_MessageBoxButtonData buttons[2] = {quit, fresh};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.window = window;
    data.title = d.title.c_str();
    data.message = d.message.c_str();
    // Quit comes first in the array, so a count of 1 leaves out the new game button.
    data.numbuttons = d.offersNewGame ? 2 : 1;
    data.buttons = buttons;
    // Receives the id of the button pressed: 0 for Quit, 1 for the new game. SDL gives -1 when the
    // box is closed without a button, which counts as Quit.
    int chosen = 0;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        // Without a dialog there is no consent to a new game, so the answer is no.
        Log::write(std::string("could not show the dialog about the saved game: ") + SDL_GetError());
        return false;
    }
    return chosen == 1;
}

}  // namespace

// A non-empty SDL_VIDEODRIVER settles it even without DISPLAY or WAYLAND_DISPLAY, because a driver
// such as dummy needs neither. A variable that is set but empty counts as not set.
bool hasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0') return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Opens the game in a window and stays in its loop until the player or the game quits, or
// maxFrames is reached. Objects are declared in the order they depend on each other, so they are
// destroyed in reverse: the session goes before the device, the window and finally SDL.
int runWindow(const WindowOptions& options, std::ostream& err) {
    const char* noDisplay =
        "rocket-colony: no display to open a window on; play in the terminal instead with "
        "`rocket-colony headless` (or `scripts/play headless`) and type `help`\n";
    if (!hasDisplay()) {
        err << noDisplay;
        return 3;
    }
    if (options.width < 90 || options.height < 160 || options.width > 8192 || options.height > 8192) {
        err << "rocket-colony: window size " << options.width << "x" << options.height << " is outside 90x160..8192x8192\n";
        return 2;
    }
    // Declared outside the main try block so that SDL outlives everything made there. Its own try
    // turns a failed start into exit code 3 instead of the general 1.
    std::unique_ptr<SdlRuntime> sdl;
    try {
        sdl = std::make_unique<SdlRuntime>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } catch (const std::exception& e) {
        err << "rocket-colony: no display to open a window on (" << e.what()
            << "); play in the terminal instead with `rocket-colony headless` (or `scripts/play headless`) and type `help`\n";
        return 3;
    }
    try {
        DesktopWindow window("Rocket Colony", options.width, options.height, options.fullscreen, options.accelerated);
        SceneRenderer renderer(window.renderer());
        // The software renderer draws into the window's own pixels, which stay
        // between frames: each frame draws only what changed.
        renderer.keepFrames(window.software());
        // Vibration shakes the window and rumbles the game controllers.
        DesktopVibration vibration;
        DesktopDevice device(vibration);
        GameSession::Options so;
        so.saveDir = options.saveDir;
        // A folder given by the caller wins over the default one.
        so.useDefaultSaveDir = options.saveDir.empty() && options.useDefaultSaveDir;
        // The in-memory event journal serves the headless driver; the window keeps none.
        EventJournal::setEnabled(false);
        so.startNewGame = options.startNewGame;
        so.start.skipIntro = options.skipIntro;
        so.start.console = options.console;
        so.desktopNotifications = true;
        so.services.put<Device>(device);
        std::unique_ptr<GameSession> opened;
        // Runs at most twice. A save that cannot be opened brings up the dialog, and choosing the
        // new game sets startNewGame and tries again. If opening fails with startNewGame already
        // set, the dialog is shown once more and the function returns 1. Other exceptions go to
        // the outer catch.
        while (!opened) {
            try {
                opened = std::make_unique<GameSession>(so);
            } catch (const SaveOpenError& e) {
                // Said in the window, not only on the terminal.
                err << "rocket-colony: " << e.what() << "\n";
                const SaveProblemDialog dialog = saveProblemDialog(e);
                if (!showSaveProblem(window.window(), dialog) || so.startNewGame) return 1;
                so.startNewGame = true;
            }
        }
        GameSession& session = *opened;
        // All notices go into one box, parted by blank lines, as well as to the terminal line by
        // line.
        if (!session.notices().empty()) {
            std::string text;
            for (const std::string& notice : session.notices()) {
                err << "rocket-colony: " << notice << "\n";
                text += (text.empty() ? "" : "\n\n") + notice;
            }
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Rocket Colony: about your saved game", text.c_str(),
                                     window.window());
        }
        // The interface size the player chose: the size of the window's picture. A
        // kept placement already has it; a first start opens at it.
        int interfaceScale = UiScale::load(Stores::plain());
        // Without rememberPlacement the window keeps the size from the options even if another
        // interface scale is stored. The stored scale has still been read, so the loop below
        // reacts only to a change.
        if (options.rememberPlacement) {
            if (auto saved = WindowPlacement::load(Stores::plain())) window.place(*saved);
            else if (interfaceScale != UiScale::defaultPercent) window.setInterfaceScale(interfaceScale);
        }
        if (!startScene(session, options.scene, err)) return 2;
        std::unique_ptr<SoundSynth> sound;
        // Stays null when sound is off, so each use has to check it.
        if (options.sound) sound = std::make_unique<SoundSynth>();

        bool quit = false;
        // The callbacks hold references to the locals above, which is why input is declared after
        // them. The quit callback only sets a flag; the loop acts on it once the waiting events
        // are handled.
        DesktopInput input({[&] { window.toggleFullscreen(); }, [&] { quit = true; },
                            [&](bool hasFocus) {
                                session.setFocus(hasFocus);
                                if (sound) sound->setFocused(hasFocus);  // softer while away, as phones do
                            },
                            [] {
                                // The debug console opens and closes only when the run has --console.
                                const std::string why = UIController_Console::consoleKey();
                                if (!why.empty()) Log::write(why);
                            }});
        FrameClock clock(Time::targetFrameRate());
        // The first frame builds the first scene, so there is something to draw.
        session.step(clock.frameSeconds());
        renderer.advance(session.engine().scenes().activeScene(), clock.frameSeconds());

        using Clock = std::chrono::steady_clock;
        // Taken after the first frame, so the time spent building the first scene does not count
        // as time to catch up on.
        auto last = Clock::now();
        long long drawn = 0, rendered = 0;  // frames presented, and frames rendered (presented or the same as the last)
        // Drawn at the game's frame rate, not the display's: a picture after
        // each game frame, or when the window was uncovered or resized; in
        // between the loop sleeps until input arrives or the next frame is due.
        bool redraw = true;
        while (!quit && !session.engine().quitRequested()) {
            // Read again on each pass, because the game can change its target rate while it runs.
            clock.setFrameRate(Time::targetFrameRate());
            const double sinceLast = std::chrono::duration<double>(Clock::now() - last).count();
            // Rounded up to whole milliseconds: with 4.2 ms left it waits 5. Rounding down would
            // wake it too early and leave it spinning through the last fraction. Zero or less
            // means a frame is due, so events are only polled.
            const int waitMs = static_cast<int>(std::ceil((clock.untilNextFrame() - sinceLast) * 1000));
            SDL_Event event;
            // Only the first event is waited for; the loop below drains the rest, so a burst of
            // input is handled before a single redraw.
            bool got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
            for (; got; got = SDL_PollEvent(&event) != 0) {
                if (event.type == SDL_DROPFILE) {
                    // An exported save dropped onto the window: the save screen asks first.
                    if (event.drop.file) UIController_Save::fileDropped(event.drop.file);
                    // SDL allocates the dropped file's name and leaves freeing it to the program.
                    // SDL_free accepts null.
                    SDL_free(event.drop.file);
                    continue;
                }
                // Covers window events of all kinds, not only resizing and uncovering; a needless
                // redraw costs little.
                if (event.type == SDL_WINDOWEVENT) {
                    window.noteWindowed();
                    renderer.invalidate();  // resized or uncovered: its pixels are not the last picture
                    redraw = true;
                }
                // Set before each event, since an earlier one in the same batch may have resized
                // the window.
                input.setWindowSize(window.windowSize());
                vibration.handle(event);
                input.handle(event, session.engine().scenes().activeScene());
            }
            // Leaves before another game frame is stepped, but still passes through the saving
            // below the loop.
            if (quit) break;
            const auto now = Clock::now();
            const double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            // The number of game frames now due. It can be 0, when input woke the loop early, and
            // then the game does not move.
            const int due = clock.advance(elapsed);
            // Each frame gets the same fixed length, whatever time really passed. The condition
            // stops the batch as soon as the game asks to quit.
            for (int i = 0; i < due && !session.engine().quitRequested(); ++i) {
                session.step(clock.frameSeconds());
                renderer.advance(session.engine().scenes().activeScene(), clock.frameSeconds());
            }
            // Checked only after a game frame, since the settings screen runs inside one.
            // Comparing with the remembered scale resizes the window once per change.
            if (due > 0 && UiScale::load(Stores::plain()) != interfaceScale) {
                // Changed on the settings screen.
                interfaceScale = UiScale::load(Stores::plain());
                window.setInterfaceScale(interfaceScale);
            }
            if (due > 0) {
                // The scene may have moved under a pointer that stayed still.
                input.refreshPointer(session.engine().scenes().activeScene());
                redraw = true;
            }
            // Woken by input alone: back to waiting, without counting a frame.
            if (!redraw) continue;
            redraw = false;
            // Shake and focus are part of the picture, so both are set before render decides
            // whether anything changed.
            renderer.setShake(vibration.offset());
            renderer.setFocus(input.keyboardFocus().focused(session.engine().scenes().activeScene()));
            // A picture the same as the last one is not presented again.
            if (renderer.render(session.engine().scenes().activeScene())) {
                SDL_RenderPresent(window.renderer());
                // True once only, so the start time is logged for the first picture presented.
                if (++drawn == 1) {
                    std::ostringstream line;
                    line << "Window: first frame drawn " << std::lround(msSinceProcessStart()) << " ms after start";
                    Log::write(line.str());
                }
            }
            // Unchanged pictures count as well, so a still scene also reaches the limit. With
            // maxFrames at 0 there is no limit and nothing is counted.
            if (options.maxFrames > 0 && ++rendered >= options.maxFrames) break;
        }
        // Each way out of the loop comes through here, whether by the player, the game or
        // maxFrames. An exception skips both the placement and session.quit.
        if (options.rememberPlacement) window.placement().save(Stores::plain());
        session.quit();
        return 0;
    } catch (const std::exception& e) {
        err << "rocket-colony: " << e.what() << "\n";
        return 1;
    }
}

// Plays the chosen scene for afterSeconds of game time without a window and writes the last
// picture as a PNG. It needs no display.
int renderScreenshot(const ScreenshotOptions& options, std::ostream& err) {
    if (options.file.empty()) {
        err << "rocket-colony: --screenshot needs a file name\n";
        return 2;
    }
    // NaN fails neither comparison, so it needs the isfinite test.
    if (!std::isfinite(options.afterSeconds) || options.afterSeconds < 0 || options.afterSeconds > 600) {
        err << "rocket-colony: --after must be between 0 and 600 seconds\n";
        return 2;
    }
    if (options.width < 16 || options.height < 16 || options.width > 8192 || options.height > 8192) {
        err << "rocket-colony: picture size " << options.width << "x" << options.height << " is outside 16x16..8192x8192\n";
        return 2;
    }
    // The picture never lands on the player's saved files.
    if (std::string why = SaveFolder::refuseOwnFile(SaveFolder::locate(), options.file); !why.empty()) {
        err << "rocket-colony: error: " << why << "\n";
        return 2;
    }
    try {
        // Starts SDL with no subsystems: drawing goes to a surface in memory, so no video driver
        // is needed.
        SdlRuntime sdl(0);
        OffscreenTarget target(options.width, options.height);
        SceneRenderer renderer(target.renderer());
        renderer.setTargetSurface(target.surface());
        SystemDevice device;
        GameSession::Options so;  // in memory: the player's saves stay untouched
        so.services.put<Device>(device);
        GameSession session(std::move(so));
        if (!startScene(session, options.scene, err)) return 2;
        // Rounded to the nearest frame and at least 1: afterSeconds of 0 still steps once, so that
        // there is a scene to draw. This is game time, so 600 seconds take only as long as the
        // steps need.
        const long long frames = std::max(1LL, std::llround(options.afterSeconds / kSnapshotFrame));
        for (long long i = 0; i < frames && !session.engine().quitRequested(); ++i) {
            session.step(kSnapshotFrame);
            renderer.advance(session.engine().scenes().activeScene(), kSnapshotFrame);
        }
        renderer.render(session.engine().scenes().activeScene());
        // SDL may hold drawing commands back in a batch; they have to reach the surface before its
        // pixels are saved.
        SDL_RenderFlush(target.renderer());
        const std::string error = target.savePng(options.file);
        if (!error.empty()) {
            err << "rocket-colony: " << error << "\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        err << "rocket-colony: screenshot failed: " << e.what() << "\n";
        return 1;
    }
}
