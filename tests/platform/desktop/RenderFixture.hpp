#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/desktop/OffscreenTarget.hpp"
#include "platform/desktop/SceneRenderer.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"

// An engine with an empty scene, a camera looking at the origin (10 world
// units high) and an offscreen picture drawn with the software renderer.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 216;  // a fifth of the canvas
    static constexpr int kHeight = 384;

    RenderFixture() {
        Log::setEchoToStderr(false);
        TTF_Init();
        target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
        renderer = std::make_unique<SceneRenderer>(target->renderer());
        GameObject& cam = scene().createObject("Camera");
        cam.transform().localPosition = {0, 0, -10};
        camera = &cam.addComponent<Camera>();
        camera->isMain = true;
        camera->orthographicSize = 5;
        camera->skyEnabled = false;  // a plain black backdrop unless a test wants the sky
        camera->backgroundColor = {0, 0, 0, 1};
        engine.step(0.02f);
    }
    ~RenderFixture() override {
        renderer.reset();
        target.reset();
        TTF_Quit();
        Log::setEchoToStderr(true);
    }

    Scene& scene() { return engine.scenes().activeScene(); }

    void draw() {
        renderer->render(scene());
        SDL_RenderFlush(target->renderer());
    }
    void frames(int count, float dt = 1.0f / 30) {
        for (int i = 0; i < count; ++i) {
            engine.step(dt);
            renderer->advance(scene(), dt);
        }
    }

    // The pixel at a world point (y up) as 0xRRGGBB; 38.4 pixels per world unit.
    uint32_t at(float x, float y) const {
        const float ppu = kHeight / 10.0f;
        return target->pixel(static_cast<int>(kWidth / 2.0f + x * ppu), static_cast<int>(kHeight / 2.0f - y * ppu));
    }
    // Canvas point (1080 x 1920 units, centre origin, y up).
    uint32_t atCanvas(float x, float y) const {
        return target->pixel(static_cast<int>(kWidth / 2.0f + x / 5), static_cast<int>(kHeight / 2.0f - y / 5));
    }
    static int red(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
    static int green(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
    static int blue(uint32_t c) { return static_cast<int>(c & 0xFF); }
    static int brightness(uint32_t c) { return red(c) + green(c) + blue(c); }

    size_t distinctColours() const {
        std::set<uint32_t> colours;
        for (int y = 0; y < target->height(); ++y)
            for (int x = 0; x < target->width(); ++x) colours.insert(target->pixel(x, y));
        return colours.size();
    }

    Engine engine;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<SceneRenderer> renderer;
    Camera* camera = nullptr;
};
