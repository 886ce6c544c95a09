#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One GET request, filled by a backend (often from its own thread) and polled by its
// caller once per frame. Every query is safe from any thread at any time. Once IsDone()
// reads true, nothing about the request changes again.
//
// A backend must implement:
//   IsDone, Progress, Succeeded, Error, StatusCode, Body, FileBytes, Abort.
// BasicWebRequest implements all of them; backends normally hand out one of those.
class WebRequest {
public:
    virtual ~WebRequest() = default;

    virtual bool IsDone() const = 0;
    // 0..1 of the expected size; 0 while the size is unknown and after a failure, 1 once
    // done successfully.
    virtual float Progress() const = 0;
    // False while not done. An HTTP status outside 2xx, a transfer error, a body cut short
    // and a missing file all count as failure.
    virtual bool Succeeded() const = 0;
    // A text a user can read, e.g. "HTTP 404 Not Found"; empty unless done and failed.
    virtual std::string Error() const = 0;
    // The HTTP status of the final response; 0 when there was none (file://, no connection).
    virtual int StatusCode() const = 0;
    // The whole body; empty unless done and succeeded, and always empty for a download to
    // a file.
    virtual const std::vector<std::uint8_t>& Body() const = 0;
    // For a download to a file: how many bytes the file holds once done and succeeded
    // (those of an earlier, resumed transfer included); 0 otherwise.
    virtual std::uint64_t FileBytes() const = 0;
    // Ends the request at once as failed; the backend drops the transfer. Idempotent, and
    // harmless after the request finished or its client is gone.
    virtual void Abort() = 0;
};

// A GET whose body goes to a file as it arrives instead of into memory.
struct DownloadOptions {
    // Created, or replaced; the caller owns it before and after the transfer (the backend
    // neither renames nor deletes it). A successful transfer is flushed to the disk
    // (fsync) before the request reads as done, so a rename after it survives a power cut.
    std::filesystem::path file;
    // Above 0: the file already holds this many bytes of the body from an earlier try;
    // only the rest is asked for (an HTTP range). A host that sends the whole body
    // instead has the file started again, and a file of any other size is started again.
    std::uint64_t resumeFrom = 0;
    // Above 0: a body longer than this (counting resumed bytes) fails the request.
    std::uint64_t maxBytes = 0;
    // Above 0: the whole transfer must end within this time, or it fails.
    std::chrono::milliseconds deadline{0};
};

// Starts GET requests. Several may run at once, also for the same URL.
//
// A backend must implement:
//   Get: return at once with a request that is not done yet (or already failed for an
//        address it cannot handle), and finish it later without the caller's help
//        beyond polling (the test backend is the exception: its test finishes it).
//   Download: the same, writing the body to options.file; an error answer (HTTP outside
//        2xx) writes nothing to it.
class WebClient {
public:
    virtual ~WebClient() = default;
    virtual std::shared_ptr<WebRequest> Get(const std::string& url) = 0;
    virtual std::shared_ptr<WebRequest> Download(const std::string& url, const DownloadOptions& options) = 0;
};

}  // namespace platform
