#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"

class Scene;
class UnitWayPoint;

// Keeps one side's posts on Alpha filled: every updateInterval seconds each
// free post of the side (an active "UnitWayPoint" whose isPlayerWayPoint is
// isPlayerTroops) gets a new unit, made at a random spawn start point, which
// walks to the post. A post freed by a dying unit is filled again at the next
// interval while the dying unit still lies there.
//
// No more than maxUnits units of the side (the dying ones included) stand in
// unitsParent at once; a post that would go over waits for a later interval.
class AlphaTroopController : public Component {
public:
    float updateDT = 0;
    float updateInterval = 3;
    std::vector<GameObject*> spawnStartPoints;
    std::vector<Prefab> unitTemplates;  // each root carries an AlphaPlanetUnit and a NavAgent
    GameObject* unitsParent = nullptr;
    bool isPlayerTroops = false;
    int maxUnits = 32;

    void update(float dt) override;

    void trySpawnTroops(bool isPlayerSide);
    void spawnTroop(UnitWayPoint& wayPoint);
    // The units of this side under unitsParent, the dying ones included.
    int unitCount() const;

    // A random active object of the scene with the tag, or nullptr when none.
    static GameObject* randomWithTag(const Scene& scene, std::string_view tag);
};
