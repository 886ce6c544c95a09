/*
 * Runs the curl web client against real sockets and files on the local machine and checks what its
 * requests report. A test starts a request, waits until the client's worker or the server's
 * handlers have brought about the expected state, and then looks at the outcome, body, progress
 * and log. Waiting goes through one shared change signal instead of sleeps, so both sides have to
 * notify it. The server can hold a response open, which lets the tests catch a request in the
 * middle for the parallel, abort, release and shutdown cases.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/BasicWebRequest.h"
#include "platform/net/curl/CurlWebClient.h"
#include "support/ChangeSignal.h"
#include "support/LoopbackListen.h"

namespace platform {
namespace {

using testing_support::WorkerChanges;

// The client's worker and the test's server notify every change the test waits for.
template <typename Predicate>
bool Eventually(Predicate done) {
    return WorkerChanges().Wait(done);
}

std::string Pattern(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // Stepping by 7 repeats after 26 bytes, and i / 251 moves the letters on by one every 251
        // bytes, so a lost, repeated or misplaced piece is likely to show. Byte 0 is 'a', byte 1
        // is 'h', and byte 251 is 'q', since (1757 + 1) % 26 is 16.
        text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    }
    return text;
}

std::string BodyText(const WebRequest& request) { return std::string(request.Body().begin(), request.Body().end()); }

// An HTTP server on 127.0.0.1 that the test owns. "/stall" sends its headers and then
// holds the connection until the server is torn down.
class LoopbackServer {
public:
    static constexpr size_t kBigSize = 1 << 20;

    LoopbackServer() : m_big(Pattern(kBigSize)) {
        // An idle kept-alive connection is given up after one second, so it cannot hold up the
        // server's shutdown for long.
        m_server.set_keep_alive_timeout(1);
        m_server.Get("/big", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(m_big, "application/octet-stream");
        });
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& response) { response.set_content("hello", "text/plain"); });
        // The redirect ends at the same body as a direct request for "/big", so both can be
        // checked against the same text.
        m_server.Get("/moved", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/big"); });
        m_server.Get("/to-file",
                     [](const httplib::Request&, httplib::Response& response) { response.set_redirect("file:///etc/hostname"); });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("nothing here", "text/plain");
        });
        m_server.Get("/short", [](const httplib::Request&, httplib::Response& response) {
            // Promises 1000 bytes but sends only 10 before giving up, so the client sees a body
            // that falls short of its announced length.
            response.set_content_provider(1000, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;  // Closes the connection.
            });
        });
        m_server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(1000, "application/octet-stream", [this](size_t, size_t, httplib::DataSink&) {
                // The count goes up before the notification, so a test woken by it already sees
                // the new value.
                ++m_stallsEntered;
                WorkerChanges().Notify();
                std::unique_lock lock(m_mutex);
                // Holds this server thread until the destructor sets m_released. The condition
                // also covers a handler that arrives after the release, which then does not wait
                // at all.
                m_release.wait(lock, [this] { return m_released; });
                return false;
            });
        });
        // The port is bound before the thread starts, so it is known, and Url works, as soon as
        // the constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = testing_support::ListenInThread(m_server);
    }

    ~LoopbackServer() {
        {
            // The flag is set under the mutex so that a handler between testing it and going to
            // sleep cannot miss the wake-up. The release has to come before stop and join, because
            // a handler still waiting in "/stall" would keep the server from finishing.
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    const std::string& Big() const { return m_big; }
    int StallsEntered() const { return m_stallsEntered.load(); }

private:
    const std::string m_big;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Raised on the server's threads and read on the test's, hence atomic.
    std::atomic<int> m_stallsEntered{0};
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
};

// A bound socket that never listens: connecting to its port is refused for as long as
// it lives, and no other program can take the port meanwhile.
class RefusingPort {
public:
    // The address leaves the port at 0, which makes the system choose a free one; getsockname then
    // tells which it was. ntohs turns it from network byte order into a plain number.
    RefusingPort() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << "no loopback port to hold";
        socklen_t length = sizeof(address);
        EXPECT_EQ(getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
        m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(m_socket); }
    int Port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

class CurlWebClientTest : public ::testing::Test {
protected:
    CurlWebClientTest() {
        m_folder = std::filesystem::temp_directory_path() /
                   ("web-client-test-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    ~CurlWebClientTest() override {
        // The client goes first, so its requests have ended before their files are deleted. The
        // server is a member and is destroyed only after this body, so it outlives the client.
        m_client.reset();
        std::filesystem::remove_all(m_folder);
    }

    // Makes a new client and drops the previous one, so a reference from an earlier call is no
    // longer valid. The onChange hook is always replaced by the signal that Eventually waits on;
    // the other options are kept as given.
    CurlWebClient& Client(CurlWebClientOptions options = {}) {
        options.onChange = [] { WorkerChanges().Notify(); };
        m_client = std::make_unique<CurlWebClient>(m_logger, options);
        return *m_client;
    }

    // The folder path is absolute and brings its own leading slash, which gives the three slashes
    // of a file URL.
    std::string FileUrl(const std::string& name) const { return "file://" + (m_folder / name).string(); }

    LoopbackServer m_server;
    Logger m_logger;
    std::filesystem::path m_folder;
    std::unique_ptr<CurlWebClient> m_client;
};

TEST_F(CurlWebClientTest, DeliversTheWholeBodyWithProgressRisingToOne) {
    CurlWebClient& client = Client();
    for (const char* path : {"/big", "/moved"}) {
        SCOPED_TRACE(path);
        const auto request = client.Get(m_server.Url(path));
        float last = 0.0f;
        bool monotonic = true;
        // The condition is evaluated again as changes come in, and each time it compares the
        // progress with the previous value. Progress must not fall or pass 1, even where a
        // redirect comes before the body.
        ASSERT_TRUE(Eventually([&] {
            const float progress = request->Progress();
            monotonic = monotonic && progress >= last && progress <= 1.0f;
            last = progress;
            return request->IsDone();
        }));
        EXPECT_TRUE(monotonic);
        ASSERT_TRUE(request->Succeeded()) << request->Error();
        EXPECT_EQ(request->StatusCode(), 200);
        EXPECT_EQ(request->Error(), "");
        EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
        // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte of text.
        EXPECT_TRUE(BodyText(*request) == m_server.Big());
    }
}

TEST_F(CurlWebClientTest, ReadsAPresentLocalFile) {
    const std::string content = Pattern(70000);
    std::ofstream(m_folder / "clip.mp4", std::ios::binary) << content;
    const auto request = Client().Get(FileUrl("clip.mp4"));
    ASSERT_TRUE(Eventually([&] { return request->IsDone(); }));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    EXPECT_TRUE(BodyText(*request) == content);
}

TEST_F(CurlWebClientTest, FailuresCarryReadableTextAndNoBody) {
    RefusingPort refusing;
    struct Case {
        const char* name;
        std::string url;
        std::string error;
        int status;
    };
    // The status is whatever the server had sent before the failure: 200 where only the body went
    // wrong, 302 for the redirect that was not followed, and 0 where no HTTP response was
    // received.
    const Case cases[] = {
        {"http error", m_server.Url("/missing"), "HTTP 404 Not Found", 404},
        {"body cut short", m_server.Url("/short"), "the transfer stopped before the whole file arrived", 200},
        {"stalled server", m_server.Url("/stall"), "the server stopped responding", 200},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/clip.mp4", "connection refused", 0},
        {"missing file", FileUrl("absent.mp4"), "file not found", 0},
        {"redirect to a file", m_server.Url("/to-file"), "this kind of address is not supported", 302},
    };
    CurlWebClientOptions options;
    // One second instead of the default keeps the stalled case short.
    options.lowSpeedTime = std::chrono::seconds(1);
    CurlWebClient& client = Client(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = client.Get(c.url);
        ASSERT_TRUE(Eventually([&] { return request->IsDone(); }));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->StatusCode(), c.status);
        // Some of these servers did send bytes, 10 from "/short" and a text from "/missing", but a
        // failed request must not hand them out.
        EXPECT_TRUE(request->Body().empty());
        EXPECT_EQ(request->Progress(), 0.0f);
        EXPECT_TRUE(m_logger.Contains("Web request failed: " + c.url));
    }
}

TEST_F(CurlWebClientTest, RefusesAServerWhoseCertificateCannotBeVerified) {
    const std::string certificate = (m_folder / "cert.pem").string();
    const std::string key = (m_folder / "key.pem").string();
    // The certificate is signed with its own key, so it leads to no authority that the client
    // knows.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key + " -out " +
                                certificate + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "openssl could not make a test certificate";
    }
    httplib::SSLServer server(certificate.c_str(), key.c_str());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response) { response.set_content("hello", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread = testing_support::ListenInThread(server);

    const auto request = Client().Get("https://127.0.0.1:" + std::to_string(port) + "/hello");
    // An EXPECT and not an ASSERT: leaving the test here would destroy a thread that has not been
    // joined, which ends the whole program.
    EXPECT_TRUE(Eventually([&] { return request->IsDone(); }));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), "the server's certificate could not be verified");
    EXPECT_TRUE(request->Body().empty());
    // The client is closed before the server is stopped, so it no longer holds a connection when
    // the thread is joined.
    m_client.reset();
    server.stop();
    thread.join();
}

TEST_F(CurlWebClientTest, RunsRequestsSideBySide) {
    CurlWebClient& client = Client();
    const auto stalled = client.Get(m_server.Url("/stall"));
    // Waits until the server is inside the stall, so the first transfer is surely under way before
    // the others are started.
    ASSERT_TRUE(Eventually([&] { return m_server.StallsEntered() == 1; }));
    std::vector<std::shared_ptr<WebRequest>> requests;
    requests.reserve(4);
    for (int i = 0; i < 3; ++i) {
        requests.push_back(client.Get(m_server.Url("/big")));
    }
    requests.push_back(client.Get(m_server.Url("/hello")));
    for (const auto& request : requests) {
        ASSERT_TRUE(Eventually([&] { return request->IsDone(); }));
        EXPECT_TRUE(request->Succeeded()) << request->Error();
    }
    EXPECT_TRUE(BodyText(*requests[0]) == m_server.Big());
    EXPECT_TRUE(BodyText(*requests[2]) == m_server.Big());
    EXPECT_EQ(BodyText(*requests[3]), "hello");
    // The four others finished while this one was still held, so they did not have to queue behind
    // it.
    EXPECT_FALSE(stalled->IsDone());
}

TEST_F(CurlWebClientTest, AbortEndsAStalledRequestAndFreesItsTransfer) {
    CurlWebClient& client = Client();  // Default options: the stall alone would last 30 s.
    const auto request = client.Get(m_server.Url("/stall"));
    ASSERT_TRUE(Eventually([&] { return m_server.StallsEntered() == 1; }));
    EXPECT_EQ(client.ActiveTransfers(), 1u);

    // Abort settles the request at once for the caller, as the checks right after it show. The
    // transfer itself is given up by the worker later, so its end has to be waited for.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), kWebRequestCancelled);
    ASSERT_TRUE(Eventually([&] { return client.ActiveTransfers() == 0; }));
    // Dropped, not ended by the server's stall running out.
    EXPECT_TRUE(m_logger.Contains("Web request dropped: " + m_server.Url("/stall")));
    EXPECT_FALSE(m_logger.Contains("Web request failed"));
    // A second Abort must leave the finished request as it was.
    request->Abort();
    EXPECT_EQ(request->Error(), kWebRequestCancelled);

    // The client must still be able to serve new requests after an abort.
    const auto next = client.Get(m_server.Url("/hello"));
    ASSERT_TRUE(Eventually([&] { return next->IsDone(); }));
    EXPECT_EQ(BodyText(*next), "hello");
}

TEST_F(CurlWebClientTest, ARequestItsCallerLetGoOfIsDropped) {
    CurlWebClient& client = Client();
    auto request = client.Get(m_server.Url("/stall"));
    ASSERT_TRUE(Eventually([&] { return m_server.StallsEntered() == 1; }));
    // This was the test's only pointer to the request, so nobody is left to ask for the result.
    // The client must notice that by itself, and ActiveTransfers is the way to see it.
    request.reset();
    ASSERT_TRUE(Eventually([&] { return client.ActiveTransfers() == 0; }));
    EXPECT_TRUE(m_logger.Contains("Web request dropped: " + m_server.Url("/stall")));
    EXPECT_FALSE(m_logger.Contains("Web request failed"));
}

TEST_F(CurlWebClientTest, DestroyingTheClientCancelsRequestsInFlight) {
    CurlWebClient& client = Client();
    const auto first = client.Get(m_server.Url("/stall"));
    const auto second = client.Get(m_server.Url("/stall"));
    // Both requests must have reached the server, so that destroying the client meets two
    // transfers that are really running.
    ASSERT_TRUE(Eventually([&] { return m_server.StallsEntered() == 2; }));
    m_client.reset();
    // The test still holds both requests, so they outlive the client and must already be settled
    // as cancelled.
    for (const auto& request : {first, second}) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Error(), kWebRequestCancelled);
        request->Abort();  // The client is gone; this must not reach it.
    }
}

}  // namespace
}  // namespace platform
