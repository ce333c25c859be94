#pragma once

#include "platform/engine/Component.hpp"
#include "platform/values/Decimal.hpp"

// Starts the game-analytics service when created. The game's progression
// events go to that service directly, through the two class-wide calls below.
class GameAnalyticsController : public Component {
public:
    void awake() override;  // initialises the service

    // Progression "game" started: each time the launch scene starts.
    static void sendProgressionStart();
    // Progression "game" completed with the flight's distance as its score (the
    // whole metres, 32-bit). A distance outside the 32-bit range sends nothing.
    static void sendProgressionComplete(const Decimal& currentDistance);

    // The distance as a 32-bit whole number, truncated toward zero; throws
    // DecimalOverflow outside the 32-bit range.
    static int progressionScore(const Decimal& currentDistance);
};
