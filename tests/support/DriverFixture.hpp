#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "platform/engine/Log.hpp"

// The real game in memory, driven the way a player or a QA script would, and
// already past the loading scene onto the launch scene.
class DriverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        HeadlessDriver::Options o;
        o.clock = "3/14/2026 9:30:00 AM";
        // Past the tutorial and today's daily reward unless a test is about them.
        o.skipIntro = skipIntro();
        o.console = console();
        driver = std::make_unique<HeadlessDriver>(o);
        ASSERT_TRUE(waitForScene("Earth")) << "the launch scene did not come up; scene is " << run("scene");
    }
    void TearDown() override {
        driver.reset();
        Log::setEchoToStderr(true);
    }

    // A fixture for the introduction itself (the tutorial, the daily rewards) returns false.
    virtual bool skipIntro() const { return true; }
    // A fixture about the debug console returns true (--console).
    virtual bool console() const { return false; }

    std::string run(const std::string& command) { return driver->execute(command); }

    // Runs frames until the scene is active (at most 20 s of game time).
    bool waitForScene(const std::string& scene) {
        for (int i = 0; i < 600 && run("scene") != scene; ++i) run("frames 1");
        return run("scene") == scene;
    }

    std::unique_ptr<HeadlessDriver> driver;
};
