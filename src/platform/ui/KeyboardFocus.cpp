/*
 * Tracks which button the keyboard acts on, and moves or presses it. focused() fetches the
 * pressable buttons afresh, lets a newly shown main button take the focus, and returns the
 * remembered button only if it is among them. move() and press() both go through focused() first,
 * so they act on what can be pressed now. The remembered pointers are only compared until they are
 * found in such a list, since their buttons may be gone.
 */
#include "platform/ui/KeyboardFocus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/UIInput.hpp"

namespace {

constexpr float kRowHeight = 40;  // canvas units: centres this close in height share a row

}  // namespace

std::vector<Button*> KeyboardFocus::readingOrder(const Scene& scene) {
    std::vector<Button*> buttons = UIInput::pressableButtons(scene);
    std::stable_sort(buttons.begin(), buttons.end(), [](const Button* a, const Button* b) {
        const Vec2 pa = a->canvasRect().center, pb = b->canvasRect().center;
        // Fixed bands, because "within 40 of each other" is not transitive and would give the sort
        // an inconsistent order. Centres at y 30 and y 10 both fall in band -1 and sort by x; y
        // 100 falls in band -3 and comes first.
        const float ra = std::floor(-pa.y / kRowHeight), rb = std::floor(-pb.y / kRowHeight);  // y is up
        if (ra != rb) return ra < rb;
        return pa.x < pb.x;
    });
    return buttons;
}

bool KeyboardFocus::isMain(const Button& button) const {
    if (button.isMain) return true;
    // Named itself, or lying under an object named (a tutorial card's one button).
    for (const GameObject* o = &button.gameObject(); o != nullptr; o = o->parent()) {
        if (std::find(mainNames_.begin(), mainNames_.end(), o->name()) != mainNames_.end()) return true;
    }
    return false;
}

Button* KeyboardFocus::focused(const Scene& scene) const {
    const std::vector<Button*> pressable = UIInput::pressableButtons(scene);
    // The topmost screen's main button, once when it opens (Tab may move away from it).
    const auto main =
        std::find_if(pressable.rbegin(), pressable.rend(), [this](const Button* b) { return isMain(*b); });
    if (main == pressable.rend()) {
        // Forgotten while no main button is pressable, so the same button takes the focus again
        // when its screen reopens.
        lastMain_ = nullptr;
    } else if (*main != lastMain_) {
        lastMain_ = *main;
        focused_ = *main;
    }
    if (focused_ == nullptr) return nullptr;
    // focused_ itself is kept, so a button that was only covered for a while gets the focus back.
    return std::find(pressable.begin(), pressable.end(), focused_) != pressable.end() ? focused_ : nullptr;
}

Button* KeyboardFocus::move(const Scene& scene, Move move) {
    // Called for its effect on focused_: a main button that has just appeared becomes the starting
    // point of this move.
    focused(scene);
    const std::vector<Button*> order = readingOrder(scene);
    if (order.empty()) {
        focused_ = nullptr;
        return nullptr;
    }
    const auto at = std::find(order.begin(), order.end(), focused_);
    if (at == order.end()) {
        focused_ = move == Move::Previous ? order.back() : order.front();
        return focused_;
    }
    // On a scroll bar, Up and Down scroll its view; at the end of it they move on.
    if (auto* bar = dynamic_cast<ScrollBar*>(*at); bar != nullptr && (move == Move::Up || move == Move::Down)) {
        if (bar->step(move == Move::Down ? 1 : -1)) return focused_;
    }
    const size_t i = static_cast<size_t>(at - order.begin());
    if (move == Move::Next) {
        focused_ = order[(i + 1) % order.size()];
    } else if (move == Move::Previous) {
        // Adding the size first keeps the unsigned index from going below zero: from 0 of 5, (0 +
        // 5 - 1) % 5 is 4.
        focused_ = order[(i + order.size() - 1) % order.size()];
    } else {
        // The nearest button that way, counting a sideways step twice.
        const Vec2 from = (*at)->canvasRect().center;
        Button* best = nullptr;
        float bestCost = std::numeric_limits<float>::max();
        for (Button* b : order) {
            if (b == *at) continue;
            const Vec2 to = b->canvasRect().center;
            const float dx = to.x - from.x, dy = to.y - from.y;
            float ahead = 0, aside = 0;
            switch (move) {
                case Move::Up: ahead = dy, aside = dx; break;
                case Move::Down: ahead = -dy, aside = dx; break;
                case Move::Right: ahead = dx, aside = dy; break;
                default: ahead = -dx, aside = dy; break;
            }
            if (ahead <= 1) continue;
            // A button 100 ahead and 60 aside costs 220 and loses to one 200 straight ahead; on
            // equal costs the earlier in reading order stays.
            const float cost = ahead + 2 * std::fabs(aside);
            if (cost < bestCost) bestCost = cost, best = b;
        }
        if (best != nullptr) focused_ = best;
    }
    return focused_;
}

bool KeyboardFocus::press(const Scene& scene) {
    Button* b = focused(scene);
    return b != nullptr && b->press();
}
