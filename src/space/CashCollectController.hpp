#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "platform/engine/Vec.hpp"
#include "platform/sdk/CollectEffect.hpp"

class Canvas;

// The colony cash pick-up: credits what the colony's traffic, the saucer and
// the battles pay and flies cash (or gem) icons from the paying object to the
// cash display. Each release is credited when it is made, with its own amount,
// so a scene change, a kill or a failure of the show while icons fly loses
// nothing; the icons only show the payment.
class CashCollectController : public Component, public Published<CashCollectController> {
public:
    using CollectionType = CollectEffect::CollectionType;

    static constexpr int treatsPerGem = 5;

    std::vector<Vec2> predefinedStartingPoints;
    Canvas* canvas = nullptr;
    std::vector<Vec2> startPoints;
    std::vector<Vec2> endPoints;
    std::vector<CollectEffect*> cec;  // channel i flies from startPoints[i] to endPoints[i]
    double totalEarning = 0;          // the amount of the latest collection
    int cashFXcount = 10;             // icons per collection

    void awake() override { publish(); }

    // Credits `amount` (cash) or cashFXcount gems and flies the icons from the
    // object's place on screen along channel pointIndex.
    void collectFromWorldObjectPosition(const GameObject* sourceObject, double amount, int pointIndex,
                                        CollectionType collectionType);
    void collectFromPredefinedPosition(int predefinedStartPointIndex, double amount, int toEndPointIndex,
                                       CollectionType collectionType);
    // Credits `count` gems and flies them along channel 1 (the treats of every tenth module).
    void releaseGems(int count);
    // Credits `amount` and flies `icons` cash icons from the object along the
    // default channel (the last one).
    void releaseCash(const GameObject* sourceObject, double amount, int icons);

    // What a release pays, at once and without the income boost.
    static void creditCash(double amount);
    static void creditGems(int count);

    // Icons released so far on a channel (for tests and the debug tools).
    int iconsPlayed(int channel) const;

private:
    void credit(CollectionType type, double amount, int icons);
    void show(int channel, Vec2 from, CollectionType type, int icons);
    Vec2 screenPositionOf(const GameObject* sourceObject) const;
};
