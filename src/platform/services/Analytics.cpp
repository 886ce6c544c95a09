/*
 * Stamps events with the engine's unscaled time and records them through the installed backend.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Engine.h"

namespace platform {

std::string_view AnalyticsTypeName(const AnalyticsValue& value) {
    // The cases follow the order of the types in AnalyticsValue and must change with it.
    switch (value.index()) {
    case 0: return "string";
    case 1: return "long";
    default: return "double";
    }
}

Analytics& Analytics::Of(Engine& engine) {
    Analytics& analytics = engine.State<Analytics>();
    // Set on each lookup, so LogEvent has a clock to read.
    analytics.m_engine = &engine;
    return analytics;
}

void Analytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (!m_backend) return;
    AnalyticsEvent event;
    event.name = std::string(name);
    event.parameters = std::move(parameters);
    event.time = m_engine ? m_engine->Time().unscaledTime : 0.0;
    m_backend->Record(event);
}

}  // namespace platform
