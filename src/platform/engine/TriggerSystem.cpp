#include "platform/engine/TriggerSystem.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"

namespace {

// Every live collider of every scene; the trigger system picks its own scene's.
// Kept up to date by the colliders themselves, so a frame does not search the
// whole scene for them.
std::vector<TriggerCollider*>& registry() {
    static std::vector<TriggerCollider*> colliders;
    return colliders;
}

void forget(TriggerCollider* c) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}

}  // namespace

const std::vector<TriggerCollider*>& TriggerCollider::live() { return registry(); }

TriggerCollider::~TriggerCollider() { forget(this); }

void TriggerCollider::onEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void TriggerCollider::onDisable() { forget(this); }

void TriggerSystem::update(float) {
    const Scene* scene = &gameObject().scene();
    struct Placed {
        TriggerCollider* collider;
        float x, y, radius;
    };
    std::vector<Placed> colliders;
    for (TriggerCollider* c : TriggerCollider::live()) {
        if (&c->gameObject().scene() != scene || c->isDestroyed()) continue;
        const Vec3 p = c->transform().position();
        colliders.push_back({c, p.x, p.y, c->radius});
    }
    struct Hit {
        GameObject* a;
        GameObject* b;
    };
    std::vector<Hit> fresh;
    now_.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Placed& a = colliders[i];
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            const Placed& b = colliders[j];
            const float r = a.radius + b.radius;
            const float dx = a.x - b.x, dy = a.y - b.y;
            if (dx * dx + dy * dy > r * r) continue;
            // The same pair whichever became live first.
            const Pair key = std::less<const TriggerCollider*>()(a.collider, b.collider)
                                 ? Pair{a.collider, b.collider}
                                 : Pair{b.collider, a.collider};
            if (!std::binary_search(touching_.begin(), touching_.end(), key)) {
                fresh.push_back({&a.collider->gameObject(), &b.collider->gameObject()});
            }
            now_.push_back(key);
        }
    }
    std::sort(now_.begin(), now_.end());
    std::swap(touching_, now_);
    // Delivered after the scan: a handler may destroy or move what it touched.
    for (const Hit& h : fresh) {
        if (!h.a->isDestroyed() && !h.b->isDestroyed()) h.a->sendTriggerEnter(*h.b);
        if (!h.a->isDestroyed() && !h.b->isDestroyed()) h.b->sendTriggerEnter(*h.a);
    }
}
