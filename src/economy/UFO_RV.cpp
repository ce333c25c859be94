/*
 * Runs a tappable saucer from its start to its payout. update() releases it once its conditions
 * hold; touched() then either pays through collectCash() or goes through ufoRV_Start(), whose
 * video reward comes back as ufoRV_Continue() and ends in collectCash() too. That method is the
 * one place that pays, marks the saucer as shown and starts the countdown after which update()
 * removes the object.
 */
#include "economy/UFO_RV.hpp"

#include "decoration/AutoDestroy.hpp"
#include "decoration/AutoMovement.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/ALMAXController.hpp"
#include "services/EventSinks.hpp"
#include "space/CashCollectController.hpp"
#include "space/Stage.hpp"
#include "state/DataController.hpp"

// An income of 100 per second gives 100 * 86,400 * 0.05, about 432,000; the float constant makes
// it a hair more.
double UFO_RV::bonusAmount() {
    return DataController::getTotalOfflineEarning_PerSecond() * 60 * 60 * 24 * static_cast<double>(0.05f);
}

void UFO_RV::awake() {
    publish();
    ufoReward_ = RewardContinuations::add(RewardType::RandomUFORV, "UFO_RV.ufoRV_Continue", [this] { ufoRV_Continue(); });
    // It waits, still, until the conditions to fly hold.
    setMoving(false);
}

void UFO_RV::setMoving(bool on) {
    AutoMovement* mover = getComponent<AutoMovement>();
    AutoDestroy* remover = getComponent<AutoDestroy>();
    if (mover) mover->setEnabled(on);
    if (remover) remover->setEnabled(on);
}

void UFO_RV::move() { setMoving(true); }

void UFO_RV::stop() { setMoving(false); }

void UFO_RV::update(float dt) {
    if (DataController::spaceStationLevel > 1 && !UFOstarted && !DataController::hasShownSpaceRV) {
        move();
        UFOstarted = true;
    }
    if (destroyDT > 0) {
        destroyDT -= dt;
        if (destroyDT <= 0) destroy(&gameObject());
    }
}

void UFO_RV::touched() {
    if (isDestroying || !UFOstarted) return;
    const float r = Random::value();
    // The video needs both a draw of 0.3 or less and at least four earlier collections; otherwise
    // the tap pays at once.
    if (r <= 0.3f && DataController::randomRVCollectCount > 3) {
        ufoRV_Start();
    } else {
        collectCash();
    }
}

void UFO_RV::collectCash() {
    if (isDestroying) return;
    const double amount = bonusAmount();
    if (CashCollectController::Instance) {
        CashCollectController::Instance->collectFromWorldObjectPosition(&gameObject(), amount, 0,
                                                                        CashCollectController::CollectionType::Cash);
    } else {
        CashCollectController::creditCash(amount);
        Log::write("UFO_RV : no cash pick-up in this scene; the bonus was paid directly");
    }
    destroyDT = destroyCountDown;
    isDestroying = true;
    DataController::hasShownSpaceRV = true;
    DataController::randomRVCollectCount = DataController::randomRVCollectCount + 1;
}

void UFO_RV::ufoRV_Start() {
    // Holding the saucer still also disables its AutoDestroy, so that component does not run while
    // the video is awaited.
    stop();
    if (ALMAXController::Instance) {
        const std::string lv = TextFormat::toString(DataController::level.get());
        const std::string silo = TextFormat::toString(DataController::currentSilo.get());
        const std::string where =
            "RandomRV_" + std::string(Stage::typeName(Stage::Instance ? Stage::Instance->type : Stage::StageType::Earth));
        EventSinks::toBoth([&](EventLogController& sink) { sink.logRandomRV(lv, silo, where); });
        // Set before the request, so a reward delivered during the call itself would still pass
        // the check in ufoRV_Continue().
        waitingForVideo_ = true;
        ALMAXController::Instance->showRewardAd(RewardType::RandomUFORV);
    } else {
        move();
        collectCash();
    }
}

void UFO_RV::ufoRV_Continue() {
    if (!waitingForVideo_) {
        // The video was asked for by a saucer of an earlier scene visit.
        Log::write("UFO_RV : a video reward arrived for a saucer that did not ask for it; skipped");
        return;
    }
    waitingForVideo_ = false;
    move();
    collectCash();
}
