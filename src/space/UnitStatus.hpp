#pragma once

// What a fighting unit on Alpha is doing. Placing a unit sets goingToWayPoint;
// the other two name its later states for whoever reads them.
enum class UnitStatus { goingToWayPoint = 0, shooting = 1, dead = 2 };
