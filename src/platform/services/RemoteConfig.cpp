/*
 * Reads configuration values by key and passes fetch and activation calls to the backend. Both
 * getters use Lookup, which prefers the backend's value and then tries the registered defaults, so
 * a default shows through wherever the backend has no value.
 */
#include "platform/services/RemoteConfig.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace platform {

RemoteConfig& RemoteConfig::Of(Engine& engine) { return engine.State<RemoteConfig>(); }

void RemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    if (m_backend) m_backend->CheckDependencies(std::move(done));
}

void RemoteConfig::Fetch(std::function<void(FetchOutcome)> done) {
    // Without a backend the callback runs inside this call, so the caller must be ready for an
    // immediate answer.
    if (m_backend) m_backend->Fetch(std::move(done));
    else if (done) done(FetchOutcome::Faulted);
}

FetchInfo RemoteConfig::Info() const { return m_backend ? m_backend->Info() : FetchInfo{}; }

void RemoteConfig::Activate() {
    if (m_backend) m_backend->Activate();
}

std::optional<RemoteValue> RemoteConfig::Lookup(std::string_view key) const {
    if (m_backend)
        if (auto value = m_backend->Value(key)) return value;
    if (auto it = m_defaults.find(key); it != m_defaults.end()) return it->second;
    return std::nullopt;
}

double RemoteConfig::GetDouble(std::string_view key) const {
    const auto value = Lookup(key);
    if (!value) return 0.0;
    if (const double* number = std::get_if<double>(&*value)) return *number;
    const std::string& text = std::get<std::string>(*value);
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be a number: "1.5" reads as 1.5, but "12px" stops at the "p" and gives
    // 0.
    return error == std::errc() && end == text.data() + text.size() ? parsed : 0.0;
}

std::string RemoteConfig::GetString(std::string_view key) const {
    const auto value = Lookup(key);
    if (!value) return {};
    if (const double* number = std::get_if<double>(&*value)) return fmt::format("{}", *number);
    return std::get<std::string>(*value);
}

}  // namespace platform
