/*
 * Moves each icon by time in update() and hands its landing to a callback. icons_ and handlers_
 * are parallel lists: play() appends to both and update() erases from both, so one index names an
 * icon and its handler.
 */
#include "platform/sdk/CollectEffect.hpp"

#include <algorithm>

Vec2 CollectEffect::Icon::position() const {
    // Eased flight along a straight line; a waiting icon sits at its start.
    const float t = std::clamp(elapsed, 0.0f, 1.0f);
    // Slow at both ends: t = 0.25 gives 0.0625 * 2.5, about 0.16 of the way.
    const float e = t * t * (3 - 2 * t);
    return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e};
}

void CollectEffect::play(CollectionType type, int count, Vec2 from, Vec2 to, std::function<void()> onIconArrived) {
    for (int i = 0; i < count; ++i) {
        icons_.push_back(Icon{type, from, to, spacingSeconds * static_cast<float>(i), 0});
        handlers_.push_back(onIconArrived);
        ++played_;
    }
}

void CollectEffect::update(float dt) {
    // Keeps the division by flight finite when flightSeconds is zero or negative.
    const float flight = flightSeconds > 0 ? flightSeconds : 0.001f;
    std::vector<std::function<void()>> landed;
    for (std::size_t i = 0; i < icons_.size();) {
        Icon& icon = icons_[i];
        if (icon.delay > 0) {
            icon.delay -= dt;
            ++i;
            continue;
        }
        icon.elapsed += dt / flight;
        if (icon.elapsed >= 1.0f) {
            landed.push_back(std::move(handlers_[i]));
            // The next icon slides into slot i, so i is not advanced here.
            icons_.erase(icons_.begin() + static_cast<long>(i));
            handlers_.erase(handlers_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Handlers run after the list is settled: one may release more icons.
    for (auto& h : landed)
        if (h) h();
}
