/*
 * Checks a web client that answers from replies set per address. A test sets an answer and calls
 * Get, and the request then stays open until Pump finishes it, or until Complete names its address
 * if the answer is held. Abort ends a request early, and its result must then stay as it is. Each
 * test gets a new client from the fixture, so answers and the log of addresses do not carry over.
 */
#include <gtest/gtest.h>

#include "platform/net/BasicWebRequest.h"
#include "platform/net/fake/FakeWebClient.h"

namespace platform {
namespace {

constexpr const char* kClip = "http://host/clip.mp4";

std::string BodyText(const WebRequest& request) { return std::string(request.Body().begin(), request.Body().end()); }

class FakeWebClientTest : public ::testing::Test {
protected:
    FakeWebClient m_client;
};

TEST_F(FakeWebClientTest, AnswersArriveOnPumpNotBefore) {
    struct Case {
        const char* name;
        FakeAnswer answer;
        bool succeeded;
        std::string error;
        std::string body;
    };
    // The last case sets a status and a body but no error text: 500 must read as "HTTP 500", and
    // "oops" must not show up as the body.
    const Case cases[] = {
        {"body", FakeAnswer::Ok("bytes"), true, "", "bytes"},
        {"failure text", FakeAnswer::Failure("connection refused"), false, "connection refused", ""},
        {"http status alone", FakeAnswer{500, "oops"}, false, "HTTP 500", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one client and address, so this must replace the answer of the case
        // before.
        m_client.SetAnswer(kClip, c.answer);
        const auto request = m_client.Get(kClip);
        EXPECT_FALSE(request->IsDone());
        EXPECT_TRUE(request->Body().empty());
        m_client.Pump();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Succeeded(), c.succeeded);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(BodyText(*request), c.body);
        // A failed request is done too, yet its progress stays 0.
        EXPECT_EQ(request->Progress(), c.succeeded ? 1.0f : 0.0f);
    }
}

TEST_F(FakeWebClientTest, AnUnknownAddressFailsAsNotFound) {
    const auto request = m_client.Get("http://host/other.mp4");
    m_client.Pump();
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), 404);
    EXPECT_EQ(request->Error(), "HTTP 404 Not Found");
}

TEST_F(FakeWebClientTest, AHeldRequestWaitsForTheTest) {
    m_client.SetAnswer(kClip, FakeAnswer::Ok("bytes", FakeHold::Yes));
    const auto first = m_client.Get(kClip);
    const auto second = m_client.Get(kClip);
    // Pump passes over held requests. SetProgress and Complete go by address, so they reach both.
    m_client.Pump();
    EXPECT_FALSE(first->IsDone());
    m_client.SetProgress(kClip, 0.4f);
    EXPECT_FLOAT_EQ(first->Progress(), 0.4f);
    EXPECT_FLOAT_EQ(second->Progress(), 0.4f);

    m_client.Complete(kClip);
    for (const auto& request : {first, second}) {
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(BodyText(*request), "bytes");
    }
    EXPECT_EQ(m_client.OpenRequests(), 0u);
    // The log keeps one entry for each Get, repeats included, also after the requests are
    // finished.
    EXPECT_EQ(m_client.Requested(), (std::vector<std::string>{kClip, kClip}));
}

TEST_F(FakeWebClientTest, AnAbortedRequestStaysCancelled) {
    m_client.SetAnswer(kClip, FakeAnswer::Ok("bytes", FakeHold::Yes));
    const auto request = m_client.Get(kClip);
    request->Abort();
    EXPECT_EQ(m_client.OpenRequests(), 0u);
    // Completing after the abort must not put "bytes" over the cancelled result.
    m_client.Complete(kClip);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), kWebRequestCancelled);
    EXPECT_TRUE(request->Body().empty());
}

}  // namespace
}  // namespace platform
