/*
 * Declares the logger through which engine and worker threads report. Formatted calls are turned
 * into finished text first, then take the same route as plain ones into Write, along with their
 * level. The clock time and minimum level are atomics, while the kept lines have a mutex of their
 * own.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace spdlog {
// A forward declaration is enough for the shared_ptr member and spares includers the spdlog
// headers.
class logger;
}

namespace platform {

// Ordered by rising severity, so levels can be compared.
enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    double time = 0.0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

// One logger per engine. Every line carries the engine's clock time, which the engine
// publishes each frame; worker threads may log too.
class Logger {
public:
    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Relaxed, since a line needs only a recent time value and nothing else is ordered by it.
    void SetTime(double seconds) { m_time.store(seconds, std::memory_order_relaxed); }
    double Time() const { return m_time.load(std::memory_order_relaxed); }

    void EnableConsole(LogLevel minimum = LogLevel::Info);
    bool AddFile(const std::filesystem::path& path);
    void SetMinimumLevel(LogLevel level) { m_minimum = level; }

    void Write(LogLevel level, std::string_view text);
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    void Info(fmt::format_string<Args...> format, Args&&... args) {
        // The explicit string_view picks the plain overload, so braces that came in with an
        // argument are not parsed as a format again. The temporary string lives until the call
        // returns.
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <typename... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // Every line is also kept in memory, so tests and the automation mode can look for it.
    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void ClearLines();

private:
    std::atomic<double> m_time{0.0};
    std::atomic<LogLevel> m_minimum{LogLevel::Debug};
    std::shared_ptr<spdlog::logger> m_logger;
    // Mutable so that the const queries can lock it too.
    mutable std::mutex m_linesMutex;
    std::vector<LogLine> m_lines;
};

}  // namespace platform
