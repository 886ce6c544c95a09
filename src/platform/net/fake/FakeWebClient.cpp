// Test backend of WebClient; see the header for when it is chosen.

#include "platform/net/fake/FakeWebClient.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/net/BasicWebRequest.h"

namespace platform {

// The error stays empty, which is what lets Answer() treat a 200 as a success.
FakeAnswer FakeAnswer::Ok(std::string body, FakeHold hold) { return FakeAnswer{200, std::move(body), {}, hold}; }

// The body stays empty, so a download that ends this way leaves its file untouched.
FakeAnswer FakeAnswer::Failure(std::string error, int statusCode, FakeHold hold) {
    return FakeAnswer{statusCode, {}, std::move(error), hold};
}

// Status 0 does not count as an HTTP failure in Answer(), so a non-empty partial is written to the
// file before the request fails.
FakeAnswer FakeAnswer::CutShort(std::string partial, std::string error, FakeHold hold) {
    return FakeAnswer{0, std::move(partial), std::move(error), hold};
}

namespace {

// Puts a finished download's body in its file the way a host that honours ranges would;
// an empty text means it succeeded.
std::string WriteDownload(const DownloadOptions& options, const std::string& body, bool cutShort, std::uint64_t& fileBytes) {
    std::error_code error;
    const auto had = std::filesystem::is_regular_file(options.file, error) ? std::filesystem::file_size(options.file, error) : 0;
    // Appending needs a file of exactly resumeFrom bytes; otherwise the whole body replaces it.
    // With 4 bytes on disk, resumeFrom 4 and a 10 byte body, the last 6 are appended and fileBytes
    // is 4 + 6 = 10. A cut-short transfer starts the file over.
    const bool resume = !cutShort && options.resumeFrom > 0 && had == options.resumeFrom && options.resumeFrom <= body.size();
    const std::string_view rest = resume ? std::string_view(body).substr(options.resumeFrom) : std::string_view(body);
    fileBytes = (resume ? options.resumeFrom : 0) + rest.size();
    const bool tooLarge = options.maxBytes > 0 && fileBytes > options.maxBytes;
    std::ofstream out(options.file, std::ios::binary | (resume ? std::ios::app : std::ios::trunc));
    if (!out) return "the file could not be opened";
    // The stream is already open here, so a refused body still leaves an emptied file, or the old
    // bytes when resuming. A maxBytes of 0 means no limit.
    if (tooLarge) return "the body is larger than the limit of " + std::to_string(options.maxBytes) + " bytes";
    out.write(rest.data(), static_cast<std::streamsize>(rest.size()));
    return out ? std::string() : "the file could not be written";
}

}  // namespace

FakeWebClient::FakeWebClient() : m_defaultAnswer(FakeAnswer::Failure("HTTP 404 Not Found", 404)) {}

FakeWebClient::~FakeWebClient() {
    // Callers may still hold these requests, and nobody else would end them once the client is
    // gone.
    for (auto& open : m_open) {
        open.request->Fail(0, kWebRequestCancelled);
    }
}

void FakeWebClient::SetAnswer(const std::string& url, FakeAnswer answer) { m_answers[url] = std::move(answer); }

void FakeWebClient::SetDefaultAnswer(FakeAnswer answer) { m_defaultAnswer = std::move(answer); }

std::shared_ptr<WebRequest> FakeWebClient::Get(const std::string& url) {
    m_requested.push_back(url);
    auto request = std::make_shared<BasicWebRequest>(url);
    const auto found = m_answers.find(url);
    // The answer is copied now, so a later SetAnswer() does not change a request already made.
    // Leaving out the options marks it as a plain Get for Answer().
    m_open.push_back({request, found != m_answers.end() ? found->second : m_defaultAnswer});
    return request;
}

std::shared_ptr<WebRequest> FakeWebClient::Download(const std::string& url, const DownloadOptions& options) {
    m_requested.push_back(url);
    m_downloads.push_back({url, options});
    auto request = std::make_shared<BasicWebRequest>(url);
    const auto found = m_answers.find(url);
    m_open.push_back({request, found != m_answers.end() ? found->second : m_defaultAnswer, options});
    return request;
}

void FakeWebClient::Pump() { FinishWhere(nullptr, false); }

void FakeWebClient::SetProgress(const std::string& url, float fraction) {
    for (auto& open : m_open) {
        if (open.request->Url() == url) {
            open.request->ReportProgress(fraction);
        }
    }
}

void FakeWebClient::Complete(const std::string& url) { FinishWhere(&url, true); }

std::size_t FakeWebClient::OpenRequests() const {
    // Aborted requests stay in m_open until the next FinishWhere(), so the size of the list would
    // count too many.
    return static_cast<std::size_t>(std::count_if(m_open.begin(), m_open.end(), [](const Open& open) { return !open.request->IsDone(); }));
}

// Answers the matching requests in the order they were made and keeps the rest in that order. A
// null url matches every URL. Requests already done are dropped whatever their URL.
void FakeWebClient::FinishWhere(const std::string* url, bool includeHeld) {
    std::vector<Open> stillOpen;
    for (auto& open : m_open) {
        if (open.request->IsDone()) {
            continue;  // Aborted by its caller.
        }
        const bool matches = (url == nullptr || open.request->Url() == *url) && (includeHeld || open.answer.hold == FakeHold::No);
        if (matches) Answer(open);
        else stillOpen.push_back(std::move(open));
    }
    m_open = std::move(stillOpen);
}

// The options decide between file and memory, the status and error between success and failure.
void FakeWebClient::Answer(Open& open) {
    const FakeAnswer& answer = open.answer;
    const bool httpFailure = answer.statusCode != 0 && (answer.statusCode < 200 || answer.statusCode > 299);
    // A download with an error still goes this way if it has a body, so the partial bytes reach
    // the file. A 404 never touches the file, even with a body.
    if (open.download && !httpFailure && (answer.error.empty() || !answer.body.empty())) {
        std::uint64_t fileBytes = 0;
        const std::string problem = WriteDownload(*open.download, answer.body, !answer.error.empty(), fileBytes);
        if (!answer.error.empty() || !problem.empty()) {
            // The answer's own error wins over a problem with writing the file.
            open.request->Fail(answer.statusCode, !answer.error.empty() ? answer.error : problem);
        } else {
            open.request->SucceedToFile(answer.statusCode, fileBytes);
        }
    } else if (!answer.error.empty() || httpFailure) {
        // A bad status without a text gets one made from its number, such as "HTTP 503".
        open.request->Fail(answer.statusCode, !answer.error.empty() ? answer.error : "HTTP " + std::to_string(answer.statusCode));
    } else {
        open.request->Succeed(answer.statusCode, std::vector<std::uint8_t>(answer.body.begin(), answer.body.end()));
    }
}

}  // namespace platform
