#pragma once

#include <string_view>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "state/StageType.hpp"

// Says which scene this is: the launch base or one of the five colonies. Every
// scene carries one; colony prices, incomes and event names follow its type.
class Stage : public Component, public Published<Stage> {
public:
    using StageType = ::StageType;

    StageType type = StageType::Earth;

    void awake() override { publish(); }

    // "Earth", "SpaceStation", "Moon", … (the enum's own names).
    static std::string_view typeName(StageType type);
};
