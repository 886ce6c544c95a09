#pragma once

// The real web client: libcurl on one worker thread driving every transfer through one
// multi handle, so the main thread only polls. Chosen by the desktop app and the headless
// mode; tests that do not test networking itself use FakeWebClient instead.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/WebClient.h"

namespace platform {

class Logger;

struct CurlWebClientOptions {
    std::chrono::milliseconds connectTimeout{15000};
    // A transfer slower than this many bytes per second for lowSpeedTime fails, so a
    // stalled server ends as a failure instead of a request that never finishes.
    long lowSpeedLimitBytesPerSecond = 1;
    std::chrono::seconds lowSpeedTime{30};
    std::string userAgent = "platform-web/1";
    // Called on the worker thread after a request reported progress and each time a
    // transfer left the worker (finished, failed or dropped, its state final), so a thread
    // that waits for requests (a host sleeping between frames, a test) can look again
    // instead of polling.
    std::function<void()> onChange;
};

class CurlWebClient final : public WebClient {
public:
    // The logger must outlive the client; the worker thread logs to it.
    explicit CurlWebClient(Logger& logger, CurlWebClientOptions options = {});
    // Aborts every transfer still running and joins the worker.
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    std::shared_ptr<WebRequest> Download(const std::string& url, const DownloadOptions& options) override;

    // Transfers the worker still holds; an aborted or abandoned one leaves soon after.
    std::size_t ActiveTransfers() const;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace platform
