#pragma once

#include "decoration/Animation.hpp"
#include "platform/engine/Component.hpp"

// Starts an animation with the given wrap mode when the scene starts.
class PlaySingleLoopAnimation : public Component {
public:
    Animation* animation = nullptr;  // the one on the same object when not set
    Animation::WrapMode wrapMode = Animation::WrapMode::Loop;

    void start() override;
};
