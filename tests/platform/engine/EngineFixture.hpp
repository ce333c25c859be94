#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"

// A component that writes every lifecycle call it gets as "<id>.<call>" into a
// shared list, and can run a test's action inside any of them.
class LifecycleRecorder : public Component {
public:
    LifecycleRecorder(std::vector<std::string>& calls, std::string id) : calls_(calls), id_(std::move(id)) {}

    std::function<void()> onAwake, onStart, onUpdate, onEnabled, onDisabled, onDestroyed;

    void awake() override { record("awake", onAwake); }
    void start() override { record("start", onStart); }
    void update(float) override { record("update", onUpdate); }
    void onEnable() override { record("onEnable", onEnabled); }
    void onDisable() override { record("onDisable", onDisabled); }
    void onDestroy() override { record("onDestroy", onDestroyed); }
    void onApplicationFocus(bool hasFocus) override { calls_.push_back(id_ + (hasFocus ? ".focus" : ".blur")); }
    void onTriggerEnter(GameObject& other) override { calls_.push_back(id_ + ".trigger:" + other.name()); }

private:
    void record(const char* what, const std::function<void()>& action) {
        calls_.push_back(id_ + "." + what);
        if (action) action();
    }
    std::vector<std::string>& calls_;
    std::string id_;
};

// An engine with an empty active scene, a log capture and the call list.
class EngineCoreTest : public ::testing::Test {
protected:
    EngineCoreTest() { Log::setEchoToStderr(false); }
    ~EngineCoreTest() override { Log::setEchoToStderr(true); }

    Scene& scene() { return engine.scenes().activeScene(); }

    // An object named id with a LifecycleRecorder named id.
    LifecycleRecorder& recorded(const std::string& id, GameObject* parent = nullptr) {
        return scene().createObject(id, parent).addComponent<LifecycleRecorder>(calls, id);
    }

    // The calls so far, and forget them.
    std::vector<std::string> take() {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }

    // Declared first so it outlives the engine, whose teardown still records.
    std::vector<std::string> calls;
    LogCapture log;
    Engine engine;
};

using Calls = std::vector<std::string>;
