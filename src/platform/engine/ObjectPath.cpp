/*
 * Turns slash-separated paths into object lookups and writes an object's own path. A path is split
 * into views by names, refused by valid if a part is empty, then compared by fits from the last
 * name upwards. findAll runs that test on objects met while descending from the scene's roots. The
 * views point into the caller's text, so they must not outlive it.
 */
#include "platform/engine/ObjectPath.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"

namespace {

std::vector<std::string_view> names(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            // The tail is pushed even when empty, so the result has at least one part, which fits
            // needs for back(); "a/" gives "a" and "", which valid rejects.
            out.push_back(path.substr(start));
            return out;
        }
        out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
}

bool fits(const GameObject& object, const std::vector<std::string_view>& parts) {
    if (parts.back() != object.name()) return false;
    // The nearest ancestor that fits each earlier name: if any chain of ancestors
    // fits, this one does.
    size_t next = parts.size() - 1;
    // With parts A, B and an object B under X under A, next starts at 1, stays there at X and
    // drops to 0 at A.
    for (const GameObject* up = object.parent(); up != nullptr && next > 0; up = up->parent()) {
        if (up->name() == parts[next - 1]) --next;
    }
    return next == 0;
}

void collect(GameObject& object, const std::vector<std::string_view>& parts, std::vector<GameObject*>& out) {
    if (object.isDestroyed()) return;
    if (fits(object, parts)) out.push_back(&object);
    for (GameObject* child : object.children()) collect(*child, parts, out);
}

}  // namespace

namespace ObjectPath {

bool valid(std::string_view path) {
    for (std::string_view name : names(path)) {
        if (name.empty()) return false;
    }
    return true;
}

bool matches(const GameObject& object, std::string_view path) { return valid(path) && fits(object, names(path)); }

std::vector<GameObject*> findAll(const Scene& scene, std::string_view path) {
    std::vector<GameObject*> out;
    if (!valid(path)) return out;
    const std::vector<std::string_view> parts = names(path);
    for (GameObject* root : scene.roots()) collect(*root, parts, out);
    return out;
}

std::string of(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

}  // namespace ObjectPath
