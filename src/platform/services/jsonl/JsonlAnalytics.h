// The analytics backend of the desktop app and of the tests. There is no analytics
// server to talk to on a desktop, so every event is appended as one JSON line to
// "analytics.jsonl" in the data folder, where a person or a script can read what the app
// reported, and kept in memory so tests can assert on it. Chosen by every host.

#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/Analytics.h"

namespace platform {

class Logger;

class JsonlAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The file is opened on the first event; a folder that cannot be written keeps the
    // events in memory only, with one error line.
    JsonlAnalytics(const std::filesystem::path& dataFolder, Logger& log);

    void Record(const AnalyticsEvent& event) override;

    const std::vector<AnalyticsEvent>& Events() const { return m_events; }
    const std::filesystem::path& FilePath() const { return m_path; }
    void ClearEvents() { m_events.clear(); }

    // {"name":..,"parameters":[{"name":..,"type":"string"|"long"|"double","value":..}],"time":..}
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    std::filesystem::path m_path;
    Logger& m_log;
    std::ofstream m_file;
    bool m_openTried = false;
    std::vector<AnalyticsEvent> m_events;
};

}  // namespace platform
