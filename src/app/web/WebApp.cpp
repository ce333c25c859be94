// The game on a web page: the same session, scenes, renderer and input as the
// desktop window, driven by the browser's animation frames, saving into the
// browser's storage.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.hpp"
#include "app/SaveProblemDialog.hpp"
#include "platform/demo/EventJournal.hpp"
#include "platform/desktop/DesktopDevice.hpp"
#include "platform/desktop/DesktopInput.hpp"
#include "platform/desktop/DesktopVibration.hpp"
#include "platform/desktop/DesktopWindow.hpp"
#include "platform/desktop/FrameClock.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/desktop/SdlRuntime.hpp"
#include "platform/desktop/SoundSynth.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/ObjectPath.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sdk/SaveService.hpp"
#include "platform/store/Stores.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "platform/web/WebFiles.hpp"
#include "platform/web/WebStorage.hpp"
#include "state/DataController.hpp"
#include "ui/UIController_Save.hpp"

namespace {

constexpr const char* kSaveFolder = "/save";
constexpr const char* kArrivals = "/tmp/given";

// clang-format off
EM_JS(void, rc_page_message, (const char* text), {
    if (Module.rcShowMessage) Module.rcShowMessage(UTF8ToString(text));
});
EM_JS(int, rc_page_confirm, (const char* text), {
    return window.confirm(UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, rc_page_ready, (), {
    if (Module.rcReady) Module.rcReady();
});
// clang-format on

// The save screen's way to the session, as on the desktop; an export is also
// offered as a download, and an import asks the browser for the file.
class PageSaves final : public SaveService {
public:
    GameSession* session = nullptr;
    std::string latestBackup() const override { return session->latestBackup(); }
    std::string exportFolder() const override { return session->exportFolder(); }
    std::string exportGame(std::string& file) override {
        const std::string why = session->exportGame(file);
        if (why.empty() && !WebFiles::download(file)) return "the browser could not offer " + file + " as a download";
        return why;
    }
    // The files are the player's, not the page's: the picker opens, and the chosen
    // file comes back as a dropped one would (the save screen asks before it imports).
    std::string newestExport() const override {
        WebFiles::pick();
        return "";
    }
    std::string noExportHint() const override {
        return "Choose your exported file in the browser's file window, or drop it onto the page.";
    }
    std::string importGame(const std::string& file) override { return session->importGame(file); }
    std::string savingProblem() const override { return session->savingProblem(); }
    std::string backupBeforeNewGame() override { return session->backupBeforeNewGame(); }
};

struct Page {
    std::unique_ptr<SdlRuntime> sdl;
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<DesktopVibration> vibration;
    std::unique_ptr<DesktopDevice> device;
    PageSaves saves;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SoundSynth> sound;
    std::unique_ptr<DesktopInput> input;
    std::unique_ptr<FrameClock> clock;
    double lastMs = -1;
    double busyMs = 0;     // time spent in the frame callback
    long long frames = 0;  // game frames stepped
    int cssWidth = 0, cssHeight = 0;
};

Page* page = nullptr;

// The canvas's size on the page (the page's script fits it into a portrait area).
void canvasSize(int& w, int& h) {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    w = std::max(90, static_cast<int>(std::lround(cw)));
    h = std::max(160, static_cast<int>(std::lround(ch)));
}

void persistAfterCommit() {
    // Each commit of the game's stores is copied into the browser's storage.
    if (!page || !page->session) return;
    page->session->commitAll();
    WebStorage::persist();
}

void stepOnce(float seconds) {
    GameSession& session = *page->session;
    session.step(seconds);
    page->renderer->advance(session.engine().scenes().activeScene(), seconds);
    ++page->frames;
}

EM_BOOL frame(double nowMs, void*) {
    const double began = emscripten_get_now();
    Page& p = *page;
    GameSession& session = *p.session;
    if (session.engine().quitRequested()) return EM_FALSE;
    int w = 0, h = 0;
    canvasSize(w, h);
    if (w != p.cssWidth || h != p.cssHeight) {
        p.cssWidth = w;
        p.cssHeight = h;
        SDL_SetWindowSize(p.window->window(), w, h);
        p.renderer->invalidate();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT) p.renderer->invalidate();
        p.input->setWindowSize(p.window->windowSize());
        p.vibration->handle(event);
        p.input->handle(event, session.engine().scenes().activeScene());
    }
    const double elapsed = p.lastMs < 0 ? 0 : (nowMs - p.lastMs) / 1000.0;
    p.lastMs = nowMs;
    p.clock->setFrameRate(Time::targetFrameRate());
    const int due = p.clock->advance(elapsed);
    for (int i = 0; i < due && !session.engine().quitRequested(); ++i) stepOnce(p.clock->frameSeconds());
    if (due > 0) {
        Scene& scene = session.engine().scenes().activeScene();
        p.input->refreshPointer(scene);
        p.renderer->setShake(p.vibration->offset());
        p.renderer->setFocus(p.input->keyboardFocus().focused(scene));
        if (p.renderer->render(scene)) SDL_RenderPresent(p.window->renderer());
    }
    p.busyMs += emscripten_get_now() - began;
    return EM_TRUE;
}

void start(const std::string& storageError) {
    if (!storageError.empty()) {
        Log::write(storageError);
        rc_page_message(("Rocket Colony cannot keep your game in this browser: " + storageError +
                         ". You can play, but nothing is saved.")
                            .c_str());
    }
    page = new Page();
    Page& p = *page;
    try {
        p.sdl = std::make_unique<SdlRuntime>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        canvasSize(p.cssWidth, p.cssHeight);
        p.window = std::make_unique<DesktopWindow>("Rocket Colony", p.cssWidth, p.cssHeight, false, false);
        p.renderer = std::make_unique<SceneRenderer>(p.window->renderer());
        p.renderer->keepFrames(p.window->software());
        p.vibration = std::make_unique<DesktopVibration>();
        p.device = std::make_unique<DesktopDevice>(*p.vibration);
        EventJournal::setEnabled(false);
        GameSession::Options so;
        so.saveDir = storageError.empty() ? kSaveFolder : "";
        so.desktopNotifications = true;
        so.workerThreads = false;
        so.services.put<Device>(*p.device);
        so.services.put<SaveService>(p.saves);
        while (!p.session) {
            try {
                p.session = std::make_unique<GameSession>(so);
            } catch (const SaveOpenError& e) {
                const SaveProblemDialog dialog = saveProblemDialog(e);
                if (!dialog.offersNewGame || so.startNewGame) {
                    rc_page_message((dialog.title + "\n\n" + dialog.message).c_str());
                    return;
                }
                if (!rc_page_confirm((dialog.title + "\n\n" + dialog.message + "\n\nStart a new game?").c_str()))
                    return;
                so.startNewGame = true;
            }
        }
        p.saves.session = p.session.get();
        // Each commit of the game (the desktop's rule: 0.1 s of play, a deliberate action, focus
        // loss) is then copied into the browser's storage.
        p.session->engine().setCommitHook([] {
            page->session->commitAll();
            WebStorage::persist();
        });
        std::string notices;
        for (const std::string& notice : p.session->notices()) notices += (notices.empty() ? "" : "\n\n") + notice;
        if (!notices.empty()) rc_page_message(notices.c_str());
        p.sound = std::make_unique<SoundSynth>();
        p.input = std::make_unique<DesktopInput>(DesktopInput::Handlers{[] { page->window->toggleFullscreen(); }, [] {},
                                                                        [](bool hasFocus) {
                                                                            page->session->setFocus(hasFocus);
                                                                            if (page->sound)
                                                                                page->sound->setFocused(hasFocus);
                                                                            if (!hasFocus) persistAfterCommit();
                                                                        },
                                                                        [] {}});
        WebFiles::onArrival(kArrivals, [](const std::string& path) { UIController_Save::fileDropped(path); });
        p.clock = std::make_unique<FrameClock>(Time::targetFrameRate());
        stepOnce(p.clock->frameSeconds());
        emscripten_request_animation_frame_loop(frame, nullptr);
        rc_page_ready();
    } catch (const std::exception& e) {
        Log::write(std::string("the game could not start: ") + e.what());
        rc_page_message((std::string("Rocket Colony could not start: ") + e.what()).c_str());
    }
}

}  // namespace

// What the page (and its tests) ask of the running game.
extern "C" {

// The page is hidden or goes away: everything is committed and copied into storage.
EMSCRIPTEN_KEEPALIVE void rc_page_hidden(int hidden) {
    if (!page || !page->session) return;
    page->session->setFocus(hidden == 0);
    if (hidden != 0) persistAfterCommit();
}

// A saved value as text ("" when the key is unknown).
EMSCRIPTEN_KEEPALIVE const char* rc_page_value(const char* key) {
    static std::string text;
    text.clear();
    const SavedKeyInfo* info = DataController::findSavedKey(key);
    if (!info || !page || !page->session) return text.c_str();
    auto& s = Stores::game();
    const std::string k(info->key);
    switch (info->type) {
        case ValueType::Int:
            text = TextFormat::toString(s.getInt(k));
            break;
        case ValueType::Float:
            text = TextFormat::toString(s.getFloat(k));
            break;
        case ValueType::Double:
            text = TextFormat::toString(s.getDouble(k));
            break;
        case ValueType::Decimal:
            text = TextFormat::toString(s.getDecimal(k));
            break;
        case ValueType::Bool:
            text = TextFormat::toString(s.getBool(k));
            break;
        case ValueType::Text:
            text = s.getText(k);
            break;
    }
    return text.c_str();
}

// The text of the first active label on an object of that name or path ("" when none).
EMSCRIPTEN_KEEPALIVE const char* rc_page_label(const char* name) {
    static std::string text;
    text.clear();
    if (!page || !page->session) return text.c_str();
    if (!ObjectPath::valid(name)) return text.c_str();
    for (GameObject* o : ObjectPath::findAll(page->session->engine().scenes().activeScene(), name)) {
        if (!o->activeInHierarchy()) continue;
        if (Label* label = o->getComponent<Label>()) {
            text = label->text;
            break;
        }
    }
    return text.c_str();
}

// 1 when an object of that name or path is active in the scene, else 0.
EMSCRIPTEN_KEEPALIVE int rc_page_active(const char* name) {
    if (!page || !page->session || !ObjectPath::valid(name)) return 0;
    for (GameObject* o : ObjectPath::findAll(page->session->engine().scenes().activeScene(), name)) {
        if (o->activeInHierarchy()) return 1;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* rc_page_scene() {
    static std::string name;
    name = page && page->session ? page->session->engine().scenes().activeSceneName() : "";
    return name.c_str();
}

// Game frames stepped and milliseconds the frame callback took, since the start.
EMSCRIPTEN_KEEPALIVE double rc_page_frames() { return page ? static_cast<double>(page->frames) : 0; }
EMSCRIPTEN_KEEPALIVE double rc_page_busy_ms() { return page ? page->busyMs : 0; }
// What the save screen's EXPORT does: the export file, offered as a download ("" when it failed).
EMSCRIPTEN_KEEPALIVE const char* rc_page_export() {
    static std::string file;
    file.clear();
    if (SaveService* saves = SaveService::current(); saves && !saves->exportGame(file).empty()) file.clear();
    return file.c_str();
}

// 1 when every commit has reached the browser's storage.
EMSCRIPTEN_KEEPALIVE int rc_page_saved() { return WebStorage::settled() ? 1 : 0; }

}  // extern "C"

extern "C" void rc_web_runtime();

int main() {
    rc_web_runtime();
    WebStorage::mount(kSaveFolder, start);
    return 0;
}
