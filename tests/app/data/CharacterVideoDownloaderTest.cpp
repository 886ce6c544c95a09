#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "data/CharacterVideoDownloader.h"
#include "data/ContentPackLoader.h"
#include "data/GloabalVirable.h"
#include "data/VideoHost.h"
#include "platform/net/curl/CurlWebClient.h"
#include "platform/storage/Files.h"
#include "support/ChangeSignal.h"
#include "support/EngineFixture.h"
#include "support/LoopbackListen.h"

namespace brondel {
namespace {

constexpr const char* kHost = "http://videos.test/clips/";

CharacterConfig Character(int index, std::string nameVideo, bool builtIn = false) {
    CharacterConfig c;
    c.index = index;
    c.nameCharacter = "C" + std::to_string(index);
    c.nameVideo = std::move(nameVideo);
    if (builtIn) c.clip.push_back(AssetRef{1, "clips/characters/built_in.mp4"});
    return c;
}

class CharacterVideoDownloaderTest : public testing_support::EngineFixture {
protected:
    // One app start: a holder over these characters, started on the next frame.
    GloabalVirable& Start(std::vector<CharacterConfig> characters, const std::string& host = kHost) {
        engine().State<DeploymentSettings>().videoHostUrl = host;
        LoadScene();
        auto asset = std::make_shared<ScaryCharacterAsset>();
        asset->dataList = std::move(characters);
        auto& holder = engine().CreateObject("GloabalVirable").AddComponent<GloabalVirable>();
        holder.scaryCharacter = asset;
        m_requestedBefore = web().Requested().size();
        Frames(1);
        return holder;
    }
    // Answers every request as it comes, until the walk has nothing left open.
    void RunWalk() {
        for (int i = 0; i < 50; ++i) {
            web().Pump();
            Frames(1);
        }
    }
    std::vector<std::string> RequestedThisStart() const {
        const auto& all = const_cast<CharacterVideoDownloaderTest*>(this)->web().Requested();
        return {all.begin() + static_cast<std::ptrdiff_t>(m_requestedBefore), all.end()};
    }
    std::filesystem::path Clip(const std::string& name) const { return dataFolder() / (name + ".mp4"); }
    bool NoPartialFiles() const {
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            if (entry.path().string().find(".part") != std::string::npos) return false;
        return true;
    }

private:
    size_t m_requestedBefore = 0;
};

TEST_F(CharacterVideoDownloaderTest, FetchesOneClipAtATimeInCatalogueOrderAndSkipsBuiltInClips) {
    for (const char* name : {"pock_call", "zuzi_call"}) web().SetAnswer(std::string(kHost) + name + ".mp4", platform::FakeAnswer::Ok(name));
    Start({Character(0, "ivo_call", true), Character(1, "pock_call"), Character(2, "marla_call", true), Character(3, "zuzi_call")});
    EXPECT_EQ(web().OpenRequests(), 1u);
    Frames(5);  // nothing moves on until the first request is answered
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{std::string(kHost) + "pock_call.mp4"}));
    RunWalk();
    EXPECT_EQ(RequestedThisStart(),
              (std::vector<std::string>{std::string(kHost) + "pock_call.mp4", std::string(kHost) + "zuzi_call.mp4"}));
    EXPECT_EQ(platform::files::ReadAll(Clip("pock_call")), "pock_call");
    EXPECT_EQ(platform::files::ReadAll(Clip("zuzi_call")), "zuzi_call");
    EXPECT_FALSE(platform::files::Exists(Clip("ivo_call")));
    EXPECT_TRUE(log().Contains("Video downloaded successfully: http://videos.test/clips/pock_call.mp4 " + Clip("pock_call").string()));
}

