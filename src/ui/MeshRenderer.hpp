#pragma once

#include "platform/engine/Component.hpp"

// Whether the object's 3D model is drawn: drawn while this component is
// enabled. Objects without one are drawn as always.
class MeshRenderer : public Component {};
