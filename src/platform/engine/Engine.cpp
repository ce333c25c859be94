#include "platform/engine/Engine.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(ServiceRegistry services) : services_(std::move(services)) {
    if (currentEngine != nullptr) throw std::logic_error("an Engine already exists; only one at a time");
    currentEngine = this;
    Time::reset();
}

Engine::~Engine() {
    scenes_.shutdown();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (currentEngine == nullptr) throw std::logic_error("there is no Engine");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::step(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        throw std::invalid_argument("Engine::step: the frame time must be a finite number of seconds >= 0");
    }
    if (stepping_) throw std::logic_error("Engine::step called from inside a frame");
    stepping_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};

    Time::beginFrame(dt);
    // Whether the frame did more than its updates: then it may have taken far
    // longer than the last ones, and the commit check reads the clock.
    bool unusual = tasks_.runDue(dt) > 0;  // 1
    const Scene* before = &scenes_.activeScene();
    scenes_.switchIfRequested(dt);      // 2
    Scene& scene = scenes_.activeScene();
    unusual |= &scene != before || !scene.wakeCandidates_.empty() || scene.anyMarked_;
    scene.awakeAndStart();              // 3
    scene.update(dt);                   // 4
    unusual |= scene.anyMarked_;
    scene.destroyMarked();              // 5
    if (commitDue(unusual)) commit();   // 6
}

void Engine::setCommitRule(CommitRule rule) {
    rule_ = std::move(rule);
    lastCommit_ = lastFrameEnd_ = realNow();
    framesUnseen_ = framesSinceLook_ = 0;
    pace_ = 0;
}

void Engine::setCommitClock(std::function<double()> realSeconds) {
    if (!rule_) return;
    rule_->realSeconds = std::move(realSeconds);
    lastCommit_ = lastFrameEnd_ = realNow();
    framesUnseen_ = framesSinceLook_ = 0;
    pace_ = 0;
}

double Engine::realNow() const {
    if (rule_ && rule_->realSeconds) return rule_->realSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Engine::commitDue(bool unusualFrame) {
    if (!rule_) return true;
    if (commitSoon_) return true;
    ++framesSinceLook_;
    if (unusualFrame || framesSinceLook_ > framesUnseen_) {
        const double now = realNow();
        // The next frame is expected as long as the last ones were.
        const double gap = std::max(0.0, (now - lastFrameEnd_) / framesSinceLook_);
        lastFrameEnd_ = now;
        framesSinceLook_ = 0;
        const double waited = now - lastCommit_;
        if (waited + gap >= rule_->interval) return true;
        // Headless, frames take microseconds and reading the clock is a good
        // part of one: while what is left of the interval holds at least 256
        // times the frames skipped at the pace seen, up to 15 frames go by
        // before the next look (only frames suddenly 256 times slower, and
        // not by more than their updates, could make a change wait longer). Near the interval's end, with frames of a
        // millisecond or more (the window) and after a frame that did more
        // than its updates, the clock is read at every frame end.
        // The pace forgets a slow frame only over a few looks, so that fast
        // and slow frames in turn count as slow.
        pace_ = std::max(gap, pace_ * 0.75);
        const double left = rule_->interval - waited;
        framesUnseen_ = pace_ > 0 ? static_cast<int>(std::min(15.0, std::floor(left / (256 * pace_)))) : 0;
    }
    return rule_->urgent && rule_->urgent();
}

void Engine::setApplicationFocus(bool hasFocus) {
    scenes_.activeScene().applicationFocus(hasFocus);
    if (!hasFocus) commit();
}

void Engine::quit() {
    commit();
    quitRequested_ = true;
}

void Engine::commit() {
    commitSoon_ = false;
    if (rule_) {
        lastCommit_ = realNow();
        framesUnseen_ = 0;  // a fresh interval: the next frame end looks again
    }
    if (!commitHook_) return;
    try {
        commitHook_();
    } catch (const std::exception& e) {
        Log::write(std::string("Exception in commit hook: ") + e.what());
    } catch (...) {
        Log::write("Exception in commit hook: unknown exception");
    }
}
