#pragma once

// Remote configuration served as one JSON object of values ({"banner_type": 1,
// "collap_key": "..."}) at a URL or in a file, fetched with the engine's web client
// (file paths go through it as file:// URLs). The desktop and headless app use it with
// a file in the data folder by default, or the file or URL given on the command line.
// Answers are handed over in Poll, once a frame on the main thread. The values are a
// small object: a body above kMaxBytes, a file that is not a regular one (a pipe, a
// device) and a server slower than kDeadline are refused with a line, and the values in
// force stay.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/RemoteConfig.h"

namespace platform {

class Logger;
class WebClient;
class WebRequest;

class WebRemoteConfig final : public RemoteConfigBackend {
public:
    static constexpr std::uint64_t kMaxBytes = 1u << 20;
    static constexpr std::chrono::milliseconds kDeadline{30000};

    // `source` is a URL (http, https, file) or a file path. With a `scratch` file the body
    // is downloaded there, bounded as it arrives; without one it arrives in memory and is
    // bounded once it is there.
    WebRemoteConfig(Logger& log, WebClient& web, const std::string& source, std::filesystem::path scratch = {});

    // Whether the device is online; a fetch while offline fails as on a phone.
    void SetOnlineQuery(std::function<bool()> online) { m_online = std::move(online); }
    // Readable wall-clock time for the fetch information.
    void SetClockText(std::function<std::string()> now) { m_clockText = std::move(now); }
    const std::string& url() const { return m_url; }

    void Poll();

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(std::function<void(FetchOutcome)> done) override;
    FetchInfo Info() const override { return m_info; }
    void Activate() override;
    std::optional<RemoteValue> Value(std::string_view key) const override;

private:
    void Finish(bool succeeded, const std::string& why);
    // Why a local source cannot be read (not a regular file, too large); empty when it can.
    std::string LocalProblem() const;
    void Take(const std::string& body);

    Logger& m_log;
    WebClient& m_web;
    std::string m_url;
    std::filesystem::path m_scratch;
    std::string m_refused;
    std::function<bool()> m_online;
    std::function<std::string()> m_clockText;
    std::vector<std::function<void(DependencyStatus)>> m_checks;
    std::shared_ptr<WebRequest> m_request;
    std::function<void(FetchOutcome)> m_fetchDone;
    bool m_offlineFetch = false;
    FetchInfo m_info;
    std::map<std::string, RemoteValue, std::less<>> m_fetched;
    std::map<std::string, RemoteValue, std::less<>> m_active;
};

// The file:// URL of a path, or the text itself when it already is a URL.
std::string RemoteConfigUrl(const std::string& source);

}  // namespace platform
