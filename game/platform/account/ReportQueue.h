#pragma once
// Reports of an outside service, handed over from whatever thread the service calls back on and
// run later by the main thread, in the order they came.
#include <functional>
#include <mutex>
#include <vector>

namespace game {

class ReportQueue {
public:
    // Any thread.
    void Post(std::function<void()> report) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(report));
    }
    // Main thread: runs what has come so far; reports posted meanwhile wait for the next call.
    void Drain() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(pending_);
        }
        for (auto& report : now)
            if (report) report();
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace game
