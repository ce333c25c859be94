/*
 * Gives a stage its display name, taking each colony's from the colony table.
 */
#include "space/Stage.hpp"

#include "state/ColonyTable.hpp"

std::string_view Stage::typeName(StageType type) {
    if (type == StageType::Earth) return "Earth";
    const ColonyRow* colony = ColonyTable::ofStage(type);
    return colony ? colony->name : "Unknown";
}
