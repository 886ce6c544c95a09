/*
 * Settles one web request exactly once and lets other threads read the outcome. Succeed,
 * SucceedToFile, Fail and Abort all go through Finish, where the first call wins under the mutex
 * and later ones change nothing. Progress travels apart from that, in its own atomic.
 */
#include "platform/net/BasicWebRequest.h"

#include <algorithm>
#include <cmath>

namespace platform {

BasicWebRequest::BasicWebRequest(std::string url, std::function<void()> onAbort) : m_url(std::move(url)), m_onAbort(std::move(onAbort)) {}

// The last reported fraction stops counting once the request is done: one that failed at 0.7 reads
// 0.
float BasicWebRequest::Progress() const {
    if (IsDone()) {
        return Succeeded() ? 1.0f : 0.0f;
    }
    return m_progress.load(std::memory_order_relaxed);
}

bool BasicWebRequest::Succeeded() const {
    if (!IsDone()) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    return m_succeeded;
}

// Needs no done check, since m_error stays empty until Finish.
std::string BasicWebRequest::Error() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

int BasicWebRequest::StatusCode() const {
    std::lock_guard lock(m_mutex);
    return m_statusCode;
}

const std::vector<std::uint8_t>& BasicWebRequest::Body() const {
    static const std::vector<std::uint8_t> kEmpty;
    // The body is only written before m_done turns true, so reading it after is safe.
    return IsDone() ? m_body : kEmpty;
}

std::uint64_t BasicWebRequest::FileBytes() const {
    if (!IsDone()) {
        return 0;
    }
    std::lock_guard lock(m_mutex);
    return m_fileBytes;
}

void BasicWebRequest::Abort() {
    if (!Finish(false, 0, kWebRequestCancelled, {})) {
        return;
    }
    // Finish has released the mutex by now, so the callback may query this request without
    // deadlocking.
    if (m_onAbort) {
        m_onAbort();
    }
}

void BasicWebRequest::ReportProgress(float fraction) {
    // std::clamp would let a NaN through.
    if (!std::isfinite(fraction)) {
        return;
    }
    m_progress.store(std::clamp(fraction, 0.0f, 1.0f), std::memory_order_relaxed);
}

bool BasicWebRequest::Succeed(int statusCode, std::vector<std::uint8_t> body) { return Finish(true, statusCode, {}, std::move(body)); }

bool BasicWebRequest::SucceedToFile(int statusCode, std::uint64_t fileBytes) { return Finish(true, statusCode, {}, {}, fileBytes); }

bool BasicWebRequest::Fail(int statusCode, std::string error) { return Finish(false, statusCode, std::move(error), {}); }

bool BasicWebRequest::Finish(bool succeeded, int statusCode, std::string error, std::vector<std::uint8_t> body, std::uint64_t fileBytes) {
    std::lock_guard lock(m_mutex);
    // Relaxed is enough here because the mutex already orders the writers.
    if (m_done.load(std::memory_order_relaxed)) {
        return false;
    }
    m_succeeded = succeeded;
    m_statusCode = statusCode;
    m_error = std::move(error);
    m_body = succeeded ? std::move(body) : std::vector<std::uint8_t>{};
    m_fileBytes = succeeded ? fileBytes : 0;
    // Must come last: this release pairs with the acquire in IsDone, which lets Body read without
    // the lock.
    m_done.store(true, std::memory_order_release);
    return true;
}

}  // namespace platform
