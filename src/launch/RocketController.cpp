/*
 * Works out how far a launch can go from the gauge, the upgrades and the speed bonus, then plays
 * the launch out frame by frame as a state machine. launch() freezes the gauge, fixes the maximum
 * distance and picks a flying or failing status; update() then advances that status through
 * moveRocket(). A flight writes its distance and fuel into the GameController and DataController
 * values, which GameController's periodic checks read to decide the outcome. The base effects need
 * to be selected before launch(), because the bonus trail comes from that selection.
 */
#include "launch/RocketController.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "launch/GameController.hpp"
#include "launch/LaunchGauge.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/EventSinks.hpp"
#include "state/DataController.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_ConsoleLog.hpp"

namespace {

void setActive(GameObject* object, bool active) {
    // Scene references may be unassigned and at() may give nullptr, so a missing object is
    // skipped.
    if (object) object->setActive(active);
}

template <class T>
T* at(const std::vector<T*>& items, long long index) {
    // The index is signed so that baseID - 1 with a baseID of 0 arrives as -1 and gives nullptr,
    // rather than wrapping to a huge unsigned index.
    if (index < 0 || index >= static_cast<long long>(items.size())) return nullptr;
    return items[static_cast<size_t>(index)];
}

// (int)float, saturating instead of undefined outside the 32-bit range; NaN gives 0.
int32_t truncateToInt(float v) {
    // NaN fails both range comparisons below, so it has to be caught before the cast.
    if (std::isnan(v)) return 0;
    // The bound is 2^31 with >=, because the largest int32_t has no exact float value.
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// (decimal)float. A distance beyond the decimal range (only a damaged save can
// ask for one) is held at the range's end instead of failing the launch; NaN
// counts as no distance at all.
Decimal distanceFromFloat(float metres) {
    if (std::isnan(metres)) {
        Log::write("distance is not a number; counted as 0");
        return Decimal(0);
    }
    try {
        return Decimal::fromFloat(metres);
    } catch (const DecimalOverflow&) {
        Log::write("distance out of range; held at the largest distance");
        return metres > 0 ? Decimal::maxValue() : Decimal::minValue();
    }
}

}  // namespace

void RocketController::start() { calculateTravelledProgress(); }

void RocketController::update(float /*dt*/) {
    if (LaunchGauge* g = gauge()) {
        // Set every frame, so a level change shows in the marker's swing at once.
        g->speed = gauageBaseSpeed + gaugeSpeedIncreasePerLevel * static_cast<float>(DataController::level.get());
    }
    moveRocket();
}

LaunchGauge* RocketController::gauge() const {
    if (!launchGauge) return nullptr;
    // The first live gauge of the object stays the first while the object holds it: later
    // components come after it, and one being destroyed never comes back.
    if (gaugeFoundOn_ == launchGauge && launchGauge->holds(gaugeFound_)) return gaugeFound_;
    // Reached when launchGauge points at another object or the remembered component is gone from
    // it; otherwise the lookup is skipped.
    gaugeFoundOn_ = launchGauge;
    gaugeFound_ = launchGauge->getComponent<LaunchGauge>();
    return gaugeFound_;
}

EmotePopup* RocketController::currentEmote() const {
    return at(emotes, static_cast<long long>(DataController::baseID.get()) - 1);
}

GameController* RocketController::game() const { return gameController ? gameController : GameController::Instance; }

Decimal RocketController::calculateMaxTravelDistance(bool boosted) const {
    // Uses the fraction stored by launch(), so before a launch the result does not reflect the
    // marker. GameController's time-travel estimate passes a full gauge to the other overload
    // instead.
    return calculateMaxTravelDistance(boosted, gaugeBonusPercentage);
}

Decimal RocketController::calculateMaxTravelDistance(bool boosted, float gaugeFraction) const {
    const float g = gaugeFraction;
    const int32_t b = DataController::speedBonus + (boosted ? 10 : 0);
    // Distance is maxFuel x maxSpeed x 25.3, raised by up to half by the gauge and by 2% for each
    // point of speed bonus; a boost counts as 10 more points. With maxFuel 100, maxSpeed 50, no
    // bonus and a full gauge: a = 37.95, c = 1, about 189,750 m; boosted, c = 1.2 and it is about
    // 227,700 m.
    const float a = (g * 0.5f + 1.0f) * 25.3f;
    const float c = (static_cast<float>(b) / 100.0f) * 2.0f + 1.0f;
    const float metres = DataController::maxFuel * ((a * c) * static_cast<float>(DataController::maxSpeed.get()));
    return distanceFromFloat(metres);
}

bool RocketController::launch() {
    LaunchGauge* g = gauge();
    float fraction = 0;
    if (g) {
        fraction = g->currentValue / g->maxValue;
    } else {
        Log::write("launch without a launch gauge: no bonus");
    }
    // Dividing by a maxValue of 0 gives infinity or NaN. The fraction 0 lies below the default
    // fail threshold of 0.2, so with that threshold such a launch takes the failing branch.
    if (!std::isfinite(fraction)) fraction = 0;  // a gauge without a span gives no bonus
    gaugeBonusPercentage = fraction;
    launchBonus = gaugeBonusPercentage * 0.5f;

    const float bonusThreshold = g ? g->bonusThreadshold : LaunchGauge::defaultBonusThreadshold;
    const float failThreshold = g ? g->failThreadshold : LaunchGauge::defaultFailThreadshold;

    bool reachedBonus = false;
    if (gaugeBonusPercentage >= bonusThreshold) {
        setActive(extraTrailSmoke, true);
        reachedBonus = true;
    }

    // Must follow the assignment of gaugeBonusPercentage, which this overload reads.
    calculatedMaxTravelDistance = calculateMaxTravelDistance(false);

    const std::string level = TextFormat::toString(static_cast<int>(DataController::level.get()));
    // Social network first, then the attribution sink; a failing sink is logged and skipped.
    if (gaugeBonusPercentage > 0.85f) {
        EventSinks::toBothSocialFirst([&](EventLogController& sink) { sink.logPerfectLaunch(level); });
    } else if (gaugeBonusPercentage > 0.75f) {
        EventSinks::toBothSocialFirst([&](EventLogController& sink) { sink.logGoodLaunch(level); });
    }

    Log::write("gaugeBonusPercentage=" + TextFormat::toString(gaugeBonusPercentage));

    if (gaugeBonusPercentage >= failThreshold) {
        currentStatus = RocketStatus::flying;
    } else {
        currentStatus = RocketStatus::failed_GoingUp;
        // An empty tank lets GameController::gameOverCheck() end the stage while the failure
        // animation is still playing.
        DataController::currentFuel = 0.0f;
    }

    GameController* gc = game();
    if (gc) {
        // The start-up applied the speed bonus once already; it applies again here.
        const float speed = (launchBonus + 1.0f) * static_cast<float>(gc->currentSpeed) *
                            (static_cast<float>(DataController::speedBonus.get()) / 100.0f + 1.0f);
        // With currentSpeed 101, a speed bonus of 25 and a half-full gauge: 1.25 x 101 x 1.25 =
        // 157.8, kept as 157. In fly() this speed moves the model; the metres flown come from the
        // maximum distance.
        gc->currentSpeed = truncateToInt(speed);
    }

    if (g) g->isStopped = true;
    setActive(launchButton, false);
    setActive(upgradeButton, false);
    setActive(mainCamera, false);
    if (gc) setActive(gc->currentRocketCamera, true);

    // GameController's level-up and game-over checks return early until this is set; the maximum
    // distance, status and fuel are settled by now.
    hasLaunched = true;
    if (SoundController::Instance) SoundController::play(SoundController::Instance->launch);
    return reachedBonus;
}

// A launch leads from stationed to flying, or through the failed states in their order: up, down,
// tipping over, finished. Flying has no exit here; fly() simply stops advancing when the fuel is
// gone or the stage has ended.
void RocketController::moveRocket() {
    const float dt = Time::deltaTime();
    GameController* gc = game();
    switch (currentStatus) {
        case RocketStatus::stationed:
            if (gc) gc->currentDistance = Decimal(0);
            travelledTime = 0;
            break;
        case RocketStatus::flying:
            fly(dt);
            break;
        case RocketStatus::failed_GoingUp: {
            GameObject* rocket = gc ? gc->currentRocket : nullptr;
            // Without a model the status stays as it is, since the height that ends this step
            // cannot be read.
            if (!rocket) break;
            rocket->transform().translate(Vec3{0, failLaunchMoveSpeed * dt, 0}, Space::World);
            if (rocket->transform().localPosition.y > failTopYPosition) {
                currentStatus = RocketStatus::failed_GoingDown;
                if (UIController::Instance) UIController::Instance->showBadLaunchUI();
            }
            break;
        }
        case RocketStatus::failed_GoingDown: {
            GameObject* rocket = gc ? gc->currentRocket : nullptr;
            if (!rocket) break;
            // Comes down at half the speed it went up.
            rocket->transform().translate(Vec3{0, -(failLaunchMoveSpeed * dt * 0.5f), 0}, Space::World);
            if (rocket->transform().localPosition.y <= failBottomYPosition) {
                currentStatus = RocketStatus::failed_FallingDown;
                showRandomSadPopUp();
                showBrokenBlackSmoke();
                hideAllFX();
            }
            break;
        }
        case RocketStatus::failed_FallingDown: {
            if (!rocketsParent) {
                currentStatus = RocketStatus::failed_FallDownFinished;  // nothing to tip over
                break;
            }
            Transform& t = rocketsParent->transform();
            // The roll reads back in 0..360: it tips from 0 through 359 down to 270.
            Vec3 angles = t.localEulerAngles();
            if (angles.z > -90.0f) {
                angles.z -= fallDownSpeed * dt;
                t.setLocalEulerAngles(angles);
            }
            // This test, made on the angle read back after the turn, ends the tipping: a roll of 3
            // degrees from 0 reads back as 357, and the fall goes on until 270 or less.
            if (t.localEulerAngles().z <= 270.0f) currentStatus = RocketStatus::failed_FallDownFinished;
            break;
        }
        case RocketStatus::failed_FallDownFinished:
            break;
    }
}

void RocketController::fly(float dt) {
    GameController* gc = game();
    if (!gc) return;
    if (!(DataController::currentFuel > 0.0f) || gc->stageEnded) return;

    travelledTime += dt;

    if (gc->currentRocket) {
        // The climb is capped per base so a fast rocket does not outrun the view; the cap leaves
        // the distance untouched.
        const float climb = static_cast<float>(std::min(rocketSpeedCap, gc->currentSpeed)) * dt;
        gc->currentRocket->transform().translate(Vec3{0, climb, 0}, Space::World);
    }

    const float maxMetres = calculatedMaxTravelDistance.toFloat();
    // The pace is constant, so a full flight lasts launchDuration seconds whatever its length:
    // 90,000 m over 30 seconds is 3,000 m per second.
    const float step = (maxMetres / launchDuration) * dt;
    try {
        gc->currentDistance = gc->currentDistance + Decimal::fromFloat(step);
    } catch (const std::exception& e) {
        // A step that is no number or does not fit ends the flight at its maximum.
        Log::write(std::string("flight step out of range: ") + e.what());
        gc->currentDistance = calculatedMaxTravelDistance;
    }

    float fuel = 0;
    try {
        // Fuel follows from the share of the distance flown: three quarters of the way with
        // maxFuel 100 leaves 25.
        const float flown = (gc->currentDistance / calculatedMaxTravelDistance).toFloat();
        fuel = DataController::maxFuel * (1.0f - flown);
    } catch (const std::exception&) {
        fuel = 0;  // a flight without a maximum distance has nothing to burn
    }
    DataController::currentFuel = fuel;
    // The last step can overshoot: 1.02 of the distance would give -2 fuel out of 100.
    if (DataController::currentFuel < 0.0f) DataController::currentFuel = 0.0f;

    // Clamped after the fuel is worked out, so the launch cash, which is computed from
    // currentDistance, never counts metres beyond the maximum.
    if (gc->currentDistance > calculatedMaxTravelDistance) gc->currentDistance = calculatedMaxTravelDistance;

    // isInSpace makes the switch happen once; the landscape is destroyed by it and cannot be
    // switched twice.
    if (!isInSpace && gc->currentDistance / Decimal(1000) > Decimal(gotoSpaceKM)) changeToSpaceScene();
}

void RocketController::changeToSpaceScene() {
    Log::write("changeToSpaceScene");
    for (Camera* camera : {rocketCameraNormal, rocketCameraCloseUp}) {
        if (!camera) continue;
        if (DataController::Debug_Green_Background) {
            camera->skyEnabled = false;
        } else {
            camera->setSky(spaceSkyboxMaterial);
        }
    }
    destroy(landScape);
    landScape = nullptr;
    isInSpace = true;
}

void RocketController::boosted() {
    const Decimal before = calculatedMaxTravelDistance;
    // Reuses the gauge fraction of the launch. In the 189,750 m example the gain is about 37,950
    // m. Fuel and stageEnded stay untouched, so after a finished flight fly() resumes only once
    // both allow it.
    calculatedMaxTravelDistance = calculateMaxTravelDistance(true);
    try {
        boostedDistance = calculatedMaxTravelDistance - before;
    } catch (const std::exception& e) {
        Log::write(std::string("boosted distance out of range: ") + e.what());
        boostedDistance = Decimal(0);
    }
    isBoosted = true;
    const std::string line = "Boosted distance = " + boostedDistance.toString();
    Log::write(line);
    if (UIController_ConsoleLog::Instance) UIController_ConsoleLog::Instance->log(line);
}

void RocketController::calculateTravelledProgress() {
    const Decimal record = DataController::maxDistance;
    Log::write("DataController.maxDistance=" + record.toString());

    try {
        travelledDistanceCache = (record / Decimal(1000)).toLongLong();
    } catch (const DecimalOverflow&) {
        travelledDistanceCache =
            record.isNegative() ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }

    const std::array<int64_t, 5> ends = destinationKMs();
    const int64_t t = travelledDistanceCache;
    bool ascending = ends[0] > 0;
    for (size_t leg = 0; leg < ends.size(); ++leg) {
        const int64_t s = leg == 0 ? 0 : ends[leg - 1];
        const int64_t e = ends[leg];
        if (e <= s) ascending = false;
        float percentage = 1;
        int64_t left = 0;
        // With ends at 100, 300 and 600 km and 150 km travelled, leg one is 1 with 0 left, leg two
        // is 50/200 = 0.25 with 150 left, and leg three is 0 with 450 left. What is left is
        // measured from the current record, not from the start of the leg.
        if (t < e) {
            // Differences go through double so that no 64-bit subtraction can overflow;
            // below 2^53 kilometres they are exact, as the float division expects.
            percentage = leg == 0 ? static_cast<float>(t) / static_cast<float>(e)
                                  : static_cast<float>(static_cast<double>(t) - static_cast<double>(s)) /
                                        static_cast<float>(static_cast<double>(e) - static_cast<double>(s));
            if (__builtin_sub_overflow(e, t, &left)) left = std::numeric_limits<int64_t>::max();
        }
        if (!(percentage >= 0.0f)) percentage = 0;  // legs not reached yet (and NaN)
        if (percentage > 1.0f) percentage = 1;      // only thresholds out of order get here
        destinationPercentages[leg] = percentage;
        distanceLeft[leg] = left;
        // Five legs weigh a fifth each. The sum is added to the field without a reset, so it
        // relies on the field starting at 0 and on a single run.
        totaltravelledPercentage += percentage * 0.2f;
    }
    if (!ascending) Log::write("destination thresholds do not ascend; travel progress is not meaningful");
}

void RocketController::selectBaseFXAndExtraSmokes() {
    const int32_t level = DataController::level;
    int index = 0;
    // The bands follow the level, not baseID, and end at 15 and 29, the levels where
    // levelUpCheck() can ask for a bigger base.
    if (level <= 15) {
        index = 0;
        rocketSpeedCap = 20;
    } else if (level <= 29) {
        index = 1;
        rocketSpeedCap = 15;
    } else {
        index = 2;
        rocketSpeedCap = 8;
    }
    setActive(at(baseFXs, index), true);
    // Only remembered here; launch() shows it when the gauge reaches the bonus threshold.
    extraTrailSmoke = at(baseExtraSmokes, index);
}

void RocketController::showRandomSadPopUp() {
    EmotePopup* emote = currentEmote();
    if (!emote) return;
    if (Random::value() < 0.33f) {
        emote->showEmote("pout");
    } else if (Random::value() < 0.66f) {
        emote->showEmote("sad");
    } else {
        emote->showEmote("sadblink");
    }
}

void RocketController::hideEmotes() {
    if (EmotePopup* emote = currentEmote()) emote->closeEmote();
}

void RocketController::hideAllFX() {
    // Covers the effects of every base, so it need not know which one was selected; the black
    // smoke is in its own list and stays.
    for (GameObject* fx : baseFXs) setActive(fx, false);
    for (GameObject* smoke : baseExtraSmokes) setActive(smoke, false);
}

void RocketController::showBrokenBlackSmoke() {
    setActive(at(brokenBlackSmokes, static_cast<long long>(DataController::baseID.get()) - 1), true);
}

void RocketController::backToGround() {
    // Reverses the camera switch of launch(), even without a GameController. The model returns to
    // its parent's origin, while the flight status and the parent's roll are left as they are.
    setActive(mainCamera, true);
    GameController* gc = game();
    if (!gc) return;
    setActive(gc->currentRocketCamera, false);
    if (gc->currentRocket) gc->currentRocket->transform().localPosition = Vec3::zero();
}

void RocketController::hideLaunchFinishedItems() {
    for (GameObject* item : itemsToHideAfterLaunchFinished) setActive(item, false);
}
