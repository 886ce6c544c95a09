/*
 * Decides permission requests from two sets, granted and refused for good, and queues a prompt
 * when neither holds the name. Answer settles the oldest prompt, updates the sets and then runs
 * the waiting callbacks. Grant and RefuseForGood each remove the name from the other set, so a
 * permission is in at most one of them.
 */
#include "platform/device/RuntimePermissions.h"

#include <algorithm>

namespace platform {

void RuntimePermissions::Grant(std::string_view permission) {
    m_granted.emplace(permission);
    if (auto it = m_refused.find(permission); it != m_refused.end()) m_refused.erase(it);
}

void RuntimePermissions::Revoke(std::string_view permission) {
    if (auto it = m_granted.find(permission); it != m_granted.end()) m_granted.erase(it);
    if (auto it = m_refused.find(permission); it != m_refused.end()) m_refused.erase(it);
}

RuntimePermissions::Outcome RuntimePermissions::Request(std::string_view permission, PermissionCallbacks callbacks) {
    const std::string name(permission);
    if (IsGranted(name)) {
        Deliver(callbacks, PermissionAnswer::Granted, name);
        return Outcome::AnsweredAtOnce;
    }
    if (IsRefusedForGood(name)) {
        Deliver(callbacks, PermissionAnswer::DeniedAndDontAskAgain, name);
        return Outcome::AnsweredAtOnce;
    }
    // Keeps at most one prompt per permission: two requests for the same undecided name leave one
    // prompt holding two sets of callbacks.
    auto open = std::find_if(m_prompts.begin(), m_prompts.end(), [&](const Prompt& p) { return p.permission == name; });
    if (open != m_prompts.end()) {
        open->callbacks.push_back(std::move(callbacks));
        return Outcome::JoinedOpenPrompt;
    }
    m_prompts.push_back(Prompt{name, {std::move(callbacks)}});
    return Outcome::Prompted;
}

std::optional<std::string> RuntimePermissions::Pending() const {
    if (m_prompts.empty()) return std::nullopt;
    return m_prompts.front().permission;
}

void RuntimePermissions::RefuseForGood(std::string_view permission) {
    m_refused.emplace(permission);
    if (auto it = m_granted.find(permission); it != m_granted.end()) m_granted.erase(it);
}

bool RuntimePermissions::Answer(PermissionAnswer answer, const std::function<void()>& decided) {
    if (m_prompts.empty()) return false;
    // Moved into a local so the callback list stays valid when a callback makes a new request and
    // changes the queue.
    Prompt prompt = std::move(m_prompts.front());
    m_prompts.pop_front();
    // A plain Denied changes neither set, so the next request for that permission prompts again.
    if (answer == PermissionAnswer::Granted) Grant(prompt.permission);
    if (answer == PermissionAnswer::DeniedAndDontAskAgain) RefuseForGood(prompt.permission);
    if (decided) decided();
    for (const PermissionCallbacks& callbacks : prompt.callbacks) Deliver(callbacks, answer, prompt.permission);
    return true;
}

void RuntimePermissions::Deliver(const PermissionCallbacks& callbacks, PermissionAnswer answer, const std::string& permission) {
    const auto& call = answer == PermissionAnswer::Granted  ? callbacks.granted
                       : answer == PermissionAnswer::Denied ? callbacks.denied
                                                            : callbacks.deniedAndDontAskAgain;
    // Callbacks are optional; an empty one is skipped, since calling an empty std::function
    // throws.
    if (call) call(permission);
}

}  // namespace platform
