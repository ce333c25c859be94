#include "state/ColonyTable.hpp"

#include <array>

#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"

namespace {

using DC = DataController;

// The growth factors are single-precision values widened to double, except
// Alpha's income growth, which is exactly 1.5.
constexpr double f(float v) { return static_cast<double>(v); }

double n(const char* text) { return OtherUtilities::converToDouble(text); }

const std::array<ColonyRow, 5>& colonies() {
    static const std::array<ColonyRow, 5> rows{{
        {StageType::SpaceStation, "SpaceStation", "Space Station", "S.Station", "SpaceStation", "IntoSpace", DC::reachedSpace,
         DC::spaceStationLevel, DC::systemCoreLevel, DC::spaceStationIncome, DC::spaceStationIncome_Decimal, "space",
         "Space", "space station", "1", "Reached Space", "Research Server", n("18,340"), f(1.31f), n("1,834"),
         f(1.32f)},
        {StageType::Moon, "Moon", "Moon", "Moon", "MoonColony", "LandingMoon", DC::landedMoon, DC::moonColonyLevel,
         DC::moonSystemLevel, DC::moonIncome, DC::moonIncome_Decimal, "moon", "Moon", "moon", "2", "Landed Moon",
         "Tourist Center", n("3,207,865"), f(1.388f), n("320,787"), f(1.405f)},
        {StageType::Mars, "Mars", "Mars", "Mars", "MarsColony", "LandingMars", DC::landedMars, DC::marsColonyLevel,
         DC::marsSystemLevel, DC::marsIncome, DC::marsIncome_Decimal, "mars", "Mars", "mars", "3", "Landed Mars",
         "Mars Mine", n("50,152,104,424"), f(1.405f), n("5,015,210,442"), f(1.405f)},
        {StageType::Pluto, "Pluto", "Pluto", "Pluto", "PlutoBase", "LandingPluto", DC::landedPluto, DC::plutoStationLevel,
         DC::plutoSystemLevel, DC::plutoIncome, DC::plutoIncome_Decimal, "pluto", "Pluto", "pluto", "4",
         "Landed Pluto", "Turrent System", n("40,092,079,676,292,000"), f(1.445f), n("4,009,207,967,629,200"),
         f(1.394f)},
        {StageType::Alpha, "Alpha", "Alpha", "Alpha", "AlphaPlanet", "LandingAlpha", DC::landedAlpha, DC::alphaTroopLevel,
         DC::alphaSystemLevel, DC::alphaIncome, DC::alphaIncome_Decimal, "alpha", "Alpha", "alpha", "5",
         "Landed Alpha", "Troops Weapon", n("801,405,549,799,243,000,000,000"), 1.5,
         n("80,140,554,979,924,300,000,000"), f(1.505f)},
    }};
    return rows;
}

}  // namespace

std::span<const ColonyRow> ColonyTable::all() { return colonies(); }

const ColonyRow* ColonyTable::ofStage(StageType stage) {
    for (const ColonyRow& colony : colonies())
        if (colony.stage == stage) return &colony;
    return nullptr;
}

const ColonyRow* ColonyTable::ofScene(std::string_view scene) {
    for (const ColonyRow& colony : colonies())
        if (colony.scene == scene) return &colony;
    return nullptr;
}

const ColonyRow* ColonyTable::firstUnvisited() {
    for (const ColonyRow& colony : colonies())
        if (!colony.landed) return &colony;
    return nullptr;
}
