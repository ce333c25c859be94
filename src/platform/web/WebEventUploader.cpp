#include "platform/demo/EventUploader.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"

// The page keeps its analytics events in the browser's event store and uploads
// none: the desktop's uploader is a worker thread with libcurl, and the page runs
// on one thread. A collector set for the page is named in the log, once.
EventUploader::EventUploader(EventStore& store, Config config, Poster toMainThread)
    : store_(store), config_(std::move(config)), toMainThread_(std::move(toMainThread)) {
    paused_ = config_.startPaused;
    if (!config_.url.empty()) {
        Log::write("analytics: the page keeps its events in the browser and uploads none (collector " + config_.url +
                   ")");
    }
}

EventUploader::~EventUploader() = default;

void EventUploader::notify() {}

void EventUploader::pause() { paused_ = true; }

void EventUploader::resume() { paused_ = false; }

bool EventUploader::paused() const { return paused_; }

void EventUploader::stop() { stop_ = true; }

EventUploader::Status EventUploader::status() const { return status_; }

EventUploader::Poster EventUploader::postToEngine() {
    Tasks& tasks = Engine::current().tasks();
    return [&tasks](std::function<void()> task) { tasks.post(std::move(task)); };
}
