#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// Marks a module object of a colony and holds its parts; nothing reads them.
class StationModule : public Component {
public:
    std::vector<GameObject*> items;
};
