// libcurl backend of WebClient. One worker thread owns a multi handle and every easy
// handle; the main thread only queues requests and reads their BasicWebRequest state.
// Redirects are followed over http(s) only, and certificates are always verified.
// Downloads to a file are written by the worker as the bytes arrive (one curl buffer at a
// time, so memory stays flat whatever the size) and fsynced before they read as done.

#include "platform/net/curl/CurlWebClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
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
    // The multi handle is borrowed: the Worker creates it, and must call Detach before cleaning it
    // up.
    explicit WakeSignal(CURLM* multi) : m_multi(multi) {}
    void Wake() {
        // Held across the wake-up call, so Detach cannot return while another thread is still
        // inside curl with this handle.
        std::lock_guard lock(m_mutex);
        if (m_multi != nullptr) {
            curl_multi_wakeup(m_multi);
        }
    }
    // A request's abort callback can briefly hold its own reference to this signal while the
    // worker is being destroyed. Clearing the pointer, not just dropping the Worker's reference,
    // keeps such a late Wake away from a freed handle.
    void Detach() {
        std::lock_guard lock(m_mutex);
        m_multi = nullptr;
    }

private:
    std::mutex m_mutex;
    CURLM* m_multi;
};

// How much of a download may wait in the page cache before its write-back is started.
constexpr std::uint64_t kWriteBackBytes = 4u << 20;
// A larger receive buffer for downloads: fewer callbacks and writes for big bodies.
constexpr long kDownloadBufferBytes = 256L * 1024;

// Why a download stopped itself from its write callback.
enum class FileProblem { None, TooLarge, WriteFailed, WrongRange };

struct Transfer {
    std::shared_ptr<BasicWebRequest> request;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::function<void()>* onChange = nullptr;  // the client's options outlive every transfer

    // Downloads to a file only (fd >= 0).
    DownloadOptions download;
    int fd = -1;
    bool bodyStarted = false;
    bool discardBody = false;     // an error answer: its page is not the file
    std::uint64_t fileBytes = 0;  // what the file holds now
    std::uint64_t unsyncedBytes = 0;
    std::int64_t rangeStart = -1;  // from Content-Range, -1 when the answer has none
    FileProblem problem = FileProblem::None;
    int writeErrno = 0;

    bool ToFile() const { return fd >= 0; }
};

bool IsHttpScheme(CURL* easy);

// Empties the file and resets the counters that described its old content. ftruncate leaves the
// file offset alone, so without the seek a file positioned at byte 500 would get its new body
// after a 500-byte hole. Zeroing resumeFrom makes OnProgress stop counting the discarded bytes.
bool Truncate(Transfer& transfer) {
    if (ftruncate(transfer.fd, 0) != 0 || lseek(transfer.fd, 0, SEEK_SET) != 0) {
        transfer.problem = FileProblem::WriteFailed;
        transfer.writeErrno = errno;
        return false;
    }
    transfer.fileBytes = 0;
    transfer.download.resumeFrom = 0;
    return true;
}

// Decides, at the first byte of the final answer, what happens to the file: an error page
// is dropped, a range answer is appended, a whole body starts the file again.
bool StartFileBody(Transfer& transfer) {
    transfer.bodyStarted = true;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    const bool http = IsHttpScheme(transfer.easy);
    if (http && (status < 200 || status > 299)) {
        // Returns true so that the transfer runs to its normal end and Finish can report the HTTP
        // status. Stopping here would surface as a write error instead.
        transfer.discardBody = true;
        return true;
    }
    // An empty file has nothing to reconcile: no range was asked for, and writing starts at offset
    // 0.
    if (transfer.fileBytes == 0) return true;
    if (!http) return true;  // file:// honours the range itself.
    if (status == 206) {
        // The part must begin exactly where the file ends. With 100 bytes on disk, "bytes
        // 100-199/200" passes, while a start of 0, or no Content-Range at all (-1), would join the
        // wrong bytes together and is refused.
        if (transfer.rangeStart != static_cast<std::int64_t>(transfer.fileBytes)) {
            transfer.problem = FileProblem::WrongRange;
            return false;
        }
        return true;
    }
    return Truncate(transfer);  // The host ignored the range and sends everything.
}

