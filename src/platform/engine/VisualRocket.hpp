#pragma once

#include "platform/engine/Visual.hpp"

// A rocket drawn from a description: body, nose cone, fins, stages, side
// boosters, windows and the engine's flame. The visual's origin is the centre
// of the rocket's bottom (the nozzles sit just below it); it stands along +y.
class VisualRocket : public Visual {
public:
    enum class FinShape { Swept, Delta, Square, Round };

    struct Look {
        float bodyWidth = 0.55f;   // local units
        float bodyHeight = 1.9f;   // without the nose cone
        float noseHeight = 0.6f;
        int stages = 1;            // 1..3: sections of the body, each upper one a little narrower
        int boosters = 0;          // 0 or 2 side boosters
        int windows = 1;           // portholes on the top stage, 0..3
        FinShape finShape = FinShape::Swept;
        float finSize = 0.45f;     // reach of the fins beyond the body
        bool centreFin = false;    // a third fin seen face on
        Color body{0.94f, 0.94f, 0.96f, 1};
        Color nose{0.90f, 0.22f, 0.20f, 1};
        Color fins{0.90f, 0.22f, 0.20f, 1};
        Color stripe{0.20f, 0.35f, 0.75f, 1};
        Color window{0.45f, 0.80f, 1.0f, 1};
        Color nozzle{0.30f, 0.32f, 0.36f, 1};

        float totalHeight() const { return bodyHeight + noseHeight; }
    };

    Look look;
    float flame = 0;  // 0: engines off; 1: full flame (the window flickers it)

    // A distinct look for each rocket level 1..30 (levels outside are held to
    // that range): small one-stage rockets first, then two stages with side
    // boosters, then tall three-stage heavies, each level with its own colours.
    static Look modelForLevel(int level);
};
