#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceBridge.h"

namespace platform {

// The system side of runtime permissions, shared by the simulated backends: what is
// granted, what the user refused for good, and the prompts waiting for an answer.
// A request for a permission whose prompt is already open joins that prompt, so one
// answer settles both callers, as a phone shows one dialog for both.
class RuntimePermissions {
public:
    enum class Outcome { Prompted, JoinedOpenPrompt, AnsweredAtOnce };

    bool IsGranted(std::string_view permission) const { return m_granted.contains(permission); }
    bool IsRefusedForGood(std::string_view permission) const { return m_refused.contains(permission); }
    // As if changed in the system settings: a grant also lifts a refusal; a revoke
    // forgets both, so the next request prompts again.
    void Grant(std::string_view permission);
    void Revoke(std::string_view permission);
    void RefuseForGood(std::string_view permission);

    Outcome Request(std::string_view permission, PermissionCallbacks callbacks);
    // The permission of the oldest open prompt.
    std::optional<std::string> Pending() const;
    // Answers the oldest open prompt; false when none is open. The prompt is closed
    // before its callbacks run, so a callback may request again; `decided` runs between
    // the new state and the callbacks.
    bool Answer(PermissionAnswer answer, const std::function<void()>& decided = {});

    const std::set<std::string, std::less<>>& granted() const { return m_granted; }
    const std::set<std::string, std::less<>>& refusedForGood() const { return m_refused; }

private:
    struct Prompt {
        std::string permission;
        std::vector<PermissionCallbacks> callbacks;
    };

    static void Deliver(const PermissionCallbacks& callbacks, PermissionAnswer answer, const std::string& permission);

    std::set<std::string, std::less<>> m_granted;
    std::set<std::string, std::less<>> m_refused;
    std::deque<Prompt> m_prompts;
};

}  // namespace platform
