/*
 * Creates a fixed set of sprites once in start, then moves the same ones every update, so nothing
 * is created or removed while the confetti falls.
 */
#include "decoration/ConfettiRain.hpp"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Sprite.hpp"

void ConfettiRain::start() {
    // The colour is picked by index modulo the list's size, so an empty list would divide by zero.
    if (colors.empty()) colors.push_back(Color{1, 1, 1, 1});
    for (int i = 0; i < pieces; ++i) {
        GameObject& object = gameObject().scene().createObject("Confetti" + std::to_string(i), &gameObject());
        Sprite& sprite = object.addComponent<Sprite>();
        sprite.size = pieceSize;
        sprite.color = colors[static_cast<size_t>(i) % colors.size()];
        sprite.raycastTarget = false;
        Piece p{&sprite, Random::range(-area.x / 2, area.x / 2), fallSpeed * Random::range(0.5f, 1.5f),
                Random::range(0.0f, 6.2832f), Random::range(2.0f, 6.0f)};
        // The first fall starts anywhere on the way down, so the rain is full at once.
        object.transform().localPosition = Vec3{p.x, Random::range(-area.y / 2, area.y / 2), 0};
        pieces_.push_back(p);
    }
}

void ConfettiRain::update(float dt) {
    for (Piece& p : pieces_) {
        Transform& t = p.sprite->transform();
        p.phase += p.turn * dt;
        t.localPosition.y -= p.speed * dt;
        // The margin is one piece height: with the default sizes a piece below -990 restarts at
        // 990, in a new column but with its old speed.
        if (t.localPosition.y < -area.y / 2 - pieceSize.y) {
            t.localPosition.y = area.y / 2 + pieceSize.y;
            p.x = Random::range(-area.x / 2, area.x / 2);
        }
        // Set from the column p.x rather than added to, so the sway never builds up into drift.
        t.localPosition.x = p.x + sway * std::sin(p.phase * 0.5f);
        // Turning over: seen edge-on twice a turn, never quite gone.
        p.sprite->size.x = pieceSize.x * std::max(0.15f, std::fabs(std::cos(p.phase)));
    }
}
