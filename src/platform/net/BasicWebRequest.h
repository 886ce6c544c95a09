#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "platform/net/WebClient.h"

namespace platform {

inline constexpr const char* kWebRequestCancelled = "the request was cancelled";
// The start of the error of a download refused for its size.
inline constexpr const char* kWebBodyTooLarge = "the body is larger than the limit of ";
// The error of a resumed download whose host sent another part than was asked for.
inline constexpr const char* kWebWrongRange = "the host answered a different range than was asked for";

// The thread-safe state of one request, shared by the backends: the backend side reports
// progress and finishes it once; the caller side only reads it (and may abort it).
class BasicWebRequest final : public WebRequest {
public:
    // onAbort runs once, on the aborting thread, after the request reads as done; a backend
    // uses it to wake its worker.
    explicit BasicWebRequest(std::string url, std::function<void()> onAbort = {});

    bool IsDone() const override { return m_done.load(std::memory_order_acquire); }
    float Progress() const override;
    bool Succeeded() const override;
    std::string Error() const override;
    int StatusCode() const override;
    const std::vector<std::uint8_t>& Body() const override;
    std::uint64_t FileBytes() const override;
    void Abort() override;

    const std::string& Url() const { return m_url; }

    // Backend side, from any thread. Finishing returns false when the request had already
    // finished (it was aborted, say), so a late result is dropped.
    void ReportProgress(float fraction);
    bool Succeed(int statusCode, std::vector<std::uint8_t> body);
    bool SucceedToFile(int statusCode, std::uint64_t fileBytes);
    bool Fail(int statusCode, std::string error);

private:
    bool Finish(bool succeeded, int statusCode, std::string error, std::vector<std::uint8_t> body, std::uint64_t fileBytes = 0);

    const std::string m_url;
    std::function<void()> m_onAbort;
    std::atomic<float> m_progress{0.0f};
    std::atomic<bool> m_done{false};
    mutable std::mutex m_mutex;
    // Written once, under the mutex, before m_done turns true.
    bool m_succeeded = false;
    int m_statusCode = 0;
    std::string m_error;
    std::vector<std::uint8_t> m_body;
    std::uint64_t m_fileBytes = 0;
};

}  // namespace platform
