/*
 * Turns pluto.json into a working defence: one object holds the trigger system and the ship
 * spawner, and a mount with a barrel and a turret is made for each gun. Ships and projectiles are
 * not created here; they are described by Prefab functions that fill in an empty object when
 * called. Settings are read and checked while the scene is built, so a bad entry shows up then and
 * not at the first spawn or shot. The spawner receives its points and templates, and the turrets
 * share one projectile template and one parent for their shots.
 */
#include "scenes/PlutoDefence.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include "decoration/AutoMovement.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/TriggerSystem.hpp"
#include "platform/engine/VisualShape.hpp"
#include "scenes/SceneKit.hpp"
#include "space/OverheadLifeBar.hpp"
#include "space/PlutoEnemySpaceship.hpp"
#include "space/PlutoShipSpawnController.hpp"
#include "space/Projectile.hpp"
#include "space/Turrent.hpp"

namespace {

// Read once by the run's asset loader.
const AssetFile& file() { return AssetLoader::current().file("pluto.json"); }

// Short name for the static helper that makes the key of one list entry, used wherever a list is
// walked by index.
constexpr auto at = &AssetFile::at;

// Sizes are in two parts: barSize is the drawn rectangle, while fullLength and y are scale factors
// on it. With barSize 1 x 0.2, fullLength 2 and y 1, the full bar measures 2 x 0.2.
struct LifeBarLook {
    float fullLength, y, height;
    Vec2 barSize;
    Color color, lowColor, back;
};

struct ShipKind {
    std::string name;
    float maxHP, speed, hitRadius;
    Vec2 size;
    Color hull, trim;
};

// Returns a function that builds one ship on the object it is given. Everything is captured by
// value, because the ShipKind and LifeBarLook it comes from are locals of the build and are gone
// when a ship is spawned.
Prefab shipTemplate(const ShipKind& kind, const LifeBarLook& bar, float destroyDelay, float lifetime) {
    return [kind, bar, destroyDelay, lifetime](GameObject& root) {
        root.setName(kind.name);
        root.setTag("Enemy");
        Scene& scene = root.scene();
        auto& ship = root.addComponent<PlutoEnemySpaceship>();
        ship.maxHP = kind.maxHP;
        ship.destroyDelay = destroyDelay;
        ship.maxLifetime = lifetime;
        // Measured from the ship's centre: half the hull height plus the configured gap. A hull 2
        // high with a gap of 0.3 puts the bar 1.3 up.
        ship.lifeBarOffset = Vec3{0, kind.size.y / 2 + bar.height, 0};
        auto& mover = root.addComponent<AutoMovement>();
        mover.forwardOnly = true;
        mover.speed = kind.speed;
        root.addComponent<TriggerCollider>().radius = kind.hitRadius;

        // Drawn shapes go on a child and not on the root, so the ship can handle its look apart
        // from the object that moves and collides.
        GameObject& look = scene.createObject("Hull", &root);
        const Vec2 s = kind.size;
        VisualShape::addEllipse(look, s, kind.hull, 3);
        // Every detail is a fraction of the hull size, so a new kind only needs a size. For a 2 x
        // 1 hull this trim is 0.68 x 0.55, shifted 0.36 forward and 0.12 up.
        VisualShape::addEllipse(look, {s.x * 0.34f, s.y * 0.55f}, kind.trim, 3).offset = {s.x * 0.18f, s.y * 0.12f};
        // The two fins mirror each other across the x axis, sweeping back to the hull's rear end.
        // On a 2 x 1 hull the tips lie at (-1, 0.75) and (-1, -0.75), outside the ellipse.
        VisualShape::addPolygon(look, {{-s.x * 0.1f, 0}, {-s.x * 0.5f, s.y * 0.75f}, {-s.x * 0.3f, 0}}, kind.trim, 3);
        VisualShape::addPolygon(look, {{-s.x * 0.1f, 0}, {-s.x * 0.5f, -s.y * 0.75f}, {-s.x * 0.3f, 0}}, kind.trim, 3);
        ship.look = &look;

        GameObject& fire = scene.createObject("BurningFX", &root);
        fire.addComponent<Effect>().kind = "fire";
        // The fire starts switched off; the ship gets a pointer to it below so that it can be
        // shown later.
        fire.setActive(false);
        ship.burningFX = &fire;

        GameObject& holder = scene.createObject("LifeBar", &root);
        // The backing plate is the full bar plus 0.04 in each direction, which leaves a rim of
        // 0.02 on every side.
        VisualShape::addRect(holder, {bar.barSize.x * bar.fullLength + 0.04f, bar.barSize.y * bar.y + 0.04f}, bar.back, 6);
        GameObject& rect = scene.createObject("LifeBarRect", &holder);
        // The shape sits right of the object's origin, so the bar shrinks toward its left end.
        rect.transform().localPosition = Vec3{-bar.barSize.x * bar.fullLength / 2, 0, -0.01f};
        // Shifting the shape by half its width puts its left edge on the object's origin. With
        // barSize.x 1 and fullLength 2 the origin is at -1, and a scale of 2 fills -1 to 1.
        VisualShape::addRect(rect, bar.barSize, bar.color, 6).offset = {bar.barSize.x / 2, 0};
        auto& lifeBar = holder.addComponent<OverheadLifeBar>();
        lifeBar.lifeBarRect = &rect;
        lifeBar.lifeBarFullLength = bar.fullLength;
        lifeBar.lifeBarY = bar.y;
        lifeBar.lowColor = bar.lowColor;
        // Comes after the rectangle, lengths and low colour are set, since a refresh needs them; 1
        // stands for a full bar.
        lifeBar.refreshLifeBar(1);
        ship.lifeBar = &lifeBar;
    };
}

// Reads all projectile settings once, up front, and returns a function that holds only copies of
// them. The same template can therefore be given to each turret and run for each shot without
// going back to the file.
Prefab projectileTemplate() {
    const AssetFile& f = file();
    const std::string k = "projectile";
    const float speed = f.positive(k + ".speed");
    const int damage = f.atLeastOne(k + ".damage");
    const bool follow = f.boolean(k + ".followTarget");
    const float destroyDelay = f.positive(k + ".destroyDelay");
    const float maxFlight = f.positive(k + ".maxFlightSeconds");
    const float radius = f.positive(k + ".hitRadius");
    const Color color = f.color(k + ".color");
    const float sparkSeconds = f.positive(k + ".explosionSeconds");
    return [=](GameObject& root) {
        root.setName("Projectile");
        root.setTag("Projectile");
        auto& mover = root.addComponent<AutoMovement>();
        mover.forwardOnly = true;
        mover.speed = speed;
        root.addComponent<TriggerCollider>().radius = radius;
        auto& shot = root.addComponent<Projectile>();
        shot.projectileDamage = damage;
        shot.followTarget = follow;
        shot.destroyDelay = destroyDelay;
        shot.maxFlightSeconds = maxFlight;
        GameObject& look = root.scene().createObject("Bolt", &root);
        // The bolt is drawn three times as long as it is high, but the collider stays a circle of
        // the hit radius. With radius 0.1 the drawing is 0.3 x 0.1.
        VisualShape::addEllipse(look, {radius * 3, radius}, color, 5);
        shot.look = &look;
        // A nested template: the shot carries the recipe for its explosion and nothing is created
        // until it is called. Only the duration is captured, so it does not depend on the
        // projectile object still existing.
        shot.explosion = [sparkSeconds](GameObject& boom) {
            boom.setName("Explosion");
            Effect& e = boom.addComponent<Effect>();
            e.kind = "sparkle";
            e.duration = sparkSeconds;
        };
    };
}

}  // namespace

