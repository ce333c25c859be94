/*
 * Works out on a timer whether a video can be watched and gives the two buttons opposite states.
 */
#include "ui/RVButtonLoader.hpp"

#include "platform/engine/GameObject.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/GameQueries.hpp"

namespace {
void show(GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->setActive(shown);
}
}  // namespace

void RVButtonLoader::update(float frameTime) {
    dt -= frameTime;
    // The timer starts at 0, so the first update checks at once.
    if (dt > 0) return;
    dt = interval;
    // The ad is asked about only when there is a connection.
    const bool available = OtherUtilities::hasInternetConnection() && GameQueries::current().isRewardAdReady();
    show(real_RV_Button, available);
    show(fake_Loading_Button, !available);
}
