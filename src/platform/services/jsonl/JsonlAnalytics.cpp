// Writes analytics events as JSON lines; see the header for when it is chosen.

#include "platform/services/jsonl/JsonlAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {

JsonlAnalytics::JsonlAnalytics(const std::filesystem::path& dataFolder, Logger& log) : m_path(dataFolder / kFileName), m_log(log) {}

std::string JsonlAnalytics::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["name"] = event.name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& parameter : event.parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = parameter.name;
        entry["type"] = AnalyticsTypeName(parameter.value);
        std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
        parameters.push_back(std::move(entry));
    }
    line["parameters"] = std::move(parameters);
    line["time"] = event.time;
    // Text from the app may hold broken UTF-8; it is replaced rather than failing the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonlAnalytics::Record(const AnalyticsEvent& event) {
    m_events.push_back(event);
    if (!m_openTried) {
        m_openTried = true;
        m_file.open(m_path, std::ios::out | std::ios::app);
        if (!m_file) m_log.Error("Analytics: cannot open {}; events are kept in memory only", m_path.string());
    }
    if (!m_file) return;
    m_file << ToJsonLine(event) << '\n';
    m_file.flush();
}

}  // namespace platform
