/*
 * Keeps posted tasks under a mutex, each with a due time on the queue's own clock, which moves
 * only when runDue() adds a frame's dt. runDue() takes the due tasks out under the lock but runs
 * them after releasing it, so a task can post again without deadlock.
 */
#include "platform/engine/Tasks.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/Log.hpp"

void Tasks::post(std::function<void()> task) { add(0, std::move(task)); }

void Tasks::postDelayed(float seconds, std::function<void()> task) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw std::invalid_argument("postDelayed: the delay must be a finite number of seconds >= 0");
    }
    add(seconds, std::move(task));
}

void Tasks::add(double delay, std::function<void()> task) {
    if (!task) throw std::invalid_argument("Tasks: an empty task was posted");
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{now_ + delay, nextOrder_++, std::move(task)});
}

std::size_t Tasks::pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t Tasks::runDue(float dt) {
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex_);
        now_ += dt;
        // Due entries go to the back: with now_ at 2.0, due times 1.5, 3.0 and 2.0 leave 3.0
        // waiting and hand over the other two.
        auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                           [this](const Entry& e) { return e.due > now_; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
        entries_.erase(split, entries_.end());
    }
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        // std::sort does not keep equal elements in order, so the posting number breaks ties.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Entry& e : due) {
        try {
            e.task();
        } catch (const std::exception& ex) {
            Log::write(std::string("Exception in task: ") + ex.what());
        } catch (...) {
            Log::write("Exception in task: unknown exception");
        }
    }
    return due.size();
}
