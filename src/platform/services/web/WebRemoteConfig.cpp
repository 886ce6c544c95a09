/*
 * Fetches a set of named values over the web client and keeps them in two stages: Fetch starts a
 * request, Poll later collects its body, Take parses that into m_fetched, and Activate copies it
 * to m_active, which is what Value reads. Refusals found before a request starts are also held
 * back until Poll, so the outcome of an accepted fetch is reported from there. Each ending passes
 * through Finish, which updates m_info before it calls the caller's callback. Poll must therefore
 * keep being called, or neither fetches nor dependency checks are ever answered.
 */
#include "platform/services/web/WebRemoteConfig.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"

namespace platform {

std::string RemoteConfigUrl(const std::string& source) {
    if (source.starts_with("http://") || source.starts_with("https://") || source.starts_with("file://")) return source;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(source, error);
    return "file://" + (error ? source : absolute.string());
}

WebRemoteConfig::WebRemoteConfig(Logger& log, WebClient& web, const std::string& source, std::filesystem::path scratch)
    : m_log(log), m_web(web), m_url(RemoteConfigUrl(source)), m_scratch(std::move(scratch)) {}

std::string WebRemoteConfig::LocalProblem() const {
    if (!m_url.starts_with("file://")) return {};
    const std::filesystem::path path = m_url.substr(7);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A missing file is the web client's to report, like any unreachable source.
    if (error || status.type() == std::filesystem::file_type::not_found) return {};
    // Opening a pipe waits for a writer and a device never ends: neither is opened.
    if (status.type() != std::filesystem::file_type::regular) return "not a regular file";
    const std::optional<std::uint64_t> size = files::RegularFileSize(path);
    if (size && *size > kMaxBytes) return "larger than " + std::to_string(kMaxBytes) + " bytes";
    return {};
}

void WebRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    if (done) m_checks.push_back(std::move(done));
}

void WebRemoteConfig::Fetch(std::function<void(FetchOutcome)> done) {
    // Either kind of unfinished fetch blocks a new one. The second caller is answered here and
    // now, not in Poll, and the running fetch keeps its own callback and Pending status.
    if (m_request || m_offlineFetch) {
        // One fetch at a time; a second one is answered as the first.
        m_log.Warning("Remote configuration: a fetch is already running");
        if (done) done(FetchOutcome::Canceled);
        return;
    }
    m_fetchDone = std::move(done);
    m_info.lastFetchStatus = LastFetchStatus::Pending;
    // Without an online query the device counts as online. m_refused is empty at this point, which
    // is how Poll tells "no network" from a refused source.
    if (m_online && !m_online()) {
        m_offlineFetch = true;
        return;
    }
    m_refused = LocalProblem();
    if (!m_refused.empty()) {
        m_offlineFetch = true;
        return;
    }
    if (m_scratch.empty()) {
        m_request = m_web.Get(m_url);
        return;
    }
    DownloadOptions options;
    options.file = m_scratch;
    options.maxBytes = kMaxBytes;
    options.deadline = kDeadline;
    m_request = m_web.Download(m_url, options);
}

void WebRemoteConfig::Poll() {
    // The list is taken out before the calls, so a check registered from inside a callback waits
    // for the next Poll instead of changing the vector being walked.
    for (auto& check : std::exchange(m_checks, {})) check(DependencyStatus::Available);
    if (m_offlineFetch) {
        m_offlineFetch = false;
        Finish(false, m_refused.empty() ? "no network" : std::exchange(m_refused, {}));
        return;
    }
    if (!m_request || !m_request->IsDone()) return;
    // Releasing m_request before Finish runs lets the callback start another Fetch at once;
    // otherwise that call would be answered as Canceled.
    const std::shared_ptr<WebRequest> request = std::exchange(m_request, nullptr);
    if (!request->Succeeded()) {
        if (!m_scratch.empty()) files::Delete(m_scratch);
        Finish(false, request->Error());
        return;
    }
    if (m_scratch.empty()) {
        const auto& body = request->Body();
        if (body.size() > kMaxBytes) {
            Finish(false, "larger than " + std::to_string(kMaxBytes) + " bytes");
            return;
        }
        Take(std::string(body.begin(), body.end()));
        return;
    }
    // The limit is applied again on reading, and the scratch file is deleted whether or not the
    // read worked.
    files::FileRead read = files::ReadFile(m_scratch, kMaxBytes);
    files::Delete(m_scratch);
    if (!read.bytes) {
        Finish(false, read.problem);
        return;
    }
    Take(*read.bytes);
}

void WebRemoteConfig::Take(const std::string& body) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so fails the same check as an array or a bare number.
    const nlohmann::json values = nlohmann::json::parse(body, nullptr, false);
    if (!values.is_object()) {
        Finish(false, "the values are not a JSON object");
        return;
    }
    // Cleared only once the body is known to be an object, so a bad answer leaves the previously
    // fetched values alone. For example {"a": 2, "b": true, "c": [1]} stores a as 2.0 and b as
    // 1.0, and skips c with a warning.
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
    // The callback is moved out first because it may call Fetch, which stores a new one in
    // m_fetchDone. It may also call Activate, since the status is already set.
    if (auto done = std::exchange(m_fetchDone, nullptr)) done(succeeded ? FetchOutcome::Completed : FetchOutcome::Faulted);
}

// Does nothing while a fetch is pending or after a failed one, so the active values change only
// when the latest fetch succeeded.
void WebRemoteConfig::Activate() {
    if (m_info.lastFetchStatus == LastFetchStatus::Success) m_active = m_fetched;
}

std::optional<RemoteValue> WebRemoteConfig::Value(std::string_view key) const {
    if (auto it = m_active.find(key); it != m_active.end()) return it->second;
    return std::nullopt;
}

}  // namespace platform
