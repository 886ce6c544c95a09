// libcurl backend of WebClient. One worker thread owns a multi handle and every easy
// handle; the main thread only queues requests and reads their BasicWebRequest state.
// Redirects are followed over http(s) only, and certificates are always verified.

#include "platform/net/curl/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/BasicWebRequest.h"

namespace platform {

namespace {

// Upper bound of one wait of the worker; curl shortens it when its own timers need it.
constexpr int kPollMilliseconds = 500;

// Lets requests wake the worker without keeping the client alive: once the client is
// gone, waking does nothing.
class WakeSignal {
public:
    explicit WakeSignal(CURLM* multi) : m_multi(multi) {}
    void Wake() {
        std::lock_guard lock(m_mutex);
        if (m_multi != nullptr) {
            curl_multi_wakeup(m_multi);
        }
    }
    void Detach() {
        std::lock_guard lock(m_mutex);
        m_multi = nullptr;
    }

private:
    std::mutex m_mutex;
    CURLM* m_multi;
};

struct Transfer {
    std::shared_ptr<BasicWebRequest> request;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::function<void()>* onChange = nullptr;  // the client's options outlive every transfer
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (transfer.request->IsDone()) {
        return 0;  // Aborted: a short write makes curl stop the transfer.
    }
    transfer.body.insert(transfer.body.end(), data, data + size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.remove_suffix(1);
        }
        transfer.statusLine = line;  // After redirects, the last one is the final response.
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (transfer.request->IsDone()) {
        return 1;
    }
    transfer.request->ReportProgress(total > 0 ? static_cast<float>(static_cast<double>(now) / static_cast<double>(total)) : 0.0f);
    if (transfer.onChange != nullptr && *transfer.onChange) {
        (*transfer.onChange)();
    }
    return 0;
}

std::string HttpErrorText(int status, const std::string& statusLine) {
    // "HTTP/1.1 404 Not Found": the reason is whatever follows the code.
    const size_t codeStart = statusLine.find(' ');
    const size_t reasonStart = codeStart == std::string::npos ? std::string::npos : statusLine.find(' ', codeStart + 1);
    std::string text = "HTTP " + std::to_string(status);
    if (reasonStart != std::string::npos && reasonStart + 1 < statusLine.size()) {
        text += " " + statusLine.substr(reasonStart + 1);
    }
    return text;
}

std::string TransferErrorText(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT: return "connection refused";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "the server's name could not be found";
    case CURLE_OPERATION_TIMEDOUT: return "the server stopped responding";
    case CURLE_PARTIAL_FILE: return "the transfer stopped before the whole file arrived";
    case CURLE_FILE_COULDNT_READ_FILE: return "file not found";
    case CURLE_PEER_FAILED_VERIFICATION: return "the server's certificate could not be verified";
    case CURLE_SSL_CONNECT_ERROR: return "a secure connection could not be set up";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return "the connection was lost";
    case CURLE_UNSUPPORTED_PROTOCOL: return "this kind of address is not supported";
    case CURLE_URL_MALFORMAT: return "the address is malformed";
    case CURLE_TOO_MANY_REDIRECTS: return "the server redirected too many times";
    case CURLE_OUT_OF_MEMORY: return "out of memory";
    default: return std::string("the transfer failed (") + curl_easy_strerror(code) + ")";
    }
}

bool IsHttpScheme(CURL* easy) {
    const char* scheme = nullptr;
    curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
    return scheme != nullptr && (curl_strequal(scheme, "http") != 0 || curl_strequal(scheme, "https") != 0);
}

}  // namespace

class CurlWebClient::Worker {
public:
    Worker(Logger& logger, CurlWebClientOptions options)
        : m_logger(logger), m_options(std::move(options)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        m_wake = std::make_shared<WakeSignal>(m_multi);
        m_thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake->Wake();
        m_thread.join();
        m_wake->Detach();
        curl_multi_cleanup(m_multi);
        curl_global_cleanup();
    }

    std::shared_ptr<WebRequest> Get(const std::string& url) {
        std::weak_ptr<WakeSignal> wake = m_wake;
        auto request = std::make_shared<BasicWebRequest>(url, [wake] {
            if (auto signal = wake.lock()) {
                signal->Wake();
            }
        });
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(request);
        }
        m_wake->Wake();
        return request;
    }

    std::size_t ActiveTransfers() const { return m_active.load(); }

