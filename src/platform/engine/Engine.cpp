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
    tasks_.runDue(dt);                  // 1
    scenes_.switchIfRequested(dt);      // 2
    Scene& scene = scenes_.activeScene();
    scene.awakeAndStart();              // 3
    scene.update(dt);                   // 4
    scene.destroyMarked();              // 5
    if (commitDue()) commit();          // 6
}

void Engine::setCommitRule(CommitRule rule) {
    rule_ = std::move(rule);
    lastCommit_ = lastFrameEnd_ = realNow();
}

void Engine::setCommitClock(std::function<double()> realSeconds) {
    if (!rule_) return;
    rule_->realSeconds = std::move(realSeconds);
    lastCommit_ = lastFrameEnd_ = realNow();
}

double Engine::realNow() const {
    if (rule_ && rule_->realSeconds) return rule_->realSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Engine::commitDue() {
    if (!rule_) return true;
    if (commitSoon_) return true;
    const double now = realNow();
    // The next frame is expected as far away as the last one was.
    const double gap = std::max(0.0, now - lastFrameEnd_);
    lastFrameEnd_ = now;
    if (now - lastCommit_ + gap >= rule_->interval) return true;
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
    if (rule_) lastCommit_ = realNow();
    if (!commitHook_) return;
    try {
        commitHook_();
    } catch (const std::exception& e) {
        Log::write(std::string("Exception in commit hook: ") + e.what());
    } catch (...) {
        Log::write("Exception in commit hook: unknown exception");
    }
}
