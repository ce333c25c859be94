#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "platform/values/Decimal.hpp"

class Bar;
class Label;

// The flight's progress on the launch scene: the distance flown, a bar towards
// the next destination not yet visited, and the next destination's name and the
// kilometres still to go.
class UIController_Travel : public Component, public Published<UIController_Travel> {
public:
    Label* travelledDistanceLabel = nullptr;
    Label* nextDestinationDistanceLabel = nullptr;
    Label* nextDestinationNameLabel = nullptr;
    GameObject* distancePanel = nullptr;
    Bar* distanceBar = nullptr;
    std::vector<GameObject*> destinationIcons;   // by destination
    std::vector<GameObject*> distanceBarIcons;   // by destination
    size_t currentDestination = 0;               // the colony table's row
    Decimal totalDestinationDistance;            // kilometres

    void awake() override { publish(); }
    void start() override;
    void update(float dt) override;

    // Shows the panel when the rocket launches.
    void launch();

    // The five thresholds in whole kilometres (from the rocket controller), in destination order.
    static std::array<int64_t, 5> thresholds();
    // The colony table's row of the first destination not visited yet (the last once all are).
    static size_t firstUnvisited();
    // The labels for a flight of `metres`, for the panel and for tests.
    struct Texts {
        std::string travelled, nextName, nextDistance;
        float barFraction = 0;
    };
    static Texts textsFor(const Decimal& metres, const std::array<int64_t, 5>& thresholds, const Decimal& totalKm);

private:
    // The last texts and what they were made of (the figures exactly, scale included): a rocket
    // that stopped, on the outcome screen, shows the same texts frame after frame.
    struct Made {
        std::array<uint32_t, 4> metres{}, totalKm{};
        std::array<int64_t, 5> thresholds{};
        bool operator==(const Made&) const = default;
    };
    std::optional<Made> made_;
    Texts texts_;
};
