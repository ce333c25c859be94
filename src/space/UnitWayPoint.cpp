/*
 * A destroyed unit frees its post without linkedUnit being cleared.
 */
#include "space/UnitWayPoint.hpp"

#include "platform/engine/GameObject.hpp"

bool UnitWayPoint::isOccupied() const { return linkedUnit != nullptr && !linkedUnit->isDestroyed(); }
