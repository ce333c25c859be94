#pragma once

#include <functional>
#include <optional>

#include "platform/engine/SceneManager.hpp"
#include "platform/engine/ServiceRegistry.hpp"
#include "platform/engine/Tasks.hpp"
#include "platform/engine/Time.hpp"

// The engine core: one at a time, reachable through Engine::current(). The
// application (window or headless driver) calls step(dt) once per frame.
// It carries the run's services (see ServiceRegistry), which the set-up hands
// in or puts in before the first frame.
class Engine {
public:
    // Throws std::logic_error while another Engine exists; resets Time.
    explicit Engine(ServiceRegistry services = {});
    ~Engine();  // destroys every object (onDisable/onDestroy); runs no commit hook
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();  // throws std::logic_error when there is none
    static bool exists();

    SceneManager& scenes() { return scenes_; }
    Tasks& tasks() { return tasks_; }
    ServiceRegistry& services() { return services_; }

    // One frame, in this order:
    //  1. tasks that are due;
    //  2. the scene switch asked for, if any;
    //  3. awake() of new components on active objects, then start() of those ready;
    //  4. update(dt) of every enabled component on an active object, creation order;
    //  5. destruction of what was marked;
    //  6. the commit hook, when a commit is due (see setCommitRule).
    // dt must be finite and >= 0 (else std::invalid_argument, nothing happens);
    // calling step from inside a frame throws std::logic_error.
    void step(float dt);

    // onApplicationFocus(hasFocus) on every enabled component of every active
    // object (creation order); on focus loss the commit hook runs after.
    void setApplicationFocus(bool hasFocus);
    void quit();  // runs the commit hook and sets quitRequested()
    bool quitRequested() const { return quitRequested_; }

    // Called at step 6 when a commit is due, and always on focus loss and on
    // quit; an exception from it is logged.
    void setCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

    // When step 6 commits. Without a rule, at the end of every frame. With
    // one: when urgent() says a change must not wait, when commitSoon() was
    // called during the frame, or when waiting for the next frame would leave
    // a change uncommitted for longer than `interval` seconds of real time
    // (the next frames taken as long as the last ones; far from the end of the
    // interval and after frames of microseconds the clock is read every few
    // frames only, never after a frame that ran tasks, switched scenes, woke
    // or destroyed something).
    struct CommitRule {
        std::function<bool()> urgent;           // a pending change that should go now
        double interval = 0.1;                  // real seconds a change may wait at most
        std::function<double()> realSeconds;    // a monotonic clock; steady_clock when empty
    };
    void setCommitRule(CommitRule rule);
    // The rule's clock (tests move their own); nothing without a rule.
    void setCommitClock(std::function<double()> realSeconds);
    // A deliberate player action (a button press, a tap): what it wrote is
    // committed at the end of this frame, or of the next when called between
    // frames.
    void commitSoon() { commitSoon_ = true; }

private:
    void commit();
    bool commitDue(bool unusualFrame);
    double realNow() const;

    ServiceRegistry services_;  // declared first: the scenes' objects may use services as they go
    SceneManager scenes_;
    Tasks tasks_;
    std::function<void()> commitHook_;
    std::optional<CommitRule> rule_;
    double lastCommit_ = 0;
    double lastFrameEnd_ = 0;  // the clock at the commit check's last look
    int framesUnseen_ = 0;     // frame ends the check may leave unread on the clock
    int framesSinceLook_ = 0;
    double pace_ = 0;  // seconds a frame is taken to last, slow frames remembered a while
    bool commitSoon_ = false;
    bool quitRequested_ = false;
    bool stepping_ = false;
};
