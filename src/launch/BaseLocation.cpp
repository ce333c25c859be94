/*
 * Puts the scenery group and two cameras where the saved launch base wants them, by copying
 * position and rotation from marker objects picked by base number.
 */
#include "launch/BaseLocation.hpp"

#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"

namespace {

GameObject* markerAt(const std::vector<GameObject*>& markers, long long index) {
    if (index < 0 || index >= static_cast<long long>(markers.size())) return nullptr;
    return markers[static_cast<size_t>(index)];
}

void place(GameObject* object, GameObject* marker) {
    if (object == nullptr || marker == nullptr) return;
    object->transform().setPosition(marker->transform().position());
    object->transform().setRotation(marker->transform().rotation());
}

}  // namespace

void BaseLocation::initialise() {
    const int32_t baseID = DataController::baseID;
    // Widened before subtracting, so even the lowest 32-bit baseID cannot overflow; baseID 0 gives
    // -1, which markerAt turns into nullptr.
    const long long i = static_cast<long long>(baseID) - 1;
    GameObject* base = markerAt(locations, i);
    if (base == nullptr) {
        // A saved base without a place (only a damaged save has one): the scenery stays as built.
        Log::write("BaseLocation: no location for baseID " + TextFormat::toString(baseID));
        return;
    }
    place(&gameObject(), base);
    // A camera list that is too short, or an unset camera, skips only that camera, because place
    // ignores null on either side.
    place(rocketCamera, markerAt(rockCameraLocations, i));
    place(mainCamera, markerAt(homeLerpFromLocation, i));
}
