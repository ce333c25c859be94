/*
 * Keeps the object tree and each object's components, and tells the scene when something changes.
 * Activity is never cached: it is worked out by climbing the parent links, so setActive and
 * setParent compare the answer before and after a change and report only a real flip. destroy()
 * frees nothing here. It sets marks down the subtree and raises a flag on the scene, and the
 * lookups leave marked components out from then on. Parent and child links are plain pointers that
 * setParent must change together.
 */
#include "platform/engine/GameObject.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Scene.hpp"

namespace {
// One counter serves every object, so a later attach gets a higher number whichever object it is
// on. The first number is 1.
uint64_t nextComponentOrder() {
    static uint64_t order = 0;
    return ++order;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

// The loop is spelled out because std::vector does not promise in which order its own destructor
// ends the elements.
GameObject::~GameObject() {
    // Newest first, as they were built on one another.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes. Under an inactive parent both answers are false, so the flag
    // is stored but the scene hears nothing.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (was != now) scene_->activityChanged(*this, now);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    // Returning here also keeps the place among the siblings: setting the same parent again does
    // not move the object to the end.
    if (parent == parent_) return;
    if (parent != nullptr) {
        // A loop in the parent links would keep activeInHierarchy() and root() climbing forever,
        // so this is checked before any link is touched. A throw leaves the tree as it was.
        if (isSelfOrAncestorOf(*parent)) {
            throw std::invalid_argument("setParent: \"" + parent->name() + "\" cannot become the parent of \"" +
                                        name_ + "\", it is that object or under it");
        }
        if (parent->scene_ != scene_) {
            throw std::invalid_argument("setParent: \"" + parent->name() + "\" and \"" + name_ +
                                        "\" belong to different scenes");
        }
    }
    // The world placement is only needed to keep it (scene builders parent thousands of objects).
    Vec3 worldPosition, worldScale;
    Quaternion worldRotation;
    if (keepWorldPosition) {
        worldPosition = transform_.position();
        worldRotation = transform_.rotation();
        worldScale = transform_.lossyScale();
    }
    // Must be read while the old parent is still linked, as the move itself can switch the object
    // on or off.
    bool was = activeInHierarchy();

    // std::erase keeps the order of the remaining siblings, which child() and findDescendant()
    // depend on for their first match.
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);

    // Runs after relinking, so that the saved world values are applied under the new parent.
    if (keepWorldPosition) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        // The local scale is the world scale divided by the parent's: a world scale of 6 under a
        // parent of 2 becomes 3. An axis on which the parent is 0 gets 0 instead of a division by
        // zero.
        Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
        transform_.localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                 parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
    }
    // Under an object on its way out, this goes with it.
    if (parent_ != nullptr && parent_->marked_ && !marked_) markSubtree();

    bool now = activeInHierarchy();
    if (was != now) scene_->activityChanged(*this, now);
}

// Takes one name per round. "Panel/Button" first looks for "Panel" among the children, then drops
// those six characters and looks for "Button" under what it found. The first sibling with a
// matching name is taken for good: if the rest of the path is not under it, the result is nullptr
// even when a later sibling has the same name.
GameObject* GameObject::child(std::string_view nameOrPath) const {
    const GameObject* at = this;
    while (true) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* c : at->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        if (slash == std::string_view::npos) return const_cast<GameObject*>(next);
        at = next;
        nameOrPath.remove_prefix(slash + 1);
    }
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child. The object itself is not tested.
GameObject* GameObject::findDescendant(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->name_ == name) return c;
        if (GameObject* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

// The argument is only compared, not dereferenced; isDestroyed() is asked of the list's own entry
// after a match.
bool GameObject::holds(const Component* component) const {
    if (component == nullptr) return false;
    const auto it = std::find(componentPtrs_.begin(), componentPtrs_.end(), component);
    return it != componentPtrs_.end() && !(*it)->isDestroyed();
}

void GameObject::sendTriggerEnter(GameObject& other) {
    if (marked_ || !activeInHierarchy()) return;
    std::vector<Component*> targets = componentPtrs_;  // a handler may add components
    for (Component* c : targets) {
        // The flags are read right before each call, so what an earlier handler did to a later
        // component counts.
        if (c->live_ && !c->isDestroyed()) c->runTriggerEnter(other);
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    // markSubtree() has already passed if the object is marked, so a component added after it must
    // pick the mark up here.
    raw->ownerMarked_ = marked_;
    raw->order_ = nextComponentOrder();
    components_.push_back(std::move(component));
    // Both lists grow together to stay in the same order. Owner and order number are set before
    // the scene gets to see the component.
    componentPtrs_.push_back(raw);
    scene_->registerComponent(raw);
    return *raw;
}

// Copies the mark to each component, so that a component can tell its owner is going without
// asking it. Marking a subtree twice changes nothing.
void GameObject::markSubtree() {
    marked_ = true;
    for (Component* c : componentPtrs_) c->ownerMarked_ = true;
    noteDestroyRequest();
    for (GameObject* c : children_) c->markSubtree();
}

void GameObject::noteDestroyRequest() { scene_->anyMarked_ = true; }

const GameObject& GameObject::root() const {
    const GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

// Climbs from the other object, which costs its depth and not the size of this subtree. An object
// counts as its own ancestor here, which is how setParent refuses an object as its own parent.
bool GameObject::isSelfOrAncestorOf(const GameObject& other) const {
    for (const GameObject* o = &other; o != nullptr; o = o->parent_) {
        if (o == this) return true;
    }
    return false;
}

// Appends parents before their children, the order in which the InChildren templates return their
// results. Starting on an inactive object without includeInactive gives an empty list, even if its
// own flag is on and only a parent is off.
void GameObject::collect(std::vector<const GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    out.push_back(this);
    for (const GameObject* c : children_) {
        if (includeInactive || c->activeSelf_) c->collect(out, includeInactive);
    }
}

void destroy(GameObject* object) {
    if (object != nullptr) object->markSubtree();
}

void destroy(Component* component) {
    if (component == nullptr) return;
    component->marked_ = true;
    // Marking one component does not pass through markSubtree(), so the scene has to be told here.
    // A component without an owner only gets its mark.
    if (component->owner_ != nullptr) component->owner_->noteDestroyRequest();
}
