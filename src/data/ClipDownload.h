#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/media/ClipProbe.h"

namespace platform {
class Logger;
class WebClient;
class WebRequest;
}  // namespace platform

namespace brondel {

// Bounds of one clip download; deployment settings, so a host can raise them.
struct ClipDownloadLimits {
    // Far above any clip of the pack (under 100 kB) or a phone-sized call clip.
    std::uint64_t maxBytes = 256ull << 20;
    // The whole transfer, from request to last byte, on the engine's real clock.
    double deadlineSeconds = 600.0;
};

// Where a clip's body is gathered before it counts as the clip: beside it, ".part" added.
std::filesystem::path PartialClipPath(const std::filesystem::path& clip);

// Whether a clip already on the device is ready. One that is not playable (empty, cut
// short, an error page) is removed, with a log line, so that it is fetched again.
bool KeepClipIfPlayable(const std::filesystem::path& clip, const platform::ClipProbe& probe, platform::Logger& log);

// One clip fetched into its file: the body streams to the ".part" file on the web
// worker (resuming one left by an earlier run), is checked with the probe once complete,
// and only then renamed into place. Failures log "Download failed: <why> <name>"; a part
// that a later start can resume (a transfer broken off) is kept, any other is removed.
class ClipDownload {
public:
    struct Request {
        std::string url;
        std::filesystem::path clip;
        std::string name;  // for the log lines
        ClipDownloadLimits limits;
    };

    // `now` is the engine's real time; the deadline counts from it.
    ClipDownload(platform::WebClient& web, platform::ClipProbe probe, platform::Logger& log, Request request, double now);
    // Abandons a transfer still running (its part is kept for a later start).
    ~ClipDownload();
    ClipDownload(const ClipDownload&) = delete;
    ClipDownload& operator=(const ClipDownload&) = delete;

    // Advances: ends an overdue transfer, and once the transfer is over checks and commits
    // the file. True once finished (then Succeeded() tells how).
    bool Poll(double now);
    bool IsFinished() const { return m_finished; }
    bool Succeeded() const { return m_succeeded; }
    // 0..1 of the body while it arrives.
    float Progress() const;
    double StartedAt() const { return m_startedAt; }
    const Request& request() const { return m_request; }

private:
    void Finish(bool succeeded);
    void Conclude();

    platform::Logger& m_log;
    platform::ClipProbe m_probe;
    Request m_request;
    std::filesystem::path m_part;
    std::shared_ptr<platform::WebRequest> m_transfer;
    double m_startedAt = 0.0;
    bool m_finished = false;
    bool m_succeeded = false;
};

}  // namespace brondel