// Returns the full length when the bytes are dealt with, or 0 to make curl stop. Before each 0 the
// reason is left in transfer.problem, where Finish looks for it.
size_t WriteToFile(Transfer& transfer, const char* data, size_t length) {
    if (!transfer.bodyStarted && !StartFileBody(transfer)) return 0;
    if (transfer.discardBody) return length;
    // Tested before writing, so a refused buffer leaves no bytes behind. With a limit of 100 and
    // 90 bytes held, a buffer of 16 would give 106 and none of it is written.
    if (transfer.download.maxBytes > 0 && transfer.fileBytes + length > transfer.download.maxBytes) {
        transfer.problem = FileProblem::TooLarge;
        return 0;
    }
    size_t written = 0;
    // write may take only part of the buffer, so the loop goes on from where it stopped. An
    // interrupted call has written nothing and is simply repeated.
    while (written < length) {
        const ssize_t result = ::write(transfer.fd, data + written, length - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            transfer.problem = FileProblem::WriteFailed;
            transfer.writeErrno = errno;
            return 0;
        }
        written += static_cast<size_t>(result);
    }
    transfer.fileBytes += length;
    // Starts writing back what has arrived, without waiting for it, so the fsync that
    // ends the download finds little left to do.
    transfer.unsyncedBytes += length;
    // Offset and length 0 cover the file from its start to its end. The result is not checked
    // because this is only a head start; the fsync in SyncFile decides whether the download counts
    // as stored.
    if (transfer.unsyncedBytes >= kWriteBackBytes) {
        ::sync_file_range(transfer.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        transfer.unsyncedBytes = 0;
    }
    return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (transfer.request->IsDone()) {
        return 0;  // Aborted: a short write makes curl stop the transfer.
    }
    if (transfer.ToFile()) return WriteToFile(transfer, data, size * count);
    // Error pages of in-memory requests are collected here too; Finish drops them once it sees the
    // status.
    transfer.body.insert(transfer.body.end(), data, data + size * count);
    return size * count;
}

// "Content-Range: bytes 100-199/200" gives 100.
std::int64_t RangeStart(std::string_view line) {
    // Lower case, because each character of the line is lowered before the comparison; header
    // names may arrive in any case.
    constexpr std::string_view kName = "content-range:";
    // The loop below indexes the line up to the length of the name, so shorter lines must leave
    // first.
    if (line.size() < kName.size()) return -1;
    for (size_t i = 0; i < kName.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return -1;
    line.remove_prefix(kName.size());
    const size_t bytes = line.find("bytes");
    if (bytes == std::string_view::npos) return -1;
    line.remove_prefix(bytes + 5);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    std::int64_t start = -1;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), start);
    if (error != std::errc() || end == line.data() + line.size() || *end != '-') return -1;
    return start;
}

// Called by curl once per header line, for every response in a redirect chain. It has to return
// the full size, since any other value ends the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    if (line.starts_with("HTTP/")) {
        transfer.statusLine = line;  // After redirects, the last one is the final response.
        // A new status line starts a new response, so a range seen in an earlier one must not be
        // taken for this one's.
        transfer.rangeStart = -1;
    } else if (const std::int64_t start = RangeStart(line); start >= 0) {
        transfer.rangeStart = start;
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (transfer.request->IsDone()) {
        return 1;
    }
    // A resumed download counts the bytes it already had.
    const double had = static_cast<double>(transfer.download.resumeFrom);
    transfer.request->ReportProgress(total > 0 ? static_cast<float>((had + static_cast<double>(now)) / (had + static_cast<double>(total)))
                                               : 0.0f);
    if (transfer.onChange != nullptr && *transfer.onChange) {
        (*transfer.onChange)();
    }
    return 0;
}

std::string FileProblemText(const Transfer& transfer) {
    switch (transfer.problem) {
    // Begins with the same words as kWebBodyTooLarge, so the two have to change together for
    // callers that match on that prefix. The limit shown is the one for the whole file, not for
    // the resumed part.
    case FileProblem::TooLarge: return "the body is larger than the limit of " + std::to_string(transfer.download.maxBytes) + " bytes";
    case FileProblem::WriteFailed: return std::string("the file could not be written (") + std::strerror(transfer.writeErrno) + ")";
    case FileProblem::WrongRange: return kWebWrongRange;
    case FileProblem::None: break;
    }
    return {};
}

