#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/time/FrameTime.h"

namespace platform {

// Delayed and repeating calls on scaled time, each belonging to an owner; a call whose
// owner is gone is dropped without running.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const FrameTime& time) : m_time(time) {}

    void Add(std::shared_ptr<Anchor> owner, std::string key, std::function<void()> call, double delay, double period);
    void Cancel(ObjectId owner, std::string_view key);
    void CancelAll(ObjectId owner);
    bool IsPending(ObjectId owner, std::string_view key) const;
    void Run();

private:
    struct Entry {
        std::shared_ptr<Anchor> owner;
        std::string key;
        std::function<void()> call;
        double due = 0.0;
        double period = 0.0;  // 0 = once
        bool cancelled = false;
    };
    const FrameTime& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_iterating = 0;
};

}  // namespace platform
