/*
 * Polls for the review moment during play and stops for good once it is recorded. start copies the
 * saved flag into reviewRquestedCache, which lets update return early in later games, and the
 * scene describes the player's place through the callbacks in links.
 */
#include "services/AppStoreReviewController.hpp"

#include <exception>
#include <string>

#include "platform/engine/Log.hpp"
#include "state/DataController.hpp"

namespace {
constexpr int earth = 0;
constexpr int spaceStation = 1;
constexpr int moon = 2;
}  // namespace

void AppStoreReviewController::start() { reviewRquestedCache = DataController::reviewRequested; }

void AppStoreReviewController::update(float dt) {
    if (reviewRquestedCache) return;
    checkDT += dt;
    // With an interval of 5, a sum of exactly 5 waits for one more frame.
    if (!(checkInterval < checkDT)) return;
    checkDT = 0;
    try {
        if (isReviewConditionMet()) {
            DataController::reviewRequested = true;
            reviewRquestedCache = true;
            Log::write("AppStoreReviewController : the review moment has come (no review prompt on the desktop)");
        }
    } catch (const std::exception& e) {
        Log::write(std::string("AppStoreReviewController log : ") + e.what());  // the next check tries again
    }
}

bool AppStoreReviewController::isReviewConditionMet() const {
    if (DataController::level < 10 || DataController::reviewRequested) return false;
    // Without this link the place is unknown and the answer is no, whereas an unset rocketLaunched
    // below counts as no flight.
    if (!links.stageType) return false;
    const int stage = links.stageType();
    if (stage == earth) return !(links.rocketLaunched && links.rocketLaunched());
    return stage == spaceStation || stage == moon;
}