std::string HttpErrorText(int status, const std::string& statusLine) {
    // "HTTP/1.1 404 Not Found": the reason is whatever follows the code.
    const size_t codeStart = statusLine.find(' ');
    const size_t reasonStart = codeStart == std::string::npos ? std::string::npos : statusLine.find(' ', codeStart + 1);
    // Appended piece by piece: GCC 12 reports a false -Wrestrict on "literal" + std::string&&.
    std::string text = "HTTP ";
    text += std::to_string(status);
    if (reasonStart != std::string::npos && reasonStart + 1 < statusLine.size()) {
        text += " " + statusLine.substr(reasonStart + 1);
    }
    return text;
}

// Turns curl's result into words for the user. Finish logs curl's own, more detailed message
// beside it, so nothing is lost for diagnosis by keeping these short.
std::string TransferErrorText(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT: return "connection refused";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "the server's name could not be found";
    // Covers the connect timeout, the low-speed limit and the deadline of a download alike, as
    // curl reports all three with this code.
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
    // A request waiting for the worker. Without download options its body is collected in memory.
    struct Queued {
        std::shared_ptr<BasicWebRequest> request;
        std::optional<DownloadOptions> download;
    };

public:
    Worker(Logger& logger, CurlWebClientOptions options) : m_logger(logger), m_options(std::move(options)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        m_wake = std::make_shared<WakeSignal>(m_multi);
        m_thread = std::thread([this] { Run(); });
    }

    // The order matters: the flag is set before the wake-up so the worker sees it, the join lets
    // Shutdown finish every request, and only then is the signal detached and the handle freed.
    // Global cleanup pairs with the init in the constructor.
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

    // Serves both kinds of request. It only queues and wakes, so no network or disk work happens
    // on the calling thread; failures show up later in the returned request.
    std::shared_ptr<WebRequest> Get(const std::string& url, std::optional<DownloadOptions> download = std::nullopt) {
        // Held weakly, so a request kept after the client is gone does not keep the signal alive,
        // and aborting it then does nothing.
        std::weak_ptr<WakeSignal> wake = m_wake;
        auto request = std::make_shared<BasicWebRequest>(url, [wake] {
            if (auto signal = wake.lock()) {
                signal->Wake();
            }
        });
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back({request, std::move(download)});
        }
        // Woken after the lock is released, so the worker does not wake up only to wait for the
        // mutex.
        m_wake->Wake();
        return request;
    }

    std::size_t ActiveTransfers() const { return m_active.load(); }

