#pragma once

// What a projectile can hurt: a Pluto ship, an alien or one of the player's
// troops on Alpha. The component that takes the hit implements this, on the
// object that carries the trigger collider or one of its parents.
class ProjectileHittable {
public:
    enum class Kind { PlutoShip, AlphaAlien, PlayerTroop };

    virtual Kind hitKind() const = 0;
    virtual void takeDamage(int damage) = 0;

protected:
    ~ProjectileHittable() = default;
};
