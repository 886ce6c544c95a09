#pragma once

// The deterministic web client for tests and scripted runs: answers are registered per
// URL, and a request finishes only when the test calls Pump() or Complete(), never on a
// thread. Chosen wherever a test drives code that downloads but does not test networking.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/WebClient.h"

namespace platform {

class BasicWebRequest;

enum class FakeHold { No, Yes };

struct FakeAnswer {
    int statusCode = 200;
    std::string body;
    // Non-empty: the request fails with this text.
    std::string error;
    // Held requests ignore Pump(); the test reports their progress and completes them.
    FakeHold hold = FakeHold::No;

    static FakeAnswer Ok(std::string body, FakeHold hold = FakeHold::No);
    static FakeAnswer Failure(std::string error, int statusCode = 0, FakeHold hold = FakeHold::No);
    // A transfer that breaks off after `partial` reached a download's file.
    static FakeAnswer CutShort(std::string partial, std::string error, FakeHold hold = FakeHold::No);
};

// One Download() call as the client saw it.
struct FakeDownload {
    std::string url;
    DownloadOptions options;
};

class FakeWebClient final : public WebClient {
public:
    FakeWebClient();
    ~FakeWebClient() override;

    // The answer given to later requests for url.
    void SetAnswer(const std::string& url, FakeAnswer answer);
    // The answer for URLs without one of their own; by default "HTTP 404 Not Found".
    void SetDefaultAnswer(FakeAnswer answer);

    std::shared_ptr<WebRequest> Get(const std::string& url) override;
    // Writes the answer's body to the file when the request finishes, honouring ranges
    // (a resume point inside the body appends the rest) and the size limit; a deadline is
    // never reached, since the test decides when a request ends.
    std::shared_ptr<WebRequest> Download(const std::string& url, const DownloadOptions& options) override;

    // Finishes every open request that is not held, each with the answer it was made with.
    void Pump();
    // Reports progress on the open requests for url, held or not.
    void SetProgress(const std::string& url, float fraction);
    // Finishes the open requests for url (held ones included) with their answer.
    void Complete(const std::string& url);

    // Every URL asked for, in order.
    const std::vector<std::string>& Requested() const { return m_requested; }
    const std::vector<FakeDownload>& Downloads() const { return m_downloads; }
    // Requests neither finished nor aborted.
    std::size_t OpenRequests() const;

private:
    struct Open {
        std::shared_ptr<BasicWebRequest> request;
        FakeAnswer answer;
        std::optional<DownloadOptions> download;
    };
    void FinishWhere(const std::string* url, bool includeHeld);
    // Ends the request with its answer: a body, a file, or a failure.
    static void Answer(Open& open);

    std::unordered_map<std::string, FakeAnswer> m_answers;
    FakeAnswer m_defaultAnswer;
    std::vector<Open> m_open;
    std::vector<std::string> m_requested;
    std::vector<FakeDownload> m_downloads;
};

}  // namespace platform
