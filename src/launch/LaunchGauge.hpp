#pragma once

#include <optional>

#include "platform/engine/Component.hpp"

// The swinging marker of the launch button. It runs between minValue and
// maxValue until a launch stops it; where it stops, relative to maxValue, is
// the launch's bonus.
class LaunchGauge : public Component {
public:
    float currentValue = 0;  // marker position, also its local height in the gauge
    float minValue = 0;
    float maxValue = 1;
    float speed = 0;  // units per second; the rocket sets it each frame from the level
    bool isGoingUp = false;
    bool isStopped = false;  // frozen by the launch
    static constexpr float defaultBonusThreadshold = 0.8f;
    static constexpr float defaultFailThreadshold = 0.2f;
    float bonusThreadshold = defaultBonusThreadshold;  // at or above this fraction of maxValue: bonus trail
    float failThreadshold = defaultFailThreadshold;    // below this fraction of maxValue: the launch fails
    // Debug console locks; with both set the minimum wins.
    bool debugLockGauge_Max = false;
    bool debugLockGauge_Min = false;

    // Testing hook of the headless driver: while set, every gauge holds its
    // marker at this fraction of maxValue, so the next launch stops there.
    static inline std::optional<float> forcedFraction;
    // Puts the marker at the forced fraction now (nothing when none is set or
    // the gauge has stopped).
    void applyForcedFraction();
    // The tutorial's full-bonus launch: the marker at the top, as every frame does while a
    // tutorial panel shows (also right away, for a launch pressed on the frame the panel came).
    void pinFull();

    void start() override;
    void update(float dt) override;
};
