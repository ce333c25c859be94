#include "platform/engine/TriggerSystem.hpp"

#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"

void TriggerSystem::update(float) {
    std::vector<TriggerCollider*> colliders = gameObject().scene().findComponents<TriggerCollider>();
    struct Hit {
        GameObject* a;
        GameObject* b;
    };
    std::vector<Hit> fresh;
    std::set<std::pair<const TriggerCollider*, const TriggerCollider*>> now;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Vec3 pi = colliders[i]->transform().position();
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            const Vec3 pj = colliders[j]->transform().position();
            const float r = colliders[i]->radius + colliders[j]->radius;
            const float dx = pi.x - pj.x, dy = pi.y - pj.y;
            if (dx * dx + dy * dy > r * r) continue;
            const std::pair<const TriggerCollider*, const TriggerCollider*> key{colliders[i], colliders[j]};
            if (touching_.count(key) == 0)
                fresh.push_back({&colliders[i]->gameObject(), &colliders[j]->gameObject()});
            now.insert(key);
        }
    }
    touching_ = std::move(now);
    // Delivered after the scan: a handler may destroy or move what it touched.
    for (const Hit& h : fresh) {
        if (!h.a->isDestroyed() && !h.b->isDestroyed()) h.a->sendTriggerEnter(*h.b);
        if (!h.a->isDestroyed() && !h.b->isDestroyed()) h.b->sendTriggerEnter(*h.a);
        ++delivered_;
    }
}
