#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Engine;

enum class DependencyStatus { Available, UnavailableOther };
enum class FetchOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason failureReason = FetchFailureReason::None;
    std::string throttledEndTime;  // readable time, when throttled
    std::string fetchTime;         // readable time of the last successful fetch
};

// A remote value as the service keeps it: a number or a text.
using RemoteValue = std::variant<double, std::string>;

// What a remote configuration backend implements. Answers (dependency checks, fetches)
// come later on the main thread, never from inside the call.
class RemoteConfigBackend {
public:
    virtual ~RemoteConfigBackend() = default;
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Fetches fresh values, ignoring any cache; they take effect on Activate.
    virtual void Fetch(std::function<void(FetchOutcome)> done) = 0;
    virtual FetchInfo Info() const = 0;
    virtual void Activate() = 0;
    // The activated value of a key, if the last activated fetch had one.
    virtual std::optional<RemoteValue> Value(std::string_view key) const = 0;
};

// The remote configuration of one engine: defaults registered by the app, values of the
// backend's activated fetch over them. Without a backend the dependency check never
// answers and values are the defaults.
class RemoteConfig {
public:
    static RemoteConfig& Of(Engine& engine);

    // Owned by the host; must outlive the engine. Null removes it.
    void SetBackend(RemoteConfigBackend* backend) { m_backend = backend; }
    RemoteConfigBackend* backend() const { return m_backend; }

    void CheckDependencies(std::function<void(DependencyStatus)> done);
    void SetDefaults(std::map<std::string, RemoteValue, std::less<>> defaults) { m_defaults = std::move(defaults); }
    void Fetch(std::function<void(FetchOutcome)> done);
    FetchInfo Info() const;
    void Activate();

    // A number read as a double (a text that holds a number reads as it; else 0), and a
    // value read as text (numbers in their shortest form). A key with no fetched value
    // reads its default; a key with neither reads 0 or "".
    double GetDouble(std::string_view key) const;
    std::string GetString(std::string_view key) const;

private:
    std::optional<RemoteValue> Lookup(std::string_view key) const;

    RemoteConfigBackend* m_backend = nullptr;
    std::map<std::string, RemoteValue, std::less<>> m_defaults;
};

}  // namespace platform