TEST_F(CharacterVideoDownloaderTest, AFailedClipIsLoggedLeavesNoFileAndIsFetchedAgainOnlyAtTheNextStart) {
    const std::vector<CharacterConfig> cast = {Character(0, "pock_call"), Character(1, "zuzi_call"), Character(2, "nimbla_call")};
    web().SetDefaultAnswer(platform::FakeAnswer::Ok("clip"));
    web().SetAnswer(std::string(kHost) + "zuzi_call.mp4", platform::FakeAnswer::Failure("HTTP 500 Internal Server Error", 500));
    Start(cast);
    RunWalk();
    EXPECT_TRUE(platform::files::Exists(Clip("pock_call")));
    EXPECT_FALSE(platform::files::Exists(Clip("zuzi_call")));
    EXPECT_TRUE(platform::files::Exists(Clip("nimbla_call")));
    EXPECT_EQ(log().Count("Download failed: HTTP 500 Internal Server Error zuzi_call"), 1u);
    EXPECT_TRUE(NoPartialFiles());

    Restart();
    web().SetAnswer(std::string(kHost) + "zuzi_call.mp4", platform::FakeAnswer::Ok("late"));
    Start(cast);
    RunWalk();
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{std::string(kHost) + "zuzi_call.mp4"}));
    EXPECT_EQ(platform::files::ReadAll(Clip("zuzi_call")), "late");
}

TEST_F(CharacterVideoDownloaderTest, AnswersThatAreNotAWholeClipLeaveNoFile) {
    struct Case {
        const char* name;
        platform::FakeAnswer answer;
        const char* logged;
    };
    const Case cases[] = {
        {"offline", platform::FakeAnswer::Failure("Could not resolve host: videos.test"), "Download failed: Could not resolve host: videos.test pock_call"},
        {"cut short", platform::FakeAnswer::Failure("Transferred a partial file"), "Download failed: Transferred a partial file pock_call"},
        {"not found", platform::FakeAnswer::Failure("HTTP 404 Not Found", 404), "Download failed: HTTP 404 Not Found pock_call"},
        {"empty body", platform::FakeAnswer::Ok(""), "Download failed: the response was empty pock_call"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        web().SetAnswer(std::string(kHost) + "pock_call.mp4", c.answer);
        Start({Character(0, "pock_call")});
        RunWalk();
        EXPECT_FALSE(platform::files::Exists(Clip("pock_call")));
        EXPECT_TRUE(NoPartialFiles());
        EXPECT_EQ(log().Count(c.logged), 1u);
        Restart();
    }
}

TEST_F(CharacterVideoDownloaderTest, AWalkStoppedMidRequestAbandonsItAndWritesNothing) {
    web().SetDefaultAnswer(platform::FakeAnswer::Ok("clip", platform::FakeHold::Yes));
    GloabalVirable& holder = Start({Character(0, "pock_call")});
    ASSERT_EQ(web().OpenRequests(), 1u);
    engine().Destroy(holder.gameObject());
    Frames(1);
    EXPECT_EQ(web().OpenRequests(), 0u);
    web().Complete(std::string(kHost) + "pock_call.mp4");
    Frames(2);
    EXPECT_FALSE(platform::files::Exists(Clip("pock_call")));
}

TEST_F(CharacterVideoDownloaderTest, ANameThatCouldLeaveTheDataFolderIsRefusedAndTheWalkGoesOn) {
    web().SetDefaultAnswer(platform::FakeAnswer::Ok("clip"));
    Start({Character(0, "../outside"), Character(1, "sub/dir"), Character(2, "back\\slash"), Character(3, ".."), Character(4, ""),
           Character(5, "pock_call")});
    RunWalk();
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{std::string(kHost) + "pock_call.mp4"}));
    EXPECT_EQ(log().Count("Download refused"), 5u);
    EXPECT_TRUE(log().Contains("Download refused: the clip name '../outside' of C0 is not a plain file name"));
    EXPECT_FALSE(platform::files::Exists(dataFolder().parent_path() / "outside.mp4"));
}

TEST_F(CharacterVideoDownloaderTest, TheHostSettingGainsItsSlashAndNamesAreEscaped) {
    web().SetDefaultAnswer(platform::FakeAnswer::Ok("clip"));
    Start({Character(0, "two words")}, "http://videos.test/base");
    RunWalk();
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{"http://videos.test/base/two%20words.mp4"}));
    EXPECT_TRUE(platform::files::Exists(Clip("two words")));
}

