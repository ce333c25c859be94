/*
 * Turns a stage type into its enum name; a value outside the enum, such as one cast from an
 * integer, gives "Unknown".
 */
#include "space/Stage.hpp"

std::string_view Stage::typeName(StageType type) {
    switch (type) {
        case StageType::Earth: return "Earth";
        case StageType::SpaceStation: return "SpaceStation";
        case StageType::Moon: return "Moon";
        case StageType::Mars: return "Mars";
        case StageType::Pluto: return "Pluto";
        case StageType::Alpha: return "Alpha";
    }
    return "Unknown";
}
