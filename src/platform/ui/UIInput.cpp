/*
 * Decides which widget or button a point belongs to and presses buttons by name under the same
 * rules. Hit tests start from one list of widgets in draw order, searched from the end so that the
 * topmost comes first. A button counts as pressable when judge finds no reason against it, and
 * that one verdict serves the pressable list, the explanation and the click by name. Pointer
 * updates then mark hover and press state on the scene's buttons.
 */
#include "platform/ui/UIInput.hpp"

#include <functional>

#include "platform/engine/ObjectPath.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Widget.hpp"

namespace {

bool isSelfOrAncestor(const GameObject& ancestor, const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Every object not destroyed, each before its children, in the order of the roots and children.
template <class Visit>
void forEachObject(const Scene& scene, const Visit& visit) {
    std::vector<const GameObject*> stack;
    const std::vector<GameObject*> roots = scene.roots();
    // Pushed in reverse so that the first root, and below the first child, is popped first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        // Skipping a destroyed object also skips everything beneath it, as its children are never
        // pushed.
        if (object->isDestroyed()) continue;
        visit(*object);
        const auto& children = object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

Widget* topmostIn(const std::vector<Widget*>& widgets, Vec2 point) {
    // Later widgets are drawn over earlier ones, so the first match from the back is the one on
    // top.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        // What a scroll view has moved out of its viewport takes no clicks.
        if ((*it)->raycastTarget && (*it)->containsCanvasPoint(point) && ScrollView::reaches((*it)->gameObject(), point)) {
            return *it;
        }
    }
    return nullptr;
}

// How far a button got towards being clickable; a higher rank is closer.
struct Verdict {
    // Lower than any rank judge gives, so the first failure replaces it.
    int rank = 0;
    std::string reason;  // "" when it can be pressed
};

// widgets: the scene's draw order.
Verdict judge(const std::vector<Widget*>& widgets, const Button& button) {
    const std::string& name = button.gameObject().name();
    if (!button.isActiveAndEnabled() || button.isDestroyed()) return {1, "button " + name + " is not active"};
    const Canvas* canvas = button.canvas();
    if (canvas == nullptr) return {2, "button " + name + " is not on a canvas"};
    // Shares the rank of an inactive button, although it can be tested only once a canvas is known
    // to exist.
    if (!canvas->enabled()) return {1, "button " + name + " is not active"};
    if (!button.interactable) return {3, "button " + name + " is not interactable"};
    const Rect rect = button.canvasRect();
    if (!rect.hasArea()) return {4, "button " + name + " has no size on screen"};
    // Only the centre is tested, so a button covered merely at its edges still passes.
    const Widget* hit = topmostIn(widgets, rect.center);
    if (hit == nullptr) return {5, "button " + name + " is not a raycast target"};
    // A hit on a caption or icon inside the button counts as the button, matching the climb from
    // the hit in topmostButtonAt.
    if (!isSelfOrAncestor(button.gameObject(), hit->gameObject())) {
        return {6, "button " + name + " is covered by " + hit->gameObject().name()};
    }
    if (!button.onClick) return {7, "button " + name + " has no onClick handler"};
    return {8, ""};
}

}  // namespace

std::vector<Widget*> UIInput::drawOrder(const Scene& scene) {
    std::vector<Widget*> out;
    for (const Canvas* canvas : Canvas::inDrawOrder(scene)) {
        std::vector<Widget*> widgets = canvas->widgetsInDrawOrder();
        // Whole canvases are appended one after another, so everything on a later canvas lies
        // above everything on an earlier one.
        out.insert(out.end(), widgets.begin(), widgets.end());
    }
    return out;
}

Widget* UIInput::raycast(const Scene& scene, Vec2 canvasPoint) { return topmostIn(drawOrder(scene), canvasPoint); }

Button* UIInput::topmostButtonAt(const Scene& scene, Vec2 canvasPoint) {
    const Widget* hit = raycast(scene, canvasPoint);
    if (hit == nullptr) return nullptr;
    for (const GameObject* o = &hit->gameObject(); o != nullptr; o = o->parent()) {
        for (Button* b : o->getComponents<Button>()) {
            // The first enabled button decides, and a non-interactable one ends the search instead
            // of passing the click to a button further out. Disabled ones are skipped.
            if (b->enabled()) return b->interactable ? b : nullptr;
        }
        // Tested after the buttons, so one on the canvas object itself can still be found.
        if (o->getComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

std::vector<Button*> UIInput::pressableButtons(const Scene& scene) {
    std::vector<Button*> out;
    // Built once and shared by all the checks, since each verdict needs the whole scene's order.
    const std::vector<Widget*> widgets = drawOrder(scene);
    for (Widget* w : widgets) {
        auto* b = dynamic_cast<Button*>(w);
        if (b != nullptr && judge(widgets, *b).reason.empty()) out.push_back(b);
    }
    return out;
}

std::string UIInput::whyNotPressable(const Scene& scene, const Button& button) {
    return judge(drawOrder(scene), button).reason;
}

std::string UIInput::clickByName(const Scene& scene, std::string_view objectName) {
    std::vector<Button*> candidates;
    // Only objects with the path's last name can match: the path is looked at for those alone.
    const std::string_view last = objectName.substr(objectName.rfind('/') + 1);
    forEachObject(scene, [&](const GameObject& object) {
        if (object.name() != last || !ObjectPath::matches(object, objectName)) return;
        // Collected from the object tree and not from the draw order, so a hidden button is found
        // too and can be reported as not active.
        for (Button* b : object.getComponents<Button>()) candidates.push_back(b);
    });
    if (candidates.empty()) return "no button named " + std::string(objectName);

    const std::vector<Widget*> widgets = drawOrder(scene);
    Verdict best;
    for (Button* b : candidates) {
        Verdict v = judge(widgets, *b);
        if (v.reason.empty()) {
            // Returns straight after the press, because the handler may change the scene and the
            // collected pointers must not be used again.
            b->press();
            return "";
        }
        // Only a strictly higher rank replaces the reason, so among equals the first candidate's
        // is kept.
        if (v.rank > best.rank) best = std::move(v);
    }
    return best.reason;
}

void UIInput::updatePointer(const Scene& scene, std::optional<Vec2> canvasPoint, bool buttonDown) {
    // With the pointer outside the window this is null, matches no button, and so clears both
    // flags everywhere.
    const Button* hot = canvasPoint ? topmostButtonAt(scene, *canvasPoint) : nullptr;
    // Once a frame in the window: most objects hold no button, so look for one
    // before collecting them.
    forEachObject(scene, [&](const GameObject& object) {
        if (object.getComponent<Button>() == nullptr) return;
        for (Button* b : object.getComponents<Button>()) {
            b->hovered = b == hot;
            // Depends on hovered, so sliding off a button with the pointer still held clears its
            // pressed state.
            b->pressed = b->hovered && buttonDown;
        }
    });
}