// The real client against a server of the test's own on 127.0.0.1.
class CharacterVideoDownloaderLoopbackTest : public CharacterVideoDownloaderTest {
protected:
    CharacterVideoDownloaderLoopbackTest() : m_curl(log()) {
        m_server.set_keep_alive_timeout(1);
        m_server.Get("/clips/pock_call.mp4", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5000, 'p'), "video/mp4");
        });
        m_server.Get("/clips/zuzi_call.mp4", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("nothing here", "text/plain");
        });
        m_server.Get("/clips/nimbla_call.mp4", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(100000, "video/mp4", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;  // closes the connection with most of the body unsent
            });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = testing_support::ListenInThread(m_server);
    }
    ~CharacterVideoDownloaderLoopbackTest() override {
        m_server.stop();
        m_thread.join();
    }
    void TearDown() override { CharacterVideoDownloaderTest::TearDown(); }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/clips/"; }
    // Frames until the outcomes are logged. While a request is in flight the test sleeps
    // until the client's worker says it finished, so no frame runs only to wait.
    bool RunUntilLogged(size_t lines) {
        for (long i = 0; i < 200'000; ++i) {
            if (log().Count("Download failed") + log().Count("Video downloaded successfully") >= lines) return true;
            if (!testing_support::WorkerChanges().Wait([this] { return !m_curl.InFlight(); })) return false;
            Frames(1);
        }
        return false;
    }

    // The real client, remembering its requests so the test can tell when one is in flight.
    class TrackedCurl : public platform::WebClient {
    public:
        explicit TrackedCurl(platform::Logger& log) : m_client(log, Options()) {}
        std::shared_ptr<platform::WebRequest> Get(const std::string& url) override {
            m_requests.push_back(m_client.Get(url));
            return m_requests.back();
        }
        bool InFlight() const {
            return std::any_of(m_requests.begin(), m_requests.end(), [](const auto& request) { return !request->IsDone(); });
        }

    private:
        static platform::CurlWebClientOptions Options() {
            platform::CurlWebClientOptions options;
            options.onChange = [] { testing_support::WorkerChanges().Notify(); };
            return options;
        }
        platform::CurlWebClient m_client;
        std::vector<std::shared_ptr<platform::WebRequest>> m_requests;
    };

    TrackedCurl m_curl;

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(CharacterVideoDownloaderLoopbackTest, NotFoundAndCutShortLeaveNoFileAndTheWholeClipIsWritten) {
    engine().services().web = &m_curl;
    Start({Character(0, "zuzi_call"), Character(1, "nimbla_call"), Character(2, "pock_call")}, Host());
    ASSERT_TRUE(RunUntilLogged(3));
    EXPECT_FALSE(platform::files::Exists(Clip("zuzi_call")));
    EXPECT_FALSE(platform::files::Exists(Clip("nimbla_call")));
    EXPECT_EQ(platform::files::ReadAll(Clip("pock_call")), std::string(5000, 'p'));
    EXPECT_TRUE(NoPartialFiles());
    EXPECT_EQ(log().Count("Download failed: HTTP 404 Not Found zuzi_call"), 1u);
    size_t cutShort = 0;
    for (const platform::LogLine& line : log().Lines())
        if (line.text.starts_with("Download failed: ") && line.text.ends_with(" nimbla_call")) ++cutShort;
    EXPECT_EQ(cutShort, 1u);
    engine().services().web = &web();
}

#ifdef BRONDEL_CONTENT_PACK_DIR
TEST_F(CharacterVideoDownloaderLoopbackTest, TheRealPacksEmbeddedHostServesEveryCharacterWithoutABuiltInClip) {
    engine().services().web = &m_curl;
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    const ContentLibrary& library = ContentPackLoader::EnsureLoaded(engine());
    std::vector<std::string> downloaded;
    for (const CharacterConfig& c : library.characters->dataList)
        if (c.clip.empty()) downloaded.push_back(c.nameVideo);
    ASSERT_EQ(downloaded.size(), 4u);
    Start(library.characters->dataList, VideoHostUrl(engine()));
    ASSERT_TRUE(RunUntilLogged(downloaded.size()));
    EXPECT_EQ(log().Count("Download failed"), 0u);
    for (const std::string& name : downloaded) {
        SCOPED_TRACE(name);
        const auto hosted = platform::files::ReadAll(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "video-host" / (name + ".mp4"));
        ASSERT_TRUE(hosted);
        EXPECT_EQ(platform::files::ReadAll(Clip(name)), hosted);
    }
    engine().services().web = &web();
}
#endif

}  // namespace
}  // namespace brondel