void PlutoDefence::build(Scene& scene) {
    const AssetFile& f = file();
    GameObject& defence = kit::object(scene, "PlutoDefence");
    defence.addComponent<TriggerSystem>();
    auto& spawner = defence.addComponent<PlutoShipSpawnController>();

    // ---- Ships
    const std::string sk = "ships";
    spawner.spawnInterval = f.positive(sk + ".spawnInterval");
    spawner.maxShips = f.atLeastOne(sk + ".maxShips");
    spawner.shipExitAtZ = f.integer(sk + ".exitAtZ");
    // The exit line is stored as an integer on the spawner; the float copy is for comparing with
    // the positions below.
    const float exitZ = static_cast<float>(spawner.shipExitAtZ);
    const float lifetime = f.positive(sk + ".lifetimeSeconds");
    const float destroyDelay = f.positive(sk + ".destroyDelay");
    const size_t points = f.count(sk + ".spawnPoints");
    if (points == 0) f.fail(sk + ".spawnPoints", "at least one spawn point");
    // Spawn points and goals are parallel lists paired by index, so their lengths must match
    // before the loop reads both.
    if (f.count(sk + ".goals") != points) f.fail(sk + ".goals", "one goal per spawn point");
    GameObject& pointParent = kit::object(scene, "ShipSpawnPoints");
    for (size_t i = 0; i < points; ++i) {
        const Vec3 from = f.vec3(at(sk + ".spawnPoints", i));
        const Vec3 to = f.vec3(at(sk + ".goals", i));
        // A ship must start in the sky and be able to get through.
        if (!(from.z > exitZ)) f.fail(at(sk + ".spawnPoints", i), "a z above exitAtZ");
        // Both tests are strict, and their negated form also rejects NaN. With exitAtZ -10, a
        // start at z 40 and a goal at z -12 pass, while a goal at exactly -10 is refused.
        if (!(to.z < exitZ)) f.fail(at(sk + ".goals", i), "a z below exitAtZ");
        GameObject& point = kit::object(scene, "ShipSpawnPoint" + std::to_string(i), &pointParent, from);
        // The goal is not handed to the spawner; the direction survives only as the point's
        // rotation. Ships move with forwardOnly set, so this rotation is what sets their course.
        point.transform().lookAt(to, Vec3::up());
        spawner.spawnPoints.push_back(&point);
    }
    LifeBarLook bar;
    {
        const std::string k = sk + ".lifeBar";
        bar.fullLength = f.positive(k + ".fullLength");
        bar.y = f.positive(k + ".y");
        bar.barSize = f.size(k + ".barSize");
        bar.height = f.real(k + ".barHeight");
        bar.color = f.color(k + ".color");
        bar.lowColor = f.color(k + ".lowColor");
        bar.back = f.color(k + ".back");
    }
    const size_t kinds = f.count(sk + ".kinds");
    if (kinds == 0) f.fail(sk + ".kinds", "at least one kind of ship");
    for (size_t i = 0; i < kinds; ++i) {
        const std::string k = at(sk + ".kinds", i);
        ShipKind kind;
        kind.name = f.text(k + ".name");
        kind.maxHP = f.positive(k + ".maxHP");
        kind.speed = f.positive(k + ".speed");
        kind.hitRadius = f.positive(k + ".hitRadius");
        kind.size = f.size(k + ".size");
        kind.hull = f.color(k + ".hull");
        kind.trim = f.color(k + ".trim");
        // Each template gets its own kind but the same life bar look, destroy delay and lifetime,
        // so those must be read before this loop.
        spawner.shipTemplates.push_back(shipTemplate(kind, bar, destroyDelay, lifetime));
    }
    spawner.enemyShipParent = &kit::object(scene, "EnemyShips");

    // ---- Turrets
    const std::string tk = "turrets";
    // One limit and one parent object are given to all the turrets, not a separate set for each
    // gun.
    const int maxProjectiles = f.atLeastOne(tk + ".maxProjectiles");
    const Prefab shot = projectileTemplate();
    const Color body = f.color(tk + ".color");
    const Color barrelColor = f.color(tk + ".barrelColor");
    const Vec2 mountSize = f.size(tk + ".mountSize");
    const Vec2 headSize = f.size(tk + ".headSize");
    const Vec2 barrelSize = f.size(tk + ".barrelSize");
    GameObject& shots = kit::object(scene, "Projectiles");
    const size_t guns = f.count(tk + ".guns");
    if (guns == 0) f.fail(tk + ".guns", "at least one turret");
    for (size_t i = 0; i < guns; ++i) {
        const std::string k = at(tk + ".guns", i);
        const Vec3 p = f.vec3(k + ".position");
        // The mount is drawn; the turret itself turns in 3D and carries no drawing.
        GameObject& mount = kit::object(scene, "TurretMount" + std::to_string(i), nullptr, p);
        // The base is lowered by a third of the head's height so that the head rises above it: a
        // head 0.9 high moves it down 0.3.
        VisualShape::addRect(mount, mountSize, body, 4).offset = {0, -headSize.y / 3};
        VisualShape::addEllipse(mount, headSize, body, 4);
        GameObject& barrel = kit::object(scene, "Barrel", &mount);
        // The barrel reaches out from the head's middle.
        VisualShape::addRect(barrel, barrelSize, barrelColor, 4).offset = {barrelSize.x / 2, 0};
        // The rectangle extends along +x from its origin, so a quarter turn about z makes the
        // barrel start out pointing up and pivot at the head's middle.
        barrel.transform().setRotation(Quaternion::euler(0, 0, 90));
        // The gun is a sibling of the barrel under the mount, so turning the gun in 3D does not
        // tilt the flat drawing. The turret reaches the barrel through the pointer set below.
        GameObject& gun = kit::object(scene, "Turrent" + std::to_string(i), &mount);
        auto& turret = gun.addComponent<Turrent>();
        turret.shootInterval = f.positive(k + ".shootInterval");
        turret.projectile = shot;
        turret.projectileParent = &shots;
        turret.maxProjectiles = maxProjectiles;
        turret.barrel = &barrel;
    }
}
