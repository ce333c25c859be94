/*
 * Turns SDL events into named key presses, clicks on canvas points, list scrolling and calls to
 * the optional handlers. handle() is the entry point and returns true for an event it takes, false
 * for one it leaves to others. A left press stores where it began and which list lies under it,
 * motion may turn it into a drag, and the release clears that state before a click is resolved.
 * Keyboard, pad buttons and stick all end in keys_.press(). Mouse positions are converted with the
 * stored window size, so that must be current.
 */
#include "platform/desktop/DesktopInput.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/IconPainter.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Touchable.hpp"
#include "platform/ui/UIInput.hpp"

namespace {

// "launchButton" -> {"launch", "button"}; "btn_close" -> {"btn", "close"}.
std::vector<std::string> words(std::string_view name) {
    std::vector<std::string> out;
    std::string cur;
    char prev = 0;
    for (char ch : name) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            // Splits only where a lower-case letter meets an upper-case one, so "HUDPanel" stays
            // one word, "hudpanel". `prev` keeps the original case because the output is already
            // lowered.
            if (std::isupper(c) && prev != 0 && std::islower(static_cast<unsigned char>(prev)) && !cur.empty()) {
                out.push_back(cur);
                cur.clear();
            }
            cur += static_cast<char>(std::tolower(c));
        }
        prev = ch;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

}  // namespace

DesktopInput::DesktopInput(Handlers handlers) : handlers_(std::move(handlers)) {
    // The press threshold is read first because it bounds the release threshold. Release stays
    // below press, and that gap stops a stick trembling at the limit from moving repeatedly.
    const AssetFile& keys = AssetLoader::current().file("keys.json");
    stickPress_ = static_cast<int>(keys.numberWithin("stickPress", 1000, 32767, "a stick lean from 1000 to 32767"));
    stickRelease_ = static_cast<int>(
        keys.numberWithin("stickRelease", 0, stickPress_ - 1, "a stick lean from 0 to below stickPress"));
}

DesktopInput::~DesktopInput() {
    // Each handle in the list stands for one open reference, so each is closed once.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

// An empty result means the key has no use here. Shift changes the name of Tab only.
std::string DesktopInput::keyName(const SDL_Keysym& key) {
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    switch (key.sym) {
        case SDLK_TAB: return shift ? "Shift+Tab" : "Tab";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Enter";
        case SDLK_SPACE: return "Space";
        case SDLK_ESCAPE: return "Escape";
        default: break;
    }
    // Direct keys are plain letters: Ctrl+S and the like belong to the desktop.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z && (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
        // SDL's letter codes run in order from a to z, so D is 'A' + 3. The name is upper case
        // with or without Shift.
        return std::string(1, static_cast<char>('A' + (key.sym - SDLK_a)));
    }
    return "";
}

std::string DesktopInput::padButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadRight";
        case SDL_CONTROLLER_BUTTON_A: return "PadA";
        case SDL_CONTROLLER_BUTTON_B: return "PadB";
        default: return "";
    }
}

void DesktopInput::stick(Scene& scene, int axis, int value) {
    // One move each time the stick leans past the press threshold; it must come
    // back past the release threshold before that direction moves again.
    int* lean = axis == SDL_CONTROLLER_AXIS_LEFTX ? &stick_.x : axis == SDL_CONTROLLER_AXIS_LEFTY ? &stick_.y : nullptr;
    // The right stick and the triggers do not move the selection.
    if (lean == nullptr) return;
    // With press at 16000 and release at 8000: 17000 moves once, falling to 12000 and rising again
    // does nothing, and 5000 arms the direction anew. A jump straight from 17000 to -17000 moves
    // at once, since the new direction differs from the stored one.
    const int now = value >= stickPress_ ? 1 : value <= -stickPress_ ? -1 : 0;
    if (now == 0) {
        if (value < stickRelease_ && value > -stickRelease_) *lean = 0;
        return;
    }
    if (now == *lean) return;
    *lean = now;
    const bool horizontal = lean == &stick_.x;
    // SDL counts the vertical axis downwards, so a positive value is PadDown.
    keys_.press(scene, horizontal ? (now > 0 ? "PadRight" : "PadLeft") : (now > 0 ? "PadDown" : "PadUp"));
}

// "launch" has to appear with nothing but "button" or "btn" beside it: "btn_launch" passes,
// "launchPadButton" does not, nor does an empty name.
bool DesktopInput::isLaunchButtonName(std::string_view name) {
    bool launch = false;
    for (const std::string& w : words(name)) {
        if (w == "launch") launch = true;
        else if (w != "button" && w != "btn") return false;
    }
    return launch;
}

