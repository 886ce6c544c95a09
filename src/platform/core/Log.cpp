/*
 * Sends each line that passes the minimum level two ways: into a bounded list in memory, guarded
 * by a mutex, and to spdlog's sinks. Write builds the time and level prefix itself, so the sinks
 * print the bare message. Until a sink is added, lines are only kept in memory.
 */
#include "platform/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace platform {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

namespace {
// At the limit Write drops the oldest 10000 lines, leaving 30000, so the costly shift of the list
// comes once in 10000 writes, not at each one.
constexpr size_t kMaxKeptLines = 40000;

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

Logger::Logger() : m_logger(std::make_shared<spdlog::logger>("engine")) {
    // Lets everything through, since Write and the sinks do the filtering; every line is then
    // flushed at once.
    m_logger->set_level(spdlog::level::trace);
    m_logger->flush_on(spdlog::level::trace);
}

Logger::~Logger() = default;

void Logger::EnableConsole(LogLevel minimum) {
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    sink->set_level(ToSpdlog(minimum));
    sink->set_pattern("%v");
    m_logger->sinks().push_back(sink);
}

bool Logger::AddFile(const std::filesystem::path& path) {
    // The file sink would create any missing folders on the way; only the file is ours to
    // create, so a mistyped folder is an error instead of a new tree.
    std::error_code error;
    // A bare file name such as "run.log" has an empty parent path, which would fail the folder
    // check.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (!std::filesystem::is_directory(folder, error)) {
        Write(LogLevel::Error, fmt::format("Cannot open log file {}: the folder {} does not exist", path.string(), folder.string()));
        return false;
    }
    try {
        // True empties an existing file. A failed open throws, and the catch turns that into
        // false.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true);
        sink->set_pattern("%v");
        m_logger->sinks().push_back(sink);
        return true;
    } catch (const std::exception& error) {
        Write(LogLevel::Error, fmt::format("Cannot open log file {}: {}", path.string(), error.what()));
        return false;
    }
}

void Logger::Write(LogLevel level, std::string_view text) {
    if (level < m_minimum.load()) return;
    const double time = Time();
    {
        std::lock_guard lock(m_linesMutex);
        // Bounded, so a long session does not grow without end.
        if (m_lines.size() >= kMaxKeptLines) m_lines.erase(m_lines.begin(), m_lines.begin() + kMaxKeptLines / 4);
        m_lines.push_back(LogLine{time, level, std::string(text)});
    }
    // Runs outside the lock, so a slow sink does not hold up readers. At time 12.5 a warning
    // starts with "[    12.500] [warning]".
    m_logger->log(ToSpdlog(level), "[{:10.3f}] [{}] {}", time, LogLevelName(level), text);
}

std::vector<LogLine> Logger::Lines() const {
    std::lock_guard lock(m_linesMutex);
    return m_lines;
}

bool Logger::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences, and only among those still kept; an empty fragment matches every
// line.
size_t Logger::Count(std::string_view fragment) const {
    std::lock_guard lock(m_linesMutex);
    size_t count = 0;
    for (const LogLine& line : m_lines)
        if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

void Logger::ClearLines() {
    std::lock_guard lock(m_linesMutex);
    m_lines.clear();
}

}  // namespace platform
