#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "platform/engine/Published.hpp"
#include "platform/engine/SkyMaterial.hpp"
#include "platform/values/Decimal.hpp"

class Camera;
class EmotePopup;
class GameController;
class LaunchGauge;

// Where a launch stands.
enum class RocketStatus {
    stationed = 0,                 // on the base; the flight distance is held at 0
    flying = 1,                    // a good launch in flight
    failed_GoingUp = 10,           // a failed launch rising briefly
    failed_GoingDown = 11,         // sinking back
    failed_FallingDown = 12,       // tipping over on the base
    failed_FallDownFinished = 13,  // lying on its side
};

// One launch: turns the gauge's stop position into the launch bonus and the
// flight's maximum distance, flies the rocket (distance and tank in step), or
// plays the fall of a failed launch. It also holds the destination thresholds
// and the player's progress toward them.
class RocketController : public Component, public Published<RocketController> {
public:
    // Destination thresholds, whole kilometres, ascending.
    int64_t gotoSpaceKM = 0;
    int64_t gotoMoonKM = 0;
    int64_t gotoMarsKM = 0;
    int64_t gotoPlutoKM = 0;
    int64_t gotoAlphaKM = 0;
    // The thresholds above by colony, in the colony table's order.
    std::array<int64_t, 5> destinationKMs() const {
        return {gotoSpaceKM, gotoMoonKM, gotoMarsKM, gotoPlutoKM, gotoAlphaKM};
    }

    GameObject* mainCamera = nullptr;  // the camera used on the ground
    GameObject* launchButton = nullptr;
    GameObject* upgradeButton = nullptr;
    GameObject* landScape = nullptr;    // ground scenery, destroyed once in space
    GameObject* launchGauge = nullptr;  // carries the LaunchGauge

    float launchBonus = 0;
    float gauageBaseSpeed = 0.1f;
    float gaugeSpeedIncreasePerLevel = 20;
    float gaugeBonusPercentage = 0;

    GameController* gameController = nullptr;

    bool isInSpace = false;
    bool hasLaunched = false;

    SkyMaterial spaceSkyboxMaterial{"space", SkyKind::Space};
    GameObject* extraTrailSmoke = nullptr;
    Camera* rocketCameraNormal = nullptr;
    Camera* rocketCameraCloseUp = nullptr;
    std::vector<GameObject*> baseFXs;          // one per rocket class (3)
    std::vector<GameObject*> baseExtraSmokes;  // one per rocket class (3)

    float failLaunchMoveSpeed = 5;
    float failTopYPosition = 2;
    float failBottomYPosition = 0.15f;
    float fallDownSpeed = 60;  // degrees per second
    GameObject* rocketsParent = nullptr;
    std::vector<EmotePopup*> emotes;              // one per base, index baseID - 1
    std::vector<GameObject*> brokenBlackSmokes;   // one per base, index baseID - 1
    std::vector<GameObject*> itemsToHideAfterLaunchFinished;

    int64_t travelledDistanceCache = 0;            // the record distance, whole kilometres
    std::array<float, 5> destinationPercentages{};  // progress along each leg, 0..1
    float totaltravelledPercentage = 0;
    std::array<int64_t, 5> distanceLeft{};          // kilometres to each destination, 0 once passed

    float travelledTime = 0;
    int32_t rocketSpeedCap = 0;
    Decimal calculatedMaxTravelDistance;  // metres
    float launchDuration = 8;             // seconds to reach calculatedMaxTravelDistance
    bool isBoosted = false;
    Decimal boostedDistance;
    RocketStatus currentStatus = RocketStatus::stationed;

    void awake() override { publish(); }
    void start() override;
    void update(float dt) override;

    // Fixes bonus, maximum distance and status and starts the flight; true when
    // the gauge stopped at or above its bonus threshold.
    bool launch();
    void moveRocket();
    Decimal calculateMaxTravelDistance(bool boosted) const;
    // The same for a gauge stopped at `gaugeFraction` (1 is a full gauge).
    Decimal calculateMaxTravelDistance(bool boosted, float gaugeFraction) const;
    void boosted();
    bool isFailedLaunch() const { return static_cast<int>(currentStatus) > 9; }
    void calculateTravelledProgress();
    void selectBaseFXAndExtraSmokes();
    void showRandomSadPopUp();
    void hideEmotes();
    void hideAllFX();
    void showBrokenBlackSmoke();
    void backToGround();
    void hideLaunchFinishedItems();

private:
    LaunchGauge* gauge() const;
    // The gauge found on launchGauge, kept while that object still holds it (asked every frame).
    mutable const GameObject* gaugeFoundOn_ = nullptr;
    mutable LaunchGauge* gaugeFound_ = nullptr;
    EmotePopup* currentEmote() const;
    GameController* game() const;
    void fly(float dt);
    void changeToSpaceScene();
};
