/*
 * Checks the ways of finding objects and components: by name, tag, type, child path and ancestor
 * path. The fixture fills a scene with objects of the same name that differ in being active,
 * inactive, under an inactive parent or marked for destruction, so each lookup shows which of them
 * it admits and in what order. Later tests add small trees of their own to check search order,
 * remembered answers and parenting.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.hpp"
#include "platform/engine/ObjectPath.hpp"

namespace {

struct Marker : Component {};
struct Other : Component {};

// Four objects named "Target" tagged "Team", each hidden from lookups in its own way
// except "live", and one child of live with the same name.
class EngineFind : public EngineCoreTest {
protected:
    // The creation order matters: the inactive object comes first, so a lookup that ignored
    // activity would return it instead of live.
    EngineFind() {
        off = &make("Target", "offRoot");
        off->setActive(false);
        GameObject& hiddenParent = scene().createObject("HiddenParent");
        hiddenParent.setActive(false);
        underOff = &make("Target", "underInactive", &hiddenParent);
        doomed = &make("Target", "doomed");
        // Only marks the object. No step runs here, so it stays in the scene until a test steps
        // the engine.
        destroy(doomed);
        live = &make("Target", "live");
        liveChild = &make("Target", "liveChild", live);
    }

    GameObject& make(const char* name, const char* id, GameObject* parent = nullptr) {
        GameObject& o = scene().createObject(name, parent);
        o.setTag("Team");
        o.addComponent<Marker>();
        // The objects share a name, so their addresses tell them apart when a test reports which
        // ones it found.
        ids[&o] = id;
        return o;
    }

    std::map<const GameObject*, std::string> ids;
    GameObject* off = nullptr;
    GameObject* underOff = nullptr;
    // Valid until the first step, which frees the object.
    GameObject* doomed = nullptr;
    GameObject* live = nullptr;
    GameObject* liveChild = nullptr;
};

TEST_F(EngineFind, NameAndTagLookupsSeeActiveObjectsOnly) {
    EXPECT_EQ(scene().find("Target"), live);
    EXPECT_EQ(scene().findWithTag("Team"), live);
    EXPECT_EQ(scene().findAllWithTag("Team"), (std::vector<GameObject*>{live, liveChild}));
    EXPECT_EQ(scene().find("Nobody"), nullptr);
    EXPECT_EQ(scene().findWithTag("Untagged"), nullptr);  // only the inactive parent is untagged
    EXPECT_EQ(scene().findIncludingInactive("Target"), off);

    // Hides liveChild too, since a child of an inactive object does not count as active.
    live->setActive(false);
    EXPECT_EQ(scene().find("Target"), nullptr);
    EXPECT_EQ(scene().findWithTag("Team"), nullptr);
    EXPECT_TRUE(scene().findAllWithTag("Team").empty());
    off->setActive(true);
    EXPECT_EQ(scene().find("Target"), off);
}

TEST_F(EngineFind, FindComponentWantsAnEnabledComponentOnAnActiveObject) {
    EXPECT_EQ(scene().findComponent<Marker>(), live->getComponent<Marker>());
    // Disables just the component; its object stays active, and the search passes on to the
    // child's marker.
    live->getComponent<Marker>()->setEnabled(false);
    EXPECT_EQ(scene().findComponent<Marker>(), liveChild->getComponent<Marker>());
    EXPECT_EQ(scene().findComponents<Marker>().size(), 1u);
    EXPECT_EQ(scene().findComponent<Other>(), nullptr);
}

TEST_F(EngineFind, ComponentsInChildrenSearchSelfThenDescendantsDepthFirst) {
    GameObject& root = scene().createObject("Root");
    GameObject& a = scene().createObject("A", &root);
    GameObject& a1 = scene().createObject("A1", &a);
    GameObject& b = scene().createObject("B", &root);
    // Markers are added to A1, B and then Root, yet the results below start with Root: order
    // follows the tree, not the time of adding.
    Marker& ma1 = a1.addComponent<Marker>();
    Marker& mb = b.addComponent<Marker>();
    Marker& mroot = root.addComponent<Marker>();

    EXPECT_EQ(root.getComponentInChildren<Marker>(), &mroot);
    EXPECT_EQ(root.getComponentsInChildren<Marker>(), (std::vector<Marker*>{&mroot, &ma1, &mb}));
    a.setActive(false);
    // Switching off A hides the whole branch, so A1's marker drops out although A1 itself was
    // never switched off. Passing true brings it back.
    EXPECT_EQ(root.getComponentsInChildren<Marker>(), (std::vector<Marker*>{&mroot, &mb}));
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true), (std::vector<Marker*>{&mroot, &ma1, &mb}));
    // The starting object must be active as well, or the search finds nothing.
    EXPECT_EQ(a.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a.getComponentInChildren<Marker>(true), &ma1);
    EXPECT_EQ(root.getComponentInChildren<Other>(true), nullptr);
    EXPECT_EQ(ma1.getComponent<Marker>(), &ma1);
}

struct Base : Component {};
struct Derived : Base {};

// getComponent remembers its last answer per object: asked again after the
// answer was destroyed, freed, or for another type, it must still give the
// first live match in the object's order.
TEST_F(EngineFind, GetComponentAnswersTheFirstLiveMatchWhateverWasAskedBefore) {
    GameObject& o = scene().createObject("Holder");
    Derived& first = o.addComponent<Derived>();
    Marker& marker = o.addComponent<Marker>();
    Base& second = o.addComponent<Base>();

    EXPECT_EQ(o.getComponent<Base>(), &first);  // a derived one counts, in order
    EXPECT_EQ(o.getComponent<Derived>(), &first);
    EXPECT_EQ(o.getComponent<Marker>(), &marker);  // another type between two asks
    EXPECT_EQ(o.getComponent<Base>(), &first);
    EXPECT_EQ(o.getComponent<Other>(), nullptr);

    destroy(&first);  // marked: no longer an answer, before and after step 5
    EXPECT_EQ(o.getComponent<Base>(), &second);
    EXPECT_EQ(o.getComponent<Derived>(), nullptr);
    engine.step(0.1f);
    EXPECT_EQ(o.getComponent<Base>(), &second);

    destroy(&second);
    engine.step(0.1f);  // freed: a remembered pointer to it must not be used
    EXPECT_EQ(o.getComponent<Base>(), nullptr);
    // The ask just before this found no Base, so a remembered miss must give way to the new
    // component.
    Derived& later = o.addComponent<Derived>();
    EXPECT_EQ(o.getComponent<Base>(), &later);
    EXPECT_EQ(o.getComponent<Marker>(), &marker);

    Other& other = o.addComponent<Other>();  // added after a failed ask
    EXPECT_EQ(o.getComponent<Other>(), &other);
    EXPECT_EQ(marker.getComponent<Other>(), &other);
}

TEST_F(EngineFind, ChildPathsAndDescendantsIncludeInactiveObjects) {
    GameObject& canvas = scene().createObject("Canvas");
    GameObject& panel = scene().createObject("Panel", &canvas);
    GameObject& button = scene().createObject("Button", &panel);
    panel.setActive(false);
    EXPECT_EQ(canvas.child("Panel"), &panel);
    EXPECT_EQ(canvas.child("Panel/Button"), &button);
    // child follows the path one level at a time from the direct children, so a grandchild needs
    // its full path. findDescendant searches any depth but leaves out the object it starts from.
    EXPECT_EQ(canvas.child("Button"), nullptr);
    EXPECT_EQ(canvas.child("Panel/Nope"), nullptr);
    EXPECT_EQ(canvas.findDescendant("Button"), &button);
    EXPECT_EQ(canvas.findDescendant("Canvas"), nullptr);
    EXPECT_EQ(canvas.children(), std::vector<GameObject*>{&panel});
    EXPECT_EQ(button.parent(), &panel);
}

TEST_F(EngineFind, RootsAreTheTopObjectsInCreationOrder) {
    std::vector<std::string> names;
    // HiddenParent was not created through make and has no id, so its own name is used.
    for (GameObject* r : scene().roots()) names.push_back(ids.count(r) ? ids[r] : r->name());
    // A marked object stays among the roots until the frame ends, and inactive ones are listed as
    // well; children are not.
    EXPECT_EQ(names, (std::vector<std::string>{"offRoot", "HiddenParent", "doomed", "live"}));
    engine.step(0.1f);  // "doomed" goes
    EXPECT_EQ(scene().roots().size(), 3u);
}

TEST_F(EngineFind, ParentingRejectsCycles) {
    // Making an object a child of its own descendant, or of itself, is refused, and the checks
    // below show that the links stay as they were.
    EXPECT_THROW(live->setParent(liveChild), std::invalid_argument);
    EXPECT_THROW(live->setParent(live), std::invalid_argument);
    EXPECT_EQ(liveChild->parent(), live);
    EXPECT_EQ(live->parent(), nullptr);
    EXPECT_EQ(live->children(), std::vector<GameObject*>{liveChild});
}

// Uses the plain fixture, so the objects made by EngineFind are not in this scene.
TEST_F(EngineCoreTest, PathsNameAncestorsInOrderNotNecessarilyParents) {
    // UI / A / panel / X and UI / B / panel / X, and an X nested in an X.
    GameObject& ui = scene().createObject("UI");
    GameObject& a = scene().createObject("A", &ui);
    GameObject& aX = scene().createObject("X", &scene().createObject("panel", &a));
    GameObject& bX = scene().createObject("X", &scene().createObject("panel", &scene().createObject("B", &ui)));
    GameObject& xInX = scene().createObject("X", &aX);
    destroy(&scene().createObject("X", &a));  // being destroyed: never named

    struct Case {
        const char* path;
        std::vector<GameObject*> found;
    };
    // The last part of a path must be the object's name, and the earlier parts must occur among
    // its ancestors in that order, with gaps allowed. "UI/panel/X" skips A or B and finds all
    // three, while "B/A/X" finds none, as no A lies below B. Results follow the tree: xInX comes
    // before bX although it was created later. An empty part makes the path match nothing.
    for (const Case& c : {Case{"X", {&aX, &xInX, &bX}}, Case{"A/X", {&aX, &xInX}}, Case{"UI/panel/X", {&aX, &xInX, &bX}},
                          Case{"X/X", {&xInX}}, Case{"B/A/X", {}}, Case{"panel/A/X", {}}, Case{"UI/A/panel/X/X", {&xInX}},
                          Case{"A//X", {}}, Case{"", {}}, Case{"X/", {}}}) {
        EXPECT_EQ(ObjectPath::findAll(scene(), c.path), c.found) << c.path;
    }
    // A leading slash leaves an empty first part, which makes the path invalid.
    EXPECT_FALSE(ObjectPath::valid("/X"));
    EXPECT_TRUE(ObjectPath::valid("A/X"));
    // Unlike the patterns above, the path built for an object names each ancestor from the root
    // down.
    EXPECT_EQ(ObjectPath::of(xInX), "UI/A/panel/X/X");
}

}  // namespace