// One matching whole word is enough, so "closeButton" passes while "background" does not.
bool DesktopInput::isCloseOrBackName(std::string_view name) {
    for (const std::string& w : words(name)) {
        if (w == "close" || w == "back") return true;
    }
    return false;
}

// Tries the object's name, then the labels inside it, then its icons; the first match decides.
bool DesktopInput::isCloseOrBackButton(const Button& button) {
    if (isCloseOrBackName(button.gameObject().name())) return true;
    for (const Label* label : button.gameObject().getComponentsInChildren<Label>()) {
        std::string text;
        for (char ch : label->text) {
            // Spaces and line breaks are dropped and case is ignored, but the whole text must
            // match: "Close\n" counts, "Go back" becomes "GOBACK" and does not.
            if (ch != ' ' && ch != '\n') text += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        if (text == "BACK" || text == "CLOSE" || text == "X" || text == "\u00D7" || text == "\u2715") return true;
    }
    for (const Sprite* sprite : button.gameObject().getComponentsInChildren<Sprite>()) {
        if (IconPainter::iconFor(sprite->image) == "close") return true;
    }
    return false;
}

bool DesktopInput::pressLaunchButton(Scene& scene) {
    const std::vector<Button*> buttons = UIInput::pressableButtons(scene);
    // Searches from the end, so the last listed match wins. Its press() result is final; no other
    // button is tried after a refusal.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (isLaunchButtonName((*it)->gameObject().name())) return (*it)->press();
    }
    return false;
}

bool DesktopInput::pressCloseButton(Scene& scene) {
    const std::vector<Button*> buttons = UIInput::pressableButtons(scene);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (isCloseOrBackButton(**it)) return (*it)->press();
    }
    return false;
}

Vec2 DesktopInput::toCanvas(int x, int y) const {
    return Canvas::windowToCanvasPoint({static_cast<float>(x), static_cast<float>(y)}, windowSize_);
}

// Records every click as a tap, then presses a button or touches the world.
void DesktopInput::click(Scene& scene, Vec2 downPoint, Vec2 upPoint, uint32_t timeMs) {
    // The button is looked up again at both points (the scene may have changed
    // since the press went down): it must be the same one.
    Button* up = UIInput::topmostButtonAt(scene, upPoint);
    Button* down = UIInput::topmostButtonAt(scene, downPoint);
    Tap tap;
    tap.canvasPoint = upPoint;
    tap.timeMs = timeMs;
    // The second tap of a pair cannot also be the first of the next. With taps at 1000, 1200 and
    // 1400 ms, all inside the time limit, only the 1200 one is double.
    tap.doubleTap = lastTap_ && !lastWasSecond_ && timeMs - lastTap_->timeMs < doubleTapMillis;
    lastWasSecond_ = tap.doubleTap;
    ++tapCount_;
    // Stored before the press, so code run by press() already finds this tap recorded.
    lastTap_ = tap;
    // Sliding off a button, onto one or from one to another matches neither branch, which lets a
    // player cancel a press.
    if (up != nullptr && up == down) lastTap_->pressedButton = up->press();
    // A click on no button may touch a world object (the saucer, a cash item).
    else if (up == nullptr && down == nullptr) Touchable::touchAt(scene, upPoint);
}

