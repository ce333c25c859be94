#pragma once

#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

class Sprite;

// Confetti falling over a canvas rectangle (centred on its object) for as long as the
// object is active: each piece a small sprite in one of `colors` that drifts from side
// to side and turns over (its width swings), and starts again above the top once it has
// fallen past the bottom. The pieces are the object's children, drawn in its place.
class ConfettiRain : public Component {
public:
    Vec2 area{1080, 1920};  // canvas units
    int pieces = 60;
    Vec2 pieceSize{18, 30};
    float fallSpeed = 260;  // canvas units a second, each piece between half and one and a half of it
    float sway = 40;        // canvas units either side
    std::vector<Color> colors;

    void start() override;
    void update(float dt) override;

private:
    struct Piece {
        Sprite* sprite;
        float x, speed, phase, turn;
    };
    std::vector<Piece> pieces_;
};
