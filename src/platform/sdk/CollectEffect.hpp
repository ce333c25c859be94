#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// Flies a number of cash or gem icons from one canvas point to another and
// reports each icon's landing. The game credits what an effect shows when it
// releases the icons; the landing handler is for the show (a count ticking up,
// a sound), so a scene change while icons fly loses nothing.
class CollectEffect : public Component {
public:
    enum class CollectionType { Cash, Gem };

    struct Icon {
        CollectionType type = CollectionType::Cash;
        Vec2 from, to;
        float delay = 0;    // seconds before it sets off
        float elapsed = 0;  // seconds since it set off
        Vec2 position() const;
    };

    float flightSeconds = 0.8f;  // each icon's flight
    float spacingSeconds = 0.06f;  // between two icons setting off
    float iconSize = 90;           // canvas units, as the window draws them

    // Releases `count` icons; `onIconArrived` runs once per icon as it lands.
    void play(CollectionType type, int count, Vec2 from, Vec2 to, std::function<void()> onIconArrived = {});

    void update(float dt) override;

    // Lands every icon in flight at once (their handlers run).

    const std::vector<Icon>& icons() const { return icons_; }
    bool isPlaying() const { return !icons_.empty(); }
    int played() const { return played_; }  // icons released so far

private:
    std::vector<Icon> icons_;
    std::vector<std::function<void()>> handlers_;
    int played_ = 0;
};