private:
    // The worker's loop: take new requests, drop unwanted ones, let curl move data, settle what
    // ended, then sleep. Dropping comes before curl_multi_perform so that no further work goes
    // into aborted transfers.
    void Run() {
        for (;;) {
            std::vector<Queued> incoming;
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) {
                    break;
                }
                // Swapping empties the queue in one step, so the lock is not held while Start
                // opens files and callers in Get do not wait on the disk.
                incoming.swap(m_queue);
            }
            for (auto& queued : incoming) {
                Start(std::move(queued));
            }
            DropAbandoned();
            int running = 0;
            curl_multi_perform(m_multi, &running);
            CollectFinished();
            // A curl_multi_wakeup that comes before this call makes it return at once, so a
            // request queued, or a stop asked for, since the lock was released is not left waiting
            // for the timeout.
            curl_multi_poll(m_multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        Shutdown();
    }

    void Start(Queued queued) {
        if (queued.request->IsDone()) {
            return;  // Aborted before the worker saw it.
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(queued.request);
        transfer->onChange = &m_options.onChange;
        if (queued.download && !OpenFile(*transfer, *queued.download)) {
            NotifyChange();
            return;
        }
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr) {
            m_logger.Error("Web request could not start: {}", transfer->request->Url());
            transfer->request->Fail(0, TransferErrorText(CURLE_OUT_OF_MEMORY));
            CloseFile(*transfer);
            NotifyChange();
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
        if (transfer->ToFile()) {
            const DownloadOptions& download = transfer->download;
            curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kDownloadBufferBytes);
            // A range, not curl's own resume: a host that ignores it is handled above
            // (the file starts again) instead of failing the transfer.
            if (transfer->fileBytes > 0) {
                const std::string range = std::to_string(transfer->fileBytes) + "-";
                curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
            }
            if (download.maxBytes > 0 && download.maxBytes > transfer->fileBytes)
                curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(download.maxBytes - transfer->fileBytes));
            if (download.deadline.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(download.deadline.count()));
        }
        curl_multi_add_handle(m_multi, easy);
        m_transfers.push_back(std::move(transfer));
        ++m_active;
        m_logger.Debug(fmt::format("Web request started: {}", m_transfers.back()->request->Url()));
    }

    // Opens the target on the worker, so the main thread never waits on the disk; a file
    // whose size is not the resume point is started again.
    bool OpenFile(Transfer& transfer, const DownloadOptions& download) {
        transfer.download = download;
        const int fd = ::open(download.file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            const std::string error = std::string("the file could not be opened (") + std::strerror(errno) + ")";
            m_logger.Warning("Web request failed: {}: {} {}", transfer.request->Url(), error, download.file.string());
            transfer.request->Fail(0, error);
            return false;
        }
        transfer.fd = fd;
        struct stat info {};
        const bool resumable =
            download.resumeFrom > 0 && ::fstat(fd, &info) == 0 && static_cast<std::uint64_t>(info.st_size) == download.resumeFrom;
        if (resumable && lseek(fd, 0, SEEK_END) == static_cast<off_t>(download.resumeFrom)) {
            transfer.fileBytes = download.resumeFrom;
        } else if (!Truncate(transfer)) {
            transfer.request->Fail(0, FileProblemText(transfer));
            CloseFile(transfer);
            return false;
        }
        transfer.download.resumeFrom = transfer.fileBytes;
        return true;
    }

    // Flushes a finished download to the disk; false (with the reason) when it cannot.
    static bool SyncFile(Transfer& transfer, std::string& error) {
        if (::fsync(transfer.fd) != 0) {
            error = std::string("the file could not be flushed to the disk (") + std::strerror(errno) + ")";
            return false;
        }
        return true;
    }

    // May be called twice: the descriptor is reset to -1, so a second call cannot close a number
    // that has since been given to another file.
    static void CloseFile(Transfer& transfer) {
        if (transfer.fd >= 0) ::close(transfer.fd);
        transfer.fd = -1;
    }

    // Aborted requests, and requests that only the worker still holds (their caller
    // stopped polling and let go), are not worth finishing.
    void DropAbandoned() {
        for (auto it = m_transfers.begin(); it != m_transfers.end();) {
            const auto& request = (*it)->request;
            // A count of 1 is final, as nobody else is left who could copy the pointer. Callers
            // that want a download to complete must therefore keep the request they were given.
            if (request->IsDone() || request.use_count() == 1) {
                m_logger.Debug(fmt::format("Web request dropped: {}", request->Url()));
                // Must come before the erase, since the easy handle still points into the transfer
                // that the erase frees.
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
            // The result is read from the message before Remove, because the message does not
            // survive taking its handle out of the multi handle.
            Finish(**it, message->data.result);
            Remove(**it);
            m_transfers.erase(it);
        }
    }

    // Settles one ended transfer with exactly one outcome. The tests run from the most specific
    // cause to the most general, and success is left only when all of them pass.
    void Finish(Transfer& transfer, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        BasicWebRequest& request = *transfer.request;
        if (request.IsDone()) {
            // Aborted while curl was in a callback; the callback ended the transfer.
            m_logger.Debug(fmt::format("Web request dropped: {}", request.Url()));
        } else if (transfer.problem != FileProblem::None) {
            // Taken ahead of curl's result code, which would only say that a write callback gave
            // up.
            const std::string error = FileProblemText(transfer);
            m_logger.Warning("Web request failed: {}: {}", request.Url(), error);
            request.Fail(static_cast<int>(status), error);
        } else if (result == CURLE_FILESIZE_EXCEEDED) {
            // curl refused the size itself, so the callback recorded no problem; setting it here
            // gives both ways of hitting the limit the same text.
            transfer.problem = FileProblem::TooLarge;
            const std::string error = FileProblemText(transfer);
            m_logger.Warning("Web request failed: {}: {}", request.Url(), error);
            request.Fail(static_cast<int>(status), error);
        } else if (result != CURLE_OK) {
            const std::string error = TransferErrorText(result);
            m_logger.Warning("Web request failed: {}: {} ({})", request.Url(), error,
                             transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result));
            request.Fail(static_cast<int>(status), error);
        } else if (IsHttpScheme(transfer.easy) && (status < 200 || status > 299)) {
            // To curl a 404 with a complete page is a successful transfer, so the status needs its
            // own test. The page itself is not handed to the caller.
            const std::string error = HttpErrorText(static_cast<int>(status), transfer.statusLine);
            m_logger.Warning("Web request failed: {}: {}", request.Url(), error);
            request.Fail(static_cast<int>(status), error);
        } else if (transfer.ToFile()) {
            std::string error;
            // Flushed before SucceedToFile, because a caller may rename or use the file as soon as
            // the request reads as done.
            if (!SyncFile(transfer, error)) {
                m_logger.Warning("Web request failed: {}: {}", request.Url(), error);
                request.Fail(static_cast<int>(status), error);
            } else {
                m_logger.Debug(fmt::format("Web request done: {} ({} bytes in {})", request.Url(), transfer.fileBytes,
                                           transfer.download.file.string()));
                request.SucceedToFile(static_cast<int>(status), transfer.fileBytes);
            }
        } else {
            m_logger.Debug(fmt::format("Web request done: {} ({} bytes)", request.Url(), transfer.body.size()));
            request.Succeed(static_cast<int>(status), std::move(transfer.body));
        }
    }

    // Ends the curl side of a transfer; the caller still has to erase the entry and to have
    // settled the request. The easy handle leaves the multi handle before it is cleaned up, as
    // curl requires, and the notification comes last so that listeners see the new count.
    void Remove(Transfer& transfer) {
        CloseFile(transfer);
        curl_multi_remove_handle(m_multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
        --m_active;
        NotifyChange();
    }

    // Runs on the worker thread, also from inside curl's progress callback, so the client's
    // onChange must be quick and do its own locking.
    void NotifyChange() const {
        if (m_options.onChange) {
            m_options.onChange();
        }
    }

    // Fails whatever is still running or queued, so a caller polling after the client is destroyed
    // sees its request done instead of waiting forever. Runs on the worker, which alone may touch
    // m_transfers.
    void Shutdown() {
        for (auto& transfer : m_transfers) {
            transfer->request->Fail(0, kWebRequestCancelled);
            Remove(*transfer);
        }
        m_transfers.clear();
        // Requests queued after the last swap never reached Start and have no curl handle, so
        // failing them is enough.
        std::lock_guard lock(m_mutex);
        for (auto& queued : m_queue) {
            queued.request->Fail(0, kWebRequestCancelled);
        }
        m_queue.clear();
    }

    Logger& m_logger;
    const CurlWebClientOptions m_options;
    // Used by the worker thread alone while it runs, except for curl_multi_wakeup, which curl
    // allows from any thread.
    CURLM* m_multi = nullptr;
    std::shared_ptr<WakeSignal> m_wake;
    // Guards m_queue and m_stopping, the two things callers and the worker both touch.
    std::mutex m_mutex;
    std::vector<Queued> m_queue;
    bool m_stopping = false;
    // Counts transfers handed to curl, raised in Start and lowered in Remove. Atomic so that it
    // can be read without the lock.
    std::atomic<std::size_t> m_active{0};
    // Only the worker thread touches these.
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::thread m_thread;
};

CurlWebClient::CurlWebClient(Logger& logger, CurlWebClientOptions options)
    : m_worker(std::make_unique<Worker>(logger, std::move(options))) {}

// Defined here because destroying the unique_ptr needs the complete Worker type. It blocks until
// the worker thread has ended.
CurlWebClient::~CurlWebClient() = default;

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url) { return m_worker->Get(url); }

std::shared_ptr<WebRequest> CurlWebClient::Download(const std::string& url, const DownloadOptions& options) {
    return m_worker->Get(url, options);
}

std::size_t CurlWebClient::ActiveTransfers() const { return m_worker->ActiveTransfers(); }

}  // namespace platform
