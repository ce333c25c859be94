/*
 * Builds the table of colonies once and answers each lookup by walking it from the front. A row
 * holds no progress of its own: its saved fields are references to DataController's class-wide
 * values, so reading or assigning through a row reaches the saved game, even though callers get
 * the rows as const. The order of the rows carries meaning, since firstUnvisited takes the first
 * match as the next destination.
 */
#include "state/ColonyTable.hpp"

#include <array>

#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"

namespace {

using DC = DataController;

// The growth factors are single-precision values widened to double, except
// Alpha's income growth, which is exactly 1.5.
constexpr double f(float v) { return static_cast<double>(v); }

// Lets the large amounts be written with commas: "18,340" becomes 18340. The parse gives 0 for
// text it can't read, so a mistyped amount shows up as a free module or an income of zero, not as
// an error. The largest amounts here are beyond 64-bit integers, so they are held as doubles.
double n(const char* text) { return OtherUtilities::converToDouble(text); }

// The rows are built on the first call and stay until the program ends, so pointers and spans into
// them remain valid. Building only binds the references to the saved values; it doesn't read them.
const std::array<ColonyRow, 5>& colonies() {
    // Designated fields must follow the order of ColonyRow's members, and the number of rows must
    // match the array size: the reference members can't be left unbound. Each baseBuildCost is a
    // tenth of its row's baseDailyIncome, rounded. Example of the growth: the station's second
    // module costs 1,834 x 1.32 = about 2,421 and lifts the day's income to 18,340 x 1.31 = about
    // 24,025.
    static const std::array<ColonyRow, 5> rows{{
        {.stage = StageType::SpaceStation,
         .name = "SpaceStation",
         .displayName = "Space Station",
         .shortTitle = "S.Station",
         .scene = "SpaceStation",
         .arrivalScene = "IntoSpace",
         .landed = DC::reachedSpace,
         .level = DC::spaceStationLevel,
         .systemLevel = DC::systemCoreLevel,
         .income = DC::spaceStationIncome,
         .olderIncome = DC::spaceStationIncome_Decimal,
         .eventSuffix = "space",
         .shortName = "Space",
         .word = "space station",
         .objectiveStep = "1",
         .objectiveName = "Reached Space",
         .directButton = "goSpaceStationDirect",
         .incomeLabel = "ssIncomeLabel",
         .battle = false,
         .systemName = "Research Server",
         .baseDailyIncome = n("18,340"),
         .incomeGrowth = f(1.31f),
         .baseBuildCost = n("1,834"),
         .costGrowth = f(1.32f)},
        {.stage = StageType::Moon,
         .name = "Moon",
         .displayName = "Moon",
         .shortTitle = "Moon",
         .scene = "MoonColony",
         .arrivalScene = "LandingMoon",
         .landed = DC::landedMoon,
         .level = DC::moonColonyLevel,
         .systemLevel = DC::moonSystemLevel,
         .income = DC::moonIncome,
         .olderIncome = DC::moonIncome_Decimal,
         .eventSuffix = "moon",
         .shortName = "Moon",
         .word = "moon",
         .objectiveStep = "2",
         .objectiveName = "Landed Moon",
         .directButton = "goMoonDirect",
         .incomeLabel = "moonIncomeLabel",
         .battle = false,
         .systemName = "Tourist Center",
         .baseDailyIncome = n("3,207,865"),
         .incomeGrowth = f(1.388f),
         .baseBuildCost = n("320,787"),
         .costGrowth = f(1.405f)},
        {.stage = StageType::Mars,
         .name = "Mars",
         .displayName = "Mars",
         .shortTitle = "Mars",
         .scene = "MarsColony",
         .arrivalScene = "LandingMars",
         .landed = DC::landedMars,
         .level = DC::marsColonyLevel,
         .systemLevel = DC::marsSystemLevel,
         .income = DC::marsIncome,
         .olderIncome = DC::marsIncome_Decimal,
         .eventSuffix = "mars",
         .shortName = "Mars",
         .word = "mars",
         .objectiveStep = "3",
         .objectiveName = "Landed Mars",
         .directButton = "goMarsDirect",
         .incomeLabel = "marsIncomeLabel",
         .battle = false,
         .systemName = "Mars Mine",
         .baseDailyIncome = n("50,152,104,424"),
         .incomeGrowth = f(1.405f),
         .baseBuildCost = n("5,015,210,442"),
         .costGrowth = f(1.405f)},
        {.stage = StageType::Pluto,
         .name = "Pluto",
         .displayName = "Pluto",
         .shortTitle = "Pluto",
         .scene = "PlutoBase",
         .arrivalScene = "LandingPluto",
         .landed = DC::landedPluto,
         .level = DC::plutoStationLevel,
         .systemLevel = DC::plutoSystemLevel,
         .income = DC::plutoIncome,
         .olderIncome = DC::plutoIncome_Decimal,
         .eventSuffix = "pluto",
         .shortName = "Pluto",
         .word = "pluto",
         .objectiveStep = "4",
         .objectiveName = "Landed Pluto",
         .directButton = "",
         .incomeLabel = "plutoIncomeLabel",
         .battle = true,
         .systemName = "Turrent System",
         .baseDailyIncome = n("40,092,079,676,292,000"),
         .incomeGrowth = f(1.445f),
         .baseBuildCost = n("4,009,207,967,629,200"),
         .costGrowth = f(1.394f)},
        {.stage = StageType::Alpha,
         .name = "Alpha",
         .displayName = "Alpha",
         .shortTitle = "Alpha",
         .scene = "AlphaPlanet",
         .arrivalScene = "LandingAlpha",
         .landed = DC::landedAlpha,
         .level = DC::alphaTroopLevel,
         .systemLevel = DC::alphaSystemLevel,
         .income = DC::alphaIncome,
         .olderIncome = DC::alphaIncome_Decimal,
         .eventSuffix = "alpha",
         .shortName = "Alpha",
         .word = "alpha",
         .objectiveStep = "5",
         .objectiveName = "Landed Alpha",
         .directButton = "",
         .incomeLabel = "alphaIncomeLabel",
         .battle = true,
         .systemName = "Troops Weapon",
         .baseDailyIncome = n("801,405,549,799,243,000,000,000"),
         .incomeGrowth = 1.5,
         .baseBuildCost = n("80,140,554,979,924,300,000,000"),
         .costGrowth = f(1.505f)},
    }};
    return rows;
}

}  // namespace

// The span only views the static rows, so it is cheap to pass by value and needs no owner.
std::span<const ColonyRow> ColonyTable::all() { return colonies(); }

const ColonyRow* ColonyTable::ofStage(StageType stage) {
    for (const ColonyRow& colony : colonies())
        if (colony.stage == stage) return &colony;
    return nullptr;
}

// Compares the exact text with the colony scene alone: "MoonColony" finds the Moon, while its
// arrival scene "LandingMoon" and its name "Moon" find nothing.
const ColonyRow* ColonyTable::ofScene(std::string_view scene) {
    for (const ColonyRow& colony : colonies())
        if (colony.scene == scene) return &colony;
    return nullptr;
}

// Reads the landed flags afresh on each call, so the answer moves on as soon as one is set. A gap
// counts: with the station and Mars reached but not the Moon, the result is the Moon.
const ColonyRow* ColonyTable::firstUnvisited() {
    for (const ColonyRow& colony : colonies())
        if (!colony.landed) return &colony;
    return nullptr;
}
