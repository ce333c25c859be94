#pragma once

// Which scene a stage is: the launch base or one of the five colonies.
enum class StageType { Earth = 0, SpaceStation = 1, Moon = 2, Mars = 3, Pluto = 4, Alpha = 5 };
