// Test backend of WebClient; see the header for when it is chosen.

#include "platform/net/fake/FakeWebClient.h"

#include <algorithm>

#include "platform/net/BasicWebRequest.h"

namespace platform {

FakeAnswer FakeAnswer::Ok(std::string body, FakeHold hold) {
    return FakeAnswer{200, std::move(body), {}, hold};
}

FakeAnswer FakeAnswer::Failure(std::string error, int statusCode, FakeHold hold) {
    return FakeAnswer{statusCode, {}, std::move(error), hold};
}

FakeWebClient::FakeWebClient() : m_defaultAnswer(FakeAnswer::Failure("HTTP 404 Not Found", 404)) {}

FakeWebClient::~FakeWebClient() {
    for (auto& open : m_open) {
        open.request->Fail(0, kWebRequestCancelled);
    }
}

void FakeWebClient::SetAnswer(const std::string& url, FakeAnswer answer) {
    m_answers[url] = std::move(answer);
}

void FakeWebClient::SetDefaultAnswer(FakeAnswer answer) {
    m_defaultAnswer = std::move(answer);
}

std::shared_ptr<WebRequest> FakeWebClient::Get(const std::string& url) {
    m_requested.push_back(url);
    auto request = std::make_shared<BasicWebRequest>(url);
    const auto found = m_answers.find(url);
    m_open.push_back({request, found != m_answers.end() ? found->second : m_defaultAnswer});
    return request;
}

void FakeWebClient::Pump() {
    FinishWhere(nullptr, false);
}

void FakeWebClient::SetProgress(const std::string& url, float fraction) {
    for (auto& open : m_open) {
        if (open.request->Url() == url) {
            open.request->ReportProgress(fraction);
        }
    }
}

void FakeWebClient::Complete(const std::string& url) {
    FinishWhere(&url, true);
}

std::size_t FakeWebClient::OpenRequests() const {
    return static_cast<std::size_t>(std::count_if(m_open.begin(), m_open.end(),
                                                  [](const Open& open) { return !open.request->IsDone(); }));
}

void FakeWebClient::FinishWhere(const std::string* url, bool includeHeld) {
    std::vector<Open> stillOpen;
    for (auto& open : m_open) {
        if (open.request->IsDone()) {
            continue;  // Aborted by its caller.
        }
        const bool matches = (url == nullptr || open.request->Url() == *url) &&
                             (includeHeld || open.answer.hold == FakeHold::No);
        if (!matches) {
            stillOpen.push_back(std::move(open));
            continue;
        }
        const FakeAnswer& answer = open.answer;
        const bool httpFailure = answer.statusCode != 0 && (answer.statusCode < 200 || answer.statusCode > 299);
        if (!answer.error.empty() || httpFailure) {
            open.request->Fail(answer.statusCode, !answer.error.empty() ? answer.error : "HTTP " + std::to_string(answer.statusCode));
        } else {
            open.request->Succeed(answer.statusCode, std::vector<std::uint8_t>(answer.body.begin(), answer.body.end()));
        }
    }
    m_open = std::move(stillOpen);
}

}  // namespace platform
