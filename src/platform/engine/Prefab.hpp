#pragma once

#include <functional>

#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vec.hpp"

class GameObject;

// A template for objects: a function that fills a fresh root object (named
// "GameObject" until it names it) with children and components.
using Prefab = std::function<void(GameObject& root)>;

// Builds a copy of the prefab under parent (a root when nullptr) in the active
// scene (the parent's scene when given), puts it at the world position and
// rotation, and wakes it: the new components get awake()/onEnable() before this
// returns (unless a scene builder is running; then at step 3), start() at the
// next step 3. An exception from the prefab destroys the half-built copy and
// goes on to the caller; an empty prefab throws std::invalid_argument.
GameObject& instantiate(const Prefab& prefab, GameObject* parent, Vec3 position, Quaternion rotation = {});
// The same keeping the local position and rotation the prefab gave the root.
GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr);