bool DesktopInput::handle(const SDL_Event& event, Scene& scene) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // The previous position gives the distance to scroll. It is empty after the pointer
            // has left the window, so coming back does not make the list jump.
            const std::optional<Vec2> before = pointer_;
            pointer_ = toCanvas(event.motion.x, event.motion.y);
            if (dragView_ != nullptr) {
                // The scene may have changed under a held press: drag only a view that is still there.
                const std::vector<ScrollView*> views = scene.findComponents<ScrollView>();
                // The stored address is only compared until it is found among the living views;
                // asking isVisible() first could touch a destroyed one.
                if (std::find(views.begin(), views.end(), dragView_) == views.end() || !dragView_->isVisible()) {
                    dragView_ = nullptr;
                }
            }
            if (downAt_ && dragView_ != nullptr && before) {
                // Only vertical travel from the press point starts a drag, and it lasts until the
                // release even if the pointer comes back.
                if (!dragging_ && std::fabs(pointer_->y - downAt_->y) > dragThreshold) dragging_ = true;
                // The content follows the pointer: dragging up moves it up (further down the list).
                if (dragging_) dragView_->scrollBy((pointer_->y - before->y) / dragView_->canvasScale());
            }
            UIInput::updatePointer(scene, pointer_, downAt_.has_value() && !dragging_);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            pointer_ = toCanvas(event.button.x, event.button.y);
            downAt_ = pointer_;
            dragView_ = ScrollView::at(scene, *pointer_);
            // A list that cannot scroll is dropped, so a press on it stays a click however far it
            // moves.
            if (dragView_ != nullptr && !dragView_->canScroll()) dragView_ = nullptr;
            dragging_ = false;
            UIInput::updatePointer(scene, pointer_, true);
            return true;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            pointer_ = toCanvas(event.button.x, event.button.y);
            // Kept aside because the press state is cleared before click(), whose button handlers
            // may change the scene.
            const std::optional<Vec2> down = downAt_;
            const bool dragged = dragging_;
            downAt_.reset();
            dragView_ = nullptr;
            dragging_ = false;
            // A release without a recorded press, or one that ends a drag, presses nothing.
            if (down && !dragged) click(scene, *down, *pointer_, event.button.timestamp);
            UIInput::updatePointer(scene, pointer_, false);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (!pointer_) return true;
            ScrollView* view = ScrollView::at(scene, *pointer_);
            if (view == nullptr) return true;
            int notches = event.wheel.y;
            // A flipped wheel reports the opposite sign; undoing that makes the same notch scroll
            // the same way in either mode.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A notch away from the player goes up the list.
            view->scrollBy(static_cast<float>(-notches) * view->wheelStep);
            return true;
        }
        case SDL_KEYDOWN: {
            if (event.key.keysym.sym == SDLK_F11) {
                // A held key repeats, so without this test the window would keep switching. The
                // repeats still count as handled.
                if (event.key.repeat == 0 && handlers_.toggleFullscreen) handlers_.toggleFullscreen();
                return true;
            }
            // Tested by symbol and by position, so the key also works on layouts that put another
            // character there.
            if (event.key.keysym.sym == SDLK_BACKQUOTE || event.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
                if (event.key.repeat == 0 && handlers_.consoleKey) handlers_.consoleKey();
                return true;
            }
            const std::string name = keyName(event.key.keysym);
            if (name.empty()) return false;
            // A held key moves on, as in any list; it never presses twice.
            if (event.key.repeat != 0) {
                for (const char* moveKey : {"Tab", "Shift+Tab", "Up", "Down", "Left", "Right"}) {
                    if (name == moveKey) keys_.press(scene, name);
                }
                return true;
            }
            keys_.press(scene, name);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            const std::string name = padButtonName(event.cbutton.button);
            if (name.empty()) return false;
            keys_.press(scene, name);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            stick(scene, event.caxis.axis, event.caxis.value);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while for a removed one it is an
            // instance id, hence the different lookups. Both need the controller subsystem
            // running.
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 && SDL_IsGameController(event.cdevice.which)) {
                if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                    if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) {
                        controllers_.push_back(c);
                        Log::write(std::string("Input: game controller connected: ") +
                                   (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
                    } else {
                        SDL_GameControllerClose(c);  // opened twice: keep one reference
                    }
                }
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* gone =
                SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 ? SDL_GameControllerFromInstanceID(event.cdevice.which) : nullptr;
            auto it = std::find(controllers_.begin(), controllers_.end(), gone);
            if (gone != nullptr && it != controllers_.end()) {
                SDL_GameControllerClose(*it);
                controllers_.erase(it);
                // No further event from this device will centre the stick, so a stored lean would
                // block that direction. The state is shared by all controllers.
                stick_ = {};
                Log::write("Input: game controller disconnected");
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    const bool has = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    if (focus_ != has) {
                        // The first focus the window gets is the game's normal state, not a return.
                        const bool first = !focus_.has_value();
                        focus_ = has;
                        // A first gain passes silently, a first loss is reported, and after that
                        // each change is reported once.
                        if (!(first && has) && handlers_.focus) handlers_.focus(has);
                    }
                    return true;
                }
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    setWindowSize({static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
                    return true;
                case SDL_WINDOWEVENT_LEAVE:
                    // Only the position is forgotten. The press stays recorded, so a release that
                    // still arrives can finish it.
                    pointer_.reset();
                    UIInput::updatePointer(scene, std::nullopt, false);
                    return true;
                default:
                    return false;
            }
        case SDL_QUIT:
            if (handlers_.quit) handlers_.quit();
            return true;
        default:
            return false;
    }
}

// Repeats the last known position, so the pointer state can follow a scene that changed under a
// still mouse.
void DesktopInput::refreshPointer(Scene& scene) { UIInput::updatePointer(scene, pointer_, downAt_.has_value()); }
