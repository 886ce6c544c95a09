#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Engine;

// A parameter value keeps its type, since the service tells text, whole numbers and
// amounts apart (ad revenue is a double).
using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

std::string_view AnalyticsTypeName(const AnalyticsValue& value);

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;  // in the order given
    double time = 0.0;                           // the engine's unscaled clock
};

// What an analytics backend implements: keep or send one stamped event. Called on the
// main thread only; a backend that cannot deliver drops the event and logs why.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Record(const AnalyticsEvent& event) = 0;
};

// The analytics of one engine: stamps events with the engine's clock and hands them to
// the backend the host installed. Without a backend (a host that never set one up, or
// before the service is ready) events are dropped, as the real service does.
class Analytics {
public:
    static Analytics& Of(Engine& engine);

    // The backend is owned by the host and must outlive the engine; null removes it.
    void SetBackend(AnalyticsService* backend) { m_backend = backend; }
    bool HasBackend() const { return m_backend != nullptr; }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);

private:
    Engine* m_engine = nullptr;
    AnalyticsService* m_backend = nullptr;
};

}  // namespace platform
