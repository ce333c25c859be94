/*
 * Gives each UI test an engine of its own and short calls that build a hierarchy in its active
 * scene. makeButton goes through makeWidget and that through makeObject, so positions are local to
 * the parent given.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Sprite.hpp"

// An engine with an empty active scene and helpers that lay out widgets on it.
class UiTestScene : public ::testing::Test {
protected:
    Engine engine;

    Scene& scene() { return engine.scenes().activeScene(); }

    // Without a parent the canvas is a root object; with one it becomes a nested canvas with a
    // sort order of its own.
    GameObject& makeCanvas(const std::string& name = "Canvas", int sortOrder = 0, GameObject* parent = nullptr) {
        GameObject& object = scene().createObject(name, parent);
        object.addComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }

    GameObject& makeObject(const std::string& name, GameObject& parent, Vec2 position = {}, Vec2 scale = {1, 1}) {
        GameObject& object = scene().createObject(name, &parent);
        object.transform().localPosition = {position.x, position.y, 0};
        object.transform().localScale = {scale.x, scale.y, 1};
        return object;
    }

    template <class W>
    W& makeWidget(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
        W& w = makeObject(name, parent, position).addComponent<W>();
        w.size = size;
        return w;
    }

    // A button whose presses count into `presses`.
    Button& makeButton(const std::string& name, GameObject& parent, Vec2 position, Vec2 size, int& presses) {
        Button& b = makeWidget<Button>(name, parent, position, size);
        // Holds a reference, so the counter has to outlive the last press of the button.
        b.onClick = [&presses] { ++presses; };
        return b;
    }
};
