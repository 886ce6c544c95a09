/*
 * Fetched values pass through two maps: a successful fetch fills m_fetched, Activate copies it to
 * m_active, and Value reads only m_active. Fetch merely starts the request or notes that there is
 * no network; Poll must be called repeatedly to notice the end and report it through Finish. The
 * working order is therefore Fetch, Poll until the callback comes, Activate, then Value.
 */
#include "platform/services/web/WebRemoteConfig.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/net/WebClient.h"

namespace platform {

std::string RemoteConfigUrl(const std::string& source) {
    if (source.starts_with("http://") || source.starts_with("https://") || source.starts_with("file://")) return source;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(source, error);
    return "file://" + (error ? source : absolute.string());
}

WebRemoteConfig::WebRemoteConfig(Logger& log, WebClient& web, std::string source)
    : m_log(log), m_web(web), m_url(RemoteConfigUrl(source)) {}

void WebRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    if (done) m_checks.push_back(std::move(done));
}

void WebRemoteConfig::Fetch(std::function<void(FetchOutcome)> done) {
    if (m_request || m_offlineFetch) {
        // One fetch at a time; a second one is answered as the first.
        m_log.Warning("Remote configuration: a fetch is already running");
        if (done) done(FetchOutcome::Canceled);
        return;
    }
    m_fetchDone = std::move(done);
    m_info.lastFetchStatus = LastFetchStatus::Pending;
    // Without an online query the device counts as online. The offline failure waits for the next
    // Poll, so the callback does not run inside Fetch.
    if (m_online && !m_online()) {
        m_offlineFetch = true;
        return;
    }
    m_request = m_web.Get(m_url);
}

void WebRemoteConfig::Poll() {
    // The list is emptied before the callbacks run, so a check added by one of them waits for the
    // next Poll instead of changing the list being walked.
    for (auto& check : std::exchange(m_checks, {})) check(DependencyStatus::Available);
    if (m_offlineFetch) {
        m_offlineFetch = false;
        Finish(false, "no network");
        return;
    }
    if (!m_request || !m_request->IsDone()) return;
    const std::shared_ptr<WebRequest> request = std::exchange(m_request, nullptr);
    if (!request->Succeeded()) {
        Finish(false, request->Error());
        return;
    }
    const auto& body = request->Body();
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so the one test below catches both cases.
    const nlohmann::json values = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (!values.is_object()) {
        Finish(false, "the values are not a JSON object");
        return;
    }
    // Cleared only once the body has proved to be an object; a failed fetch leaves the earlier
    // values in place.
    m_fetched.clear();
    for (const auto& [key, value] : values.items()) {
        if (value.is_number()) m_fetched[key] = value.get<double>();
        else if (value.is_string()) m_fetched[key] = value.get<std::string>();
        else if (value.is_boolean()) m_fetched[key] = value.get<bool>() ? 1.0 : 0.0;
        else m_log.Warning("Remote configuration: '{}' is neither a number nor a text; ignored", key);
    }
    Finish(true, {});
}

void WebRemoteConfig::Finish(bool succeeded, const std::string& why) {
    if (succeeded) {
        m_info.lastFetchStatus = LastFetchStatus::Success;
        m_info.failureReason = FetchFailureReason::None;
        m_info.fetchTime = m_clockText ? m_clockText() : std::string();
        m_log.Info("Remote configuration: {} values from {}", m_fetched.size(), m_url);
    } else {
        m_info.lastFetchStatus = LastFetchStatus::Failure;
        m_info.failureReason = FetchFailureReason::Error;
        m_log.Warning("Remote configuration: fetching {} failed: {}", m_url, why);
    }
    // The callback is taken out first and runs last, so it can call Activate with the new status
    // or start another Fetch without its callback being lost.
    if (auto done = std::exchange(m_fetchDone, nullptr)) done(succeeded ? FetchOutcome::Completed : FetchOutcome::Faulted);
}

void WebRemoteConfig::Activate() {
    if (m_info.lastFetchStatus == LastFetchStatus::Success) m_active = m_fetched;
}

std::optional<RemoteValue> WebRemoteConfig::Value(std::string_view key) const {
    if (auto it = m_active.find(key); it != m_active.end()) return it->second;
    return std::nullopt;
}

}  // namespace platform
