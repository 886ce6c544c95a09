/*
 * Stores the callbacks of checks and fetches until the test answers them, and serves fetched
 * values only after Activate.
 */
#include "platform/services/scripted/ScriptedRemoteConfig.h"

#include <utility>

namespace platform {

void ScriptedRemoteConfig::AnswerDependencies(DependencyStatus status) {
    // The list is emptied before the callbacks run, so one that starts a new check does not alter
    // the list being walked.
    for (auto& check : std::exchange(m_checks, {})) check(status);
}

void ScriptedRemoteConfig::FinishFetch(FetchOutcome outcome, FetchInfo info, std::map<std::string, RemoteValue, std::less<>> values) {
    m_info = std::move(info);
    m_fetched = std::move(values);
    if (auto done = std::exchange(m_fetchDone, nullptr)) done(outcome);
}

void ScriptedRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    ++m_checksStarted;
    if (done) m_checks.push_back(std::move(done));
}

void ScriptedRemoteConfig::Fetch(std::function<void(FetchOutcome)> done) {
    ++m_fetches;
    m_info.lastFetchStatus = LastFetchStatus::Pending;
    m_fetchDone = std::move(done);
}

void ScriptedRemoteConfig::Activate() {
    ++m_activations;
    // The status in the stored information decides here, not the outcome passed to FinishFetch.
    if (m_info.lastFetchStatus == LastFetchStatus::Success) m_active = m_fetched;
}

std::optional<RemoteValue> ScriptedRemoteConfig::Value(std::string_view key) const {
    if (auto it = m_active.find(key); it != m_active.end()) return it->second;
    return std::nullopt;
}

}  // namespace platform
