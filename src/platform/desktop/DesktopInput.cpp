#include "platform/desktop/DesktopInput.hpp"

#include <cctype>
#include <string>
#include <vector>

#include "platform/desktop/IconPainter.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Touchable.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UIInput.hpp"

namespace {

// "launchButton" -> {"launch", "button"}; "btn_close" -> {"btn", "close"}.
std::vector<std::string> words(std::string_view name) {
    std::vector<std::string> out;
    std::string cur;
    char prev = 0;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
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

DesktopInput::DesktopInput(Handlers handlers) : handlers_(std::move(handlers)) {}

bool DesktopInput::isLaunchButtonName(std::string_view name) {
    bool launch = false;
    for (const std::string& w : words(name)) {
        if (w == "launch") launch = true;
        else if (w != "button" && w != "btn") return false;
    }
    return launch;
}

bool DesktopInput::isCloseOrBackName(std::string_view name) {
    for (const std::string& w : words(name)) {
        if (w == "close" || w == "back") return true;
    }
    return false;
}

bool DesktopInput::isCloseOrBackButton(const Button& button) {
    if (isCloseOrBackName(button.gameObject().name())) return true;
    for (const Label* label : button.gameObject().getComponentsInChildren<Label>()) {
        std::string text;
        for (char ch : label->text) {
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

void DesktopInput::click(Scene& scene, Vec2 downPoint, Vec2 upPoint, uint32_t timeMs) {
    // The button is looked up again at both points (the scene may have changed
    // since the press went down): it must be the same one.
    Button* up = UIInput::topmostButtonAt(scene, upPoint);
    Button* down = UIInput::topmostButtonAt(scene, downPoint);
    Tap tap;
    tap.canvasPoint = upPoint;
    tap.timeMs = timeMs;
    tap.doubleTap = lastTap_ && !lastWasSecond_ && timeMs - lastTap_->timeMs < doubleTapMillis;
    lastWasSecond_ = tap.doubleTap;
    ++tapCount_;
    lastTap_ = tap;
    if (up != nullptr && up == down) lastTap_->pressedButton = up->press();
    // A click on no button may touch a world object (the saucer, a cash item).
    else if (up == nullptr && down == nullptr) Touchable::touchAt(scene, upPoint);
}

bool DesktopInput::handle(const SDL_Event& event, Scene& scene) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            pointer_ = toCanvas(event.motion.x, event.motion.y);
            UIInput::updatePointer(scene, pointer_, downAt_.has_value());
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            pointer_ = toCanvas(event.button.x, event.button.y);
            downAt_ = pointer_;
            UIInput::updatePointer(scene, pointer_, true);
            return true;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            pointer_ = toCanvas(event.button.x, event.button.y);
            const std::optional<Vec2> down = downAt_;
            downAt_.reset();
            if (down) click(scene, *down, *pointer_, event.button.timestamp);
            UIInput::updatePointer(scene, pointer_, false);
            return true;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) return true;
            switch (event.key.keysym.sym) {
                case SDLK_SPACE:
                    if (!keyFocus_.press(scene)) pressLaunchButton(scene);
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    keyFocus_.press(scene);
                    return true;
                case SDLK_TAB:
                    keyFocus_.move(scene, (event.key.keysym.mod & KMOD_SHIFT) != 0 ? KeyboardFocus::Move::Previous
                                                                                   : KeyboardFocus::Move::Next);
                    return true;
                case SDLK_UP:
                    keyFocus_.move(scene, KeyboardFocus::Move::Up);
                    return true;
                case SDLK_DOWN:
                    keyFocus_.move(scene, KeyboardFocus::Move::Down);
                    return true;
                case SDLK_LEFT:
                    keyFocus_.move(scene, KeyboardFocus::Move::Left);
                    return true;
                case SDLK_RIGHT:
                    keyFocus_.move(scene, KeyboardFocus::Move::Right);
                    return true;
                case SDLK_ESCAPE:
                    keyFocus_.clear();
                    pressCloseButton(scene);
                    return true;
                case SDLK_F11:
                    if (handlers_.toggleFullscreen) handlers_.toggleFullscreen();
                    return true;
                default:
                    return false;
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
                        if (!(first && has) && handlers_.focus) handlers_.focus(has);
                    }
                    return true;
                }
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    setWindowSize({static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
                    return true;
                case SDL_WINDOWEVENT_LEAVE:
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

void DesktopInput::refreshPointer(Scene& scene) { UIInput::updatePointer(scene, pointer_, downAt_.has_value()); }