private:
    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<BasicWebRequest>> incoming;
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) {
                    break;
                }
                incoming.swap(m_queue);
            }
            for (auto& request : incoming) {
                Start(std::move(request));
            }
            DropAbandoned();
            int running = 0;
            curl_multi_perform(m_multi, &running);
            CollectFinished();
            curl_multi_poll(m_multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        Shutdown();
    }

    void Start(std::shared_ptr<BasicWebRequest> request) {
        if (request->IsDone()) {
            return;  // Aborted before the worker saw it.
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->onChange = &m_options.onChange;
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr) {
            m_logger.Error("Web request could not start: {}", transfer->request->Url());
            transfer->request->Fail(0, TransferErrorText(CURLE_OUT_OF_MEMORY));
            if (m_options.onChange) {
                m_options.onChange();
            }
            return;
        }
        CURL* easy = transfer->easy;
        curl_easy_setopt(easy, CURLOPT_URL, transfer->request->Url().c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_options.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, m_options.lowSpeedLimitBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_options.lowSpeedTime.count()));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, m_options.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_multi_add_handle(m_multi, easy);
        m_transfers.push_back(std::move(transfer));
        ++m_active;
        m_logger.Debug(fmt::format("Web request started: {}", m_transfers.back()->request->Url()));
    }

    // Aborted requests, and requests that only the worker still holds (their caller
    // stopped polling and let go), are not worth finishing.
    void DropAbandoned() {
        for (auto it = m_transfers.begin(); it != m_transfers.end();) {
            const auto& request = (*it)->request;
            if (request->IsDone() || request.use_count() == 1) {
                m_logger.Debug(fmt::format("Web request dropped: {}", request->Url()));
                Remove(**it);
                it = m_transfers.erase(it);
            } else {
                ++it;
            }
        }
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                                   [&](const auto& transfer) { return transfer->easy == message->easy_handle; });
            if (it == m_transfers.end()) {
                continue;
            }
            Finish(**it, message->data.result);
            Remove(**it);
            m_transfers.erase(it);
        }
    }

    void Finish(Transfer& transfer, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        BasicWebRequest& request = *transfer.request;
        if (request.IsDone()) {
            // Aborted while curl was in a callback; the callback ended the transfer.
            m_logger.Debug(fmt::format("Web request dropped: {}", request.Url()));
        } else if (result != CURLE_OK) {
            const std::string error = TransferErrorText(result);
            m_logger.Warning("Web request failed: {}: {} ({})", request.Url(), error,
                             transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result));
            request.Fail(static_cast<int>(status), error);
        } else if (IsHttpScheme(transfer.easy) && (status < 200 || status > 299)) {
            const std::string error = HttpErrorText(static_cast<int>(status), transfer.statusLine);
            m_logger.Warning("Web request failed: {}: {}", request.Url(), error);
            request.Fail(static_cast<int>(status), error);
        } else {
            m_logger.Debug(fmt::format("Web request done: {} ({} bytes)", request.Url(), transfer.body.size()));
            request.Succeed(static_cast<int>(status), std::move(transfer.body));
        }
    }

    void Remove(Transfer& transfer) {
        curl_multi_remove_handle(m_multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
        --m_active;
        if (m_options.onChange) {
            m_options.onChange();
        }
    }

    void Shutdown() {
        for (auto& transfer : m_transfers) {
            transfer->request->Fail(0, kWebRequestCancelled);
            Remove(*transfer);
        }
        m_transfers.clear();
        std::lock_guard lock(m_mutex);
        for (auto& request : m_queue) {
            request->Fail(0, kWebRequestCancelled);
        }
        m_queue.clear();
    }

    Logger& m_logger;
    const CurlWebClientOptions m_options;
    CURLM* m_multi = nullptr;
    std::shared_ptr<WakeSignal> m_wake;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<BasicWebRequest>> m_queue;
    bool m_stopping = false;
    std::atomic<std::size_t> m_active{0};
    // Only the worker thread touches these.
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::thread m_thread;
};

CurlWebClient::CurlWebClient(Logger& logger, CurlWebClientOptions options)
    : m_worker(std::make_unique<Worker>(logger, std::move(options))) {}

CurlWebClient::~CurlWebClient() = default;

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url) {
    return m_worker->Get(url);
}

std::size_t CurlWebClient::ActiveTransfers() const {
    return m_worker->ActiveTransfers();
}

}  // namespace platform
