#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "state/Saved.hpp"
#include "state/StageType.hpp"

// One colony of the game, a row of the colony table: what every list over the colonies needs of it. The
// colonies are listed in the order they are reached; code loops over them and
// never picks one by its place in the list.
struct ColonyRow {
    StageType stage;
    std::string_view name;           // the stage's own name: "SpaceStation", "Moon", …
    std::string_view displayName;    // as the colony's screen titles it: "Space Station", "Moon", …
    std::string_view shortTitle;     // where there is little room: "S.Station", "Moon", …
    std::string_view scene;          // its colony scene: "SpaceStation", "MoonColony", …
    std::string_view arrivalScene;   // played on the first visit: "IntoSpace", "LandingMoon", …
    Saved<bool>& landed;             // reached (the station) or landed on (the others)
    Saved<int32_t>& level;           // modules built
    Saved<int32_t>& systemLevel;     // its system (core) upgrades
    Saved<double>& income;           // cash per second while away
    Saved<Decimal>& olderIncome;     // the income as older versions saved it
    std::string_view eventSuffix;    // in its analytics event names: "space", "moon", …
    std::string_view shortName;      // in the travel screen's object names: "Space", "Moon", …
    std::string_view word;           // how texts call it in lower case: "space station", "moon", …
    std::string_view objectiveStep;  // the objective reached on arrival: "1", … and its name
    std::string_view objectiveName;  // "Reached Space", "Landed Moon", …
    std::string_view directButton;   // the launch pad's button that flies straight there ("" for none)
    std::string_view incomeLabel;    // the upgrade screen's label of its daily income: "ssIncomeLabel", …
    bool battle;                     // a fight that pays while it is watched (Pluto's defence, Alpha's battle)
    // Its economy: the system its core upgrades buy, and the numbers of its income and prices.
    std::string_view systemName;  // "Research Server", "Tourist Center", …
    double baseDailyIncome;       // I0: a day's income with one module and no system level
    double incomeGrowth;          // g: each further module multiplies the income by it
    double baseBuildCost;         // C0: the first module's price
    double costGrowth;            // c: each further module multiplies the price by it
};

namespace ColonyTable {

// The five colonies, in the order they are reached.
std::span<const ColonyRow> all();

// The colony of a stage; nullptr for Earth.
const ColonyRow* ofStage(StageType stage);

// The colony whose colony scene this is; nullptr for any other scene.
const ColonyRow* ofScene(std::string_view scene);

// The first colony not reached yet; nullptr once every one is.
const ColonyRow* firstUnvisited();

}  // namespace ColonyTable
