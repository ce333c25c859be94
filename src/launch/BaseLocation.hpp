#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// Places the scenery for the saved launch base: moves its own object (the
// group of the three bases) so that the owned base stands under the rocket,
// and puts the rocket camera and the home camera where that base wants them.
// Each list holds one marker per base (index baseID - 1) whose world position
// and rotation are copied.
class BaseLocation : public Component {
public:
    std::vector<GameObject*> locations;             // where this object goes
    std::vector<GameObject*> rockCameraLocations;   // where rocketCamera goes
    std::vector<GameObject*> homeLerpFromLocation;  // where the home camera starts its first glide
    GameObject* rocketCamera = nullptr;
    GameObject* mainCamera = nullptr;

    void initialise();
};
