#pragma once

// The deterministic remote configuration for tests: it answers nothing by itself. The
// test answers the dependency checks and the fetch, and sets the values and the fetch
// information a fetch leaves behind.

#include <map>
#include <string>
#include <vector>

#include "platform/services/RemoteConfig.h"

namespace platform {

class ScriptedRemoteConfig final : public RemoteConfigBackend {
public:
    int dependencyChecks() const { return m_checksStarted; }
    int fetches() const { return m_fetches; }
    bool fetchPending() const { return static_cast<bool>(m_fetchDone); }
    int activations() const { return m_activations; }

    // Answers every check started so far.
    void AnswerDependencies(DependencyStatus status);
    // Ends the pending fetch with these values and information, then runs its completion.
    void FinishFetch(FetchOutcome outcome, FetchInfo info, std::map<std::string, RemoteValue, std::less<>> values = {});

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(std::function<void(FetchOutcome)> done) override;
    FetchInfo Info() const override { return m_info; }
    void Activate() override;
    std::optional<RemoteValue> Value(std::string_view key) const override;

private:
    std::vector<std::function<void(DependencyStatus)>> m_checks;
    int m_checksStarted = 0;
    int m_fetches = 0;
    int m_activations = 0;
    std::function<void(FetchOutcome)> m_fetchDone;
    FetchInfo m_info;
    std::map<std::string, RemoteValue, std::less<>> m_fetched;
    std::map<std::string, RemoteValue, std::less<>> m_active;
};

}  // namespace platform
