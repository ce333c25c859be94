#include "state/ColonyTable.hpp"

#include <array>

#include "state/DataController.hpp"

namespace {

using DC = DataController;

const std::array<ColonyRow, 5> colonies{{
    {StageType::SpaceStation, "SpaceStation", "SpaceStation", "IntoSpace", DC::reachedSpace, DC::spaceStationLevel,
     DC::systemCoreLevel, DC::spaceStationIncome, DC::spaceStationIncome_Decimal, "space", "Space", "space station",
     "1", "Reached Space"},
    {StageType::Moon, "Moon", "MoonColony", "LandingMoon", DC::landedMoon, DC::moonColonyLevel, DC::moonSystemLevel,
     DC::moonIncome, DC::moonIncome_Decimal, "moon", "Moon", "moon", "2", "Landed Moon"},
    {StageType::Mars, "Mars", "MarsColony", "LandingMars", DC::landedMars, DC::marsColonyLevel, DC::marsSystemLevel,
     DC::marsIncome, DC::marsIncome_Decimal, "mars", "Mars", "mars", "3", "Landed Mars"},
    {StageType::Pluto, "Pluto", "PlutoBase", "LandingPluto", DC::landedPluto, DC::plutoStationLevel,
     DC::plutoSystemLevel, DC::plutoIncome, DC::plutoIncome_Decimal, "pluto", "Pluto", "pluto", "4", "Landed Pluto"},
    {StageType::Alpha, "Alpha", "AlphaPlanet", "LandingAlpha", DC::landedAlpha, DC::alphaTroopLevel,
     DC::alphaSystemLevel, DC::alphaIncome, DC::alphaIncome_Decimal, "alpha", "Alpha", "alpha", "5", "Landed Alpha"},
}};

}  // namespace

std::span<const ColonyRow> ColonyTable::all() { return colonies; }

const ColonyRow* ColonyTable::ofStage(StageType stage) {
    for (const ColonyRow& colony : colonies)
        if (colony.stage == stage) return &colony;
    return nullptr;
}

const ColonyRow* ColonyTable::ofScene(std::string_view scene) {
    for (const ColonyRow& colony : colonies)
        if (colony.scene == scene) return &colony;
    return nullptr;
}

const ColonyRow* ColonyTable::firstUnvisited() {
    for (const ColonyRow& colony : colonies)
        if (!colony.landed) return &colony;
    return nullptr;
}
