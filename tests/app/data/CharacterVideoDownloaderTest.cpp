/*
 * Checks how character clips are fetched from a video host into the data folder: which are asked
 * for, in what order, and what is left on disk when something goes wrong. Most tests script the
 * answers of a fake web client, start a holder over a small cast and step frames until the walk is
 * through. The loopback tests swap in the real client and a local server whose paths each
 * misbehave in their own way. Throughout, a clip may appear under its final name only when it is
 * whole and playable; unfinished bytes belong in a part file beside it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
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

// A real clip of the generated pack: the downloader only keeps what the players can open.
const std::string& PlayableClip() {
    // Read once and kept for the whole run. Without a content pack, or when the file cannot be
    // read, the result is empty and SetUp() skips the tests.
    static const std::string bytes = [] {
#ifdef BRONDEL_CONTENT_PACK_DIR
        return platform::files::ReadAll(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "video-host" / "pock_call.mp4").value_or("");
#else
        return std::string();
#endif
    }();
    return bytes;
}
// A second clip, so that a test fetching two can tell whether each file got its own answer.
const std::string& OtherPlayableClip() {
    static const std::string bytes = [] {
#ifdef BRONDEL_CONTENT_PACK_DIR
        return platform::files::ReadAll(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "video-host" / "zuzi_call.mp4").value_or("");
#else
        return std::string();
#endif
    }();
    return bytes;
}
// Compares without printing the bytes of a clip when they differ.
testing::AssertionResult Holds(const std::filesystem::path& file, const std::optional<std::string>& expected) {
    // An expected value that is missing fails as well, so a source file that could not be read
    // cannot pass for a match.
    const std::optional<std::string> actual = platform::files::ReadAll(file);
    if (!actual) return testing::AssertionFailure() << file << " cannot be read";
    if (!expected || *actual != *expected)
        return testing::AssertionFailure() << file << " holds " << actual->size() << " bytes, not the expected "
                                           << (expected ? expected->size() : 0) << " bytes";
    return testing::AssertionSuccess();
}
// The name goes in as it is, without escaping, so this fits only names that need none.
std::string Url(const std::string& name) { return std::string(kHost) + name + ".mp4"; }

CharacterConfig Character(int index, std::string nameVideo, bool builtIn = false) {
    CharacterConfig c;
    c.index = index;
    c.nameCharacter = "C" + std::to_string(index);
    c.nameVideo = std::move(nameVideo);
    // A character with a clip of its own counts as built in, and the downloader passes it over
    // even though it also has a video name.
    if (builtIn) c.clip.push_back(AssetRef{1, "clips/characters/built_in.mp4"});
    return c;
}

class CharacterVideoDownloaderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running with empty clips, where even an empty
        // file would match what is expected.
        if (PlayableClip().empty() || OtherPlayableClip().empty()) GTEST_SKIP() << "the generated content pack is needed";
    }
    // One app start: a holder over these characters, started on the next frame.
    GloabalVirable& Start(std::vector<CharacterConfig> characters, const std::string& host = kHost) {
        // The host and the cast must be in place before the frame at the end, which is when the
        // holder starts and sends its first request.
        engine().State<DeploymentSettings>().videoHostUrl = host;
        LoadScene();
        auto asset = std::make_shared<ScaryCharacterAsset>();
        asset->dataList = std::move(characters);
        auto& holder = engine().CreateObject("GloabalVirable").AddComponent<GloabalVirable>();
        holder.scaryCharacter = asset;
        // Noted before the first frame, so the request sent in that frame already counts as
        // belonging to this start.
        m_requestedBefore = web().Requested().size();
        Frames(1);
        return holder;
    }
    // Answers every request as it comes, until the walk has nothing left open.
    void RunWalk() {
        // Pumping delivers the answers and the frame lets the walk act on them. The fixed number
        // of rounds keeps a walk that got stuck from hanging the test.
        for (int i = 0; i < 50; ++i) {
            web().Pump();
            Frames(1);
        }
    }
    std::vector<std::string> RequestedThisStart() const {
        // The fake client's list may reach back over earlier starts, so what came before this one
        // is cut off. The cast is there because web() is not a const method.
        const auto& all = const_cast<CharacterVideoDownloaderTest*>(this)->web().Requested();
        return {all.begin() + static_cast<std::ptrdiff_t>(m_requestedBefore), all.end()};
    }
    std::filesystem::path Clip(const std::string& name) const { return dataFolder() / (name + ".mp4"); }
    std::filesystem::path Part(const std::string& name) const { return dataFolder() / (name + ".mp4.part"); }
    void Write(const std::filesystem::path& path, const std::string& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // disk before the downloader looks. An existing file is replaced.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    bool NoPartialFiles() const {
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            if (entry.path().string().find(".part") != std::string::npos) return false;
        return true;
    }

private:
    size_t m_requestedBefore = 0;
};

TEST_F(CharacterVideoDownloaderTest, FetchesOneClipAtATimeInCatalogueOrderAndSkipsBuiltInClips) {
    web().SetAnswer(Url("pock_call"), platform::FakeAnswer::Ok(PlayableClip()));
    web().SetAnswer(Url("zuzi_call"), platform::FakeAnswer::Ok(OtherPlayableClip()));
    Start({Character(0, "ivo_call", true), Character(1, "pock_call"), Character(2, "marla_call", true), Character(3, "zuzi_call")});
    // Two clips are needed but one request is open: the second has to wait for the first.
    EXPECT_EQ(web().OpenRequests(), 1u);
    Frames(5);  // nothing moves on until the first request is answered
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{Url("pock_call")}));
    RunWalk();
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{Url("pock_call"), Url("zuzi_call")}));
    EXPECT_TRUE(Holds(Clip("pock_call"), PlayableClip()));
    EXPECT_TRUE(Holds(Clip("zuzi_call"), OtherPlayableClip()));
    EXPECT_FALSE(platform::files::Exists(Clip("ivo_call")));
    EXPECT_TRUE(log().Contains("Video downloaded successfully: http://videos.test/clips/pock_call.mp4 " + Clip("pock_call").string()));
    // Bodies go to the part file as they arrive, never through memory.
    ASSERT_FALSE(web().Downloads().empty());
    EXPECT_EQ(web().Downloads()[0].options.file, Part("pock_call"));
    // Without a setting of its own, a clip may be larger than 100 million bytes.
    EXPECT_GT(web().Downloads()[0].options.maxBytes, 100'000'000u);
    EXPECT_TRUE(NoPartialFiles());
}

TEST_F(CharacterVideoDownloaderTest, AFailedClipIsLoggedLeavesNoFileAndIsFetchedAgainOnlyAtTheNextStart) {
    const std::vector<CharacterConfig> cast = {Character(0, "pock_call"), Character(1, "zuzi_call"), Character(2, "nimbla_call")};
    // The first and third clips are answered by this default; the failing one in the middle shows
    // that the walk goes on after an error.
    web().SetDefaultAnswer(platform::FakeAnswer::Ok(PlayableClip()));
    web().SetAnswer(Url("zuzi_call"), platform::FakeAnswer::Failure("HTTP 500 Internal Server Error", 500));
    Start(cast);
    RunWalk();
    EXPECT_TRUE(platform::files::Exists(Clip("pock_call")));
    EXPECT_FALSE(platform::files::Exists(Clip("zuzi_call")));
    EXPECT_TRUE(platform::files::Exists(Clip("nimbla_call")));
    EXPECT_EQ(log().Count("Download failed: HTTP 500 Internal Server Error zuzi_call"), 1u);
    EXPECT_TRUE(NoPartialFiles());

    // The data folder survives a restart. The two clips already there are not asked for again,
    // which leaves the failed one as the sole request.
    Restart();
    web().SetAnswer(Url("zuzi_call"), platform::FakeAnswer::Ok(OtherPlayableClip()));
    Start(cast);
    RunWalk();
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{Url("zuzi_call")}));
    EXPECT_TRUE(Holds(Clip("zuzi_call"), OtherPlayableClip()));
}

// A 200 answer is not yet a clip: only a whole video that the players can open is kept.
TEST_F(CharacterVideoDownloaderTest, AnswersThatAreNotAWholePlayableClipLeaveNoFile) {
    const std::string& clip = PlayableClip();
    struct Case {
        const char* name;
        platform::FakeAnswer answer;
        const char* logged;
    };
    // Each case pairs an answer with the log text it must cause. Some texts stop early, since a
    // part of the line is enough to count it. The gzip bytes are given with their length because
    // they contain zeros, which would end a plain C string.
    const Case cases[] = {
        {"no connection", platform::FakeAnswer::Failure("the server's name could not be found"),
         "Download failed: the server's name could not be found pock_call"},
        {"not found", platform::FakeAnswer::Failure("HTTP 404 Not Found", 404), "Download failed: HTTP 404 Not Found pock_call"},
        {"empty body", platform::FakeAnswer::Ok(""), "Download failed: the answer is not a playable video (it is empty) pock_call"},
        {"an error page", platform::FakeAnswer::Ok("<html><body>Quota exceeded</body></html>"),
         "Download failed: the answer is not a playable video (it is not a video file"},
        {"gzip bytes", platform::FakeAnswer::Ok(std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + std::string(3000, 'z')),
         "Download failed: the answer is not a playable video"},
        {"half a clip sent as if whole", platform::FakeAnswer::Ok(clip.substr(0, clip.size() / 2)),
         "Download failed: the answer is not a playable video"},
        {"too large", platform::FakeAnswer::Ok(clip + std::string(2000, 'x')),
         "Download failed: the body is larger than the limit of 1000 bytes pock_call"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 1000 is set for this case alone, and the 2000 bytes added to the clip put
        // the body over it whatever the size of the clip.
        if (std::string_view(c.name) == "too large") engine().State<DeploymentSettings>().clipDownloads.maxBytes = 1000;
        web().SetAnswer(Url("pock_call"), c.answer);
        Start({Character(0, "pock_call")});
        RunWalk();
        EXPECT_FALSE(platform::files::Exists(Clip("pock_call")));
        EXPECT_TRUE(NoPartialFiles());
        EXPECT_EQ(log().Count(c.logged), 1u);
        EXPECT_EQ(log().Count("Video downloaded successfully"), 0u);
        // A restart begins with an empty log, which is why the counts above can ask for exactly
        // one line in each case.
        Restart();
    }
}

TEST_F(CharacterVideoDownloaderTest, APresentFileThatDoesNotPlayIsRemovedAndFetchedAgain) {
    const std::string& clip = PlayableClip();
    struct Case {
        const char* name;
        std::string present;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"garbage", std::string(3000, '\x5a')},
        {"cut-short clip", clip.substr(0, clip.size() * 2 / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file has to be there before the start, because the start is when present clips are
        // checked.
        Write(Clip("pock_call"), c.present);
        web().SetAnswer(Url("pock_call"), platform::FakeAnswer::Ok(clip));
        Start({Character(0, "pock_call")});
        RunWalk();
        EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{Url("pock_call")}));
        EXPECT_TRUE(Holds(Clip("pock_call"), clip));
        EXPECT_EQ(log().Count("The clip " + Clip("pock_call").string() + " is not a playable video"), 1u);
        Restart();
        std::filesystem::remove(Clip("pock_call"));
    }
    // A playable file is kept as it is and not asked for again.
    Write(Clip("pock_call"), clip);
    Start({Character(0, "pock_call")});
    RunWalk();
    EXPECT_TRUE(RequestedThisStart().empty());
    EXPECT_EQ(log().Count("is not a playable video"), 0u);
}

TEST_F(CharacterVideoDownloaderTest, APartLeftByAnInterruptedRunIsNeverAClipAndIsResumed) {
    const std::string& clip = PlayableClip();
    // Half the clip arrives and then the connection drops. Unlike an HTTP error, which leaves
    // nothing behind, this keeps the part file, and its size decides where the next start
    // continues.
    const size_t half = clip.size() / 2;
    web().SetAnswer(Url("pock_call"), platform::FakeAnswer::CutShort(clip.substr(0, half), "the connection was lost"));
    Start({Character(0, "pock_call")});
    RunWalk();
    EXPECT_FALSE(platform::files::Exists(Clip("pock_call")));
    EXPECT_EQ(platform::files::RegularFileSize(Part("pock_call")), half);  // kept for the next start

    Restart();
    web().SetAnswer(Url("pock_call"), platform::FakeAnswer::Ok(clip));
    Start({Character(0, "pock_call")});
    RunWalk();
    ASSERT_FALSE(web().Downloads().empty());
    // The download must ask to go on from the size of the part. The comparison with the whole clip
    // then shows that the two pieces joined without a gap or an overlap.
    EXPECT_EQ(web().Downloads().back().options.resumeFrom, half);
    EXPECT_TRUE(Holds(Clip("pock_call"), clip));
    EXPECT_TRUE(NoPartialFiles());
    EXPECT_TRUE(log().Contains("Resuming the download of pock_call after " + std::to_string(half) + " bytes"));
}

TEST_F(CharacterVideoDownloaderTest, AWalkStoppedMidRequestAbandonsItAndWritesNothing) {
    // The answer is held back until Complete() is called, so the request is still open when its
    // holder is destroyed.
    web().SetDefaultAnswer(platform::FakeAnswer::Ok(PlayableClip(), platform::FakeHold::Yes));
    GloabalVirable& holder = Start({Character(0, "pock_call")});
    ASSERT_EQ(web().OpenRequests(), 1u);
    engine().Destroy(holder.gameObject());
    Frames(1);
    EXPECT_EQ(web().OpenRequests(), 0u);
    // The answer comes after the request was given up. It must not bring the clip into being.
    web().Complete(Url("pock_call"));
    Frames(2);
    EXPECT_FALSE(platform::files::Exists(Clip("pock_call")));
}

// A host that never finishes one clip must not keep the others from being fetched, and
// the overdue clip ends at its deadline.
TEST_F(CharacterVideoDownloaderTest, ASlowClipLetsTheOthersThroughAndEndsAtItsDeadline) {
    // Set before the start so that the request runs under this deadline.
    engine().State<DeploymentSettings>().clipDownloads.deadlineSeconds = 60.0;
    web().SetAnswer(Url("pock_call"), platform::FakeAnswer::Ok(PlayableClip(), platform::FakeHold::Yes));
    web().SetAnswer(Url("zuzi_call"), platform::FakeAnswer::Ok(OtherPlayableClip()));
    Start({Character(0, "pock_call"), Character(1, "zuzi_call")});
    // One second short of the patience the next clip still waits; two seconds later it is
    // requested although the first has not finished.
    Advance(CharacterVideoDownloader::kPatienceSeconds - 1.0);
    web().Pump();
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{Url("pock_call")}));
    Advance(2.0);
    web().Pump();
    Frames(2);
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{Url("pock_call"), Url("zuzi_call")}));
    EXPECT_TRUE(platform::files::Exists(Clip("zuzi_call")));
    // The slow request is overtaken and not cancelled. It stays open until its own deadline.
    EXPECT_EQ(web().OpenRequests(), 1u);

    // Together with the time already spent waiting, this takes the slow request past its 60 s.
    Advance(60.0);
    EXPECT_EQ(web().OpenRequests(), 0u);
    EXPECT_EQ(log().Count("Download failed: the host did not send the whole clip within 60 s pock_call"), 1u);
    EXPECT_FALSE(platform::files::Exists(Clip("pock_call")));
}

TEST_F(CharacterVideoDownloaderTest, OfflineNothingIsRequestedForAnyHostAndOneLineIsLogged) {
    // The three hosts differ in scheme, and one is a file path. Being offline holds the walk back
    // for each of them alike, with one line for the two clips and no failure logged.
    for (const char* host : {kHost, "file:///srv/videos/", "https://videos.test/"}) {
        SCOPED_TRACE(host);
        reachability().Set(platform::NetworkReachability::NotReachable);
        web().SetDefaultAnswer(platform::FakeAnswer::Ok(PlayableClip()));
        Start({Character(0, "pock_call"), Character(1, "zuzi_call")}, host);
        RunWalk();
        EXPECT_TRUE(RequestedThisStart().empty());
        EXPECT_EQ(log().Count("Downloads wait: the device is offline; 2 clip(s) are fetched once it is back online"), 1u);
        EXPECT_EQ(log().Count("Download failed"), 0u);
        Restart();
    }
}

// Back online, what the offline start skipped is fetched, each clip once: losing and
// regaining the network again asks for nothing more, and a clip that came meanwhile is
// not asked for at all.
TEST_F(CharacterVideoDownloaderTest, BackOnlineTheSkippedClipsAreFetchedOnce) {
    reachability().Set(platform::NetworkReachability::NotReachable);
    web().SetAnswer(Url("pock_call"), platform::FakeAnswer::Ok(PlayableClip()));
    web().SetAnswer(Url("zuzi_call"), platform::FakeAnswer::Ok(OtherPlayableClip()));
    Start({Character(0, "pock_call"), Character(1, "zuzi_call"), Character(2, "marla_call")});
    Advance(30.0);
    EXPECT_TRUE(RequestedThisStart().empty());
    // This clip arrives while the device is offline. Files are looked at again on coming back, so
    // two of the three clips are fetched and the log says 2.
    Write(Clip("marla_call"), PlayableClip());

    reachability().Set(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    RunWalk();
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{Url("pock_call"), Url("zuzi_call")}));
    EXPECT_TRUE(platform::files::Exists(Clip("pock_call")));
    EXPECT_TRUE(platform::files::Exists(Clip("zuzi_call")));
    EXPECT_EQ(log().Count("Back online: fetching 2 clip(s)"), 1u);

    reachability().Set(platform::NetworkReachability::NotReachable);
    // The frames in between let the loss be noticed before the network returns, this time as
    // another kind of connection.
    Frames(2);
    reachability().Set(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    RunWalk();
    EXPECT_EQ(RequestedThisStart().size(), 2u);
}

TEST_F(CharacterVideoDownloaderTest, ANameThatCouldLeaveTheDataFolderIsRefusedAndTheWalkGoesOn) {
    web().SetDefaultAnswer(platform::FakeAnswer::Ok(PlayableClip()));
    // Five names are refused for a separator, a parent step or being empty. The plain name comes
    // last, so it is fetched only if the refusals did not stop the walk.
    Start({Character(0, "../outside"), Character(1, "sub/dir"), Character(2, "back\\slash"), Character(3, ".."), Character(4, ""),
           Character(5, "pock_call")});
    RunWalk();
    // Refused names never reach the host, so the check comes before the request and not just
    // before the file is written.
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{Url("pock_call")}));
    EXPECT_EQ(log().Count("Download refused"), 5u);
    EXPECT_TRUE(log().Contains("Download refused: the clip name '../outside' of C0 is not a plain file name"));
    // This is where "../outside" would have landed if it had been joined to the data folder.
    EXPECT_FALSE(platform::files::Exists(dataFolder().parent_path() / "outside.mp4"));
}

TEST_F(CharacterVideoDownloaderTest, TheHostSettingGainsItsSlashAndNamesAreEscaped) {
    web().SetDefaultAnswer(platform::FakeAnswer::Ok(PlayableClip()));
    // The base has no slash at its end and the name has a space. The address gets both the slash
    // and %20, while the file on disk keeps the plain space.
    Start({Character(0, "two words")}, "http://videos.test/base");
    RunWalk();
    EXPECT_EQ(RequestedThisStart(), (std::vector<std::string>{"http://videos.test/base/two%20words.mp4"}));
    EXPECT_TRUE(platform::files::Exists(Clip("two words")));
}

// The real client against a server of the test's own on 127.0.0.1, one path per kind of
// bad host.
class CharacterVideoDownloaderLoopbackTest : public CharacterVideoDownloaderTest {
protected:
    CharacterVideoDownloaderLoopbackTest() : m_curl(log()) {
        const std::string& clip = PlayableClip();
        // An idle connection is let go after a second, so it does not hold a server thread for
        // long.
        m_server.set_keep_alive_timeout(1);
        // The handlers run on the server's threads and carry their own copy of the clip.
        m_server.Get("/clips/pock_call.mp4", [clip](const httplib::Request&, httplib::Response& response) {
            response.set_content(clip, "video/mp4");  // honours ranges
        });
        m_server.Get("/clips/whole_only.mp4", [clip](const httplib::Request& request, httplib::Response& response) {
            // A host without range support: the server library would honour the range, so
            // the request forgets it and the whole body comes again.
            const_cast<httplib::Request&>(request).ranges.clear();
            response.set_content(clip, "video/mp4");
        });
        m_server.Get("/clips/zuzi_call.mp4", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("nothing here", "text/plain");
        });
        // The answer counts as a success and differs from a clip only in its content, like the
        // sign-in page of a public network.
        m_server.Get("/clips/html.mp4", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<!doctype html><html><body>Sign in to continue</body></html>", "text/html");
        });
        m_server.Get("/clips/gzip.mp4", [clip](const httplib::Request&, httplib::Response& response) {
            // The body claims to be compressed and begins with a gzip header, followed by raw clip
            // bytes.
            response.set_header("Content-Encoding", "gzip");
            response.set_content(std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + clip.substr(0, 3000), "video/mp4");
        });
        m_server.Get("/clips/short.mp4", [clip](const httplib::Request&, httplib::Response& response) {
            // No length: the body simply ends half-way, and the transfer looks complete.
            response.set_chunked_content_provider("video/mp4", [clip](size_t offset, httplib::DataSink& sink) {
                // Sends up to 4096 bytes at a time until half the clip is out. With a half of
                // 10000 bytes that is 4096, 4096 and 1808, and then the body is declared finished.
                if (offset < clip.size() / 2) sink.write(clip.data() + offset, std::min<size_t>(4096, clip.size() / 2 - offset));
                else sink.done();
                return true;
            });
        });
        m_server.Get("/clips/huge.mp4", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("video/mp4", [](size_t, httplib::DataSink& sink) {
                static const std::string block(65536, '\0');
                // A failed write ends the body, so the endless answer stops when the client hangs
                // up. With a limit of 1 MiB, 16 blocks reach the limit and the 17th goes over it.
                return sink.write(block.data(), block.size());  // never ends
            });
        });
        m_server.Get("/clips/trickle.mp4", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("video/mp4", [this](size_t, httplib::DataSink& sink) {
                // Two bytes, then nothing until the test ends.
                const char zeros[2] = {};
                sink.write(zeros, sizeof(zeros));
                std::unique_lock lock(m_trickleMutex);
                // The condition is checked under the lock, so a stop that came before the wait is
                // seen and a stray wake-up does not end it. The handler then returns false to
                // break off the body.
                m_trickleRelease.wait(lock, [this] { return m_stopping; });
                return false;
            });
        });
        // The port is bound before the thread starts, so Host() can name it and a request can
        // connect without waiting for the server to come up.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = testing_support::ListenInThread(m_server);
    }
    ~CharacterVideoDownloaderLoopbackTest() override {
        {
            // The trickling handler is released before the server is stopped and joined. It waits
            // without a time limit, so in the other order the join could wait for it forever.
            std::lock_guard lock(m_trickleMutex);
            m_stopping = true;
        }
        m_trickleRelease.notify_all();
        m_server.stop();
        m_thread.join();
    }
    void TearDown() override {
        // The fake client is put back because m_curl is destroyed with this class, before the base
        // fixture that owns the engine. The engine must not be left pointing at it.
        engine().services().web = &web();
        CharacterVideoDownloaderTest::TearDown();
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/clips/"; }
    // Frames until that many outcomes are logged. While a request is in flight the test
    // sleeps until the client's worker reports a change, so no frame runs only to wait.
    bool RunUntilLogged(size_t lines) {
        // The number of changes is read before the outcomes are checked, so a change that falls
        // between the check and the wait is not slept through.
        unsigned long seen = testing_support::WorkerChanges().Changes();
        for (long i = 0; i < 200'000; ++i) {
            if (log().Count("Download failed") + log().Count("Video downloaded successfully") >= lines) return true;
            // Gives up when the wait ends without a change. With nothing in flight it does not
            // sleep, since the next request can come only from a frame.
            if (m_curl.InFlight() && !testing_support::WorkerChanges().WaitPast(seen)) return false;
            Frames(1);
        }
        return false;
    }
    size_t FailuresFor(const std::string& name) const {
        size_t count = 0;
        // The space before the name keeps a short name from matching the tail of a longer one:
        // "call" does not count a line that ends with "pock_call".
        for (const platform::LogLine& line : const_cast<CharacterVideoDownloaderLoopbackTest*>(this)->log().Lines())
            if (line.text.starts_with("Download failed: ") && line.text.ends_with(" " + name)) ++count;
        return count;
    }

    // The real client, remembering its requests so the test can tell when one is in flight.
    class TrackedCurl : public platform::WebClient {
    public:
        explicit TrackedCurl(platform::Logger& log) : m_client(log, Options()) {}
        std::shared_ptr<platform::WebRequest> Get(const std::string& url) override {
            m_requests.push_back(m_client.Get(url));
            return m_requests.back();
        }
        std::shared_ptr<platform::WebRequest> Download(const std::string& url, const platform::DownloadOptions& options) override {
            m_requests.push_back(m_client.Download(url, options));
            return m_requests.back();
        }
        // Finished requests stay in the list and are passed over by their state. Before the first
        // request the answer is false.
        bool InFlight() const {
            return std::any_of(m_requests.begin(), m_requests.end(), [](const auto& request) { return !request->IsDone(); });
        }

    private:
        static platform::CurlWebClientOptions Options() {
            platform::CurlWebClientOptions options;
            // Reports each change of the client to the signal RunUntilLogged() sleeps on, so the
            // test wakes when there is something for a frame to handle.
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
    // Guards m_stopping, which the destructor sets and the server's thread reads.
    std::mutex m_trickleMutex;
    std::condition_variable m_trickleRelease;
    bool m_stopping = false;
};

TEST_F(CharacterVideoDownloaderLoopbackTest, EveryBadHostLeavesNoFileAndTheGoodClipIsWrittenWhole) {
    engine().services().web = &m_curl;
    // 1 << 20 is 1048576, the number the log line for the endless body must name.
    engine().State<DeploymentSettings>().clipDownloads.maxBytes = 1 << 20;
    const std::vector<std::string> bad = {"zuzi_call", "html", "gzip", "short", "huge"};
    std::vector<CharacterConfig> cast;
    cast.reserve(bad.size() + 1);
    for (const std::string& name : bad) cast.push_back(Character(static_cast<int>(cast.size()), name));
    // The good clip is last, so it is reached only after the walk has got past five bad answers.
    // Six outcomes are awaited in all.
    cast.push_back(Character(9, "pock_call"));
    Start(cast, Host());
    ASSERT_TRUE(RunUntilLogged(cast.size()));
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::files::Exists(Clip(name)));
        EXPECT_EQ(FailuresFor(name), 1u);
    }
    EXPECT_EQ(log().Count("Download failed: HTTP 404 Not Found zuzi_call"), 1u);
    EXPECT_EQ(log().Count("Download failed: the body is larger than the limit of 1048576 bytes huge"), 1u);
    EXPECT_TRUE(Holds(Clip("pock_call"), PlayableClip()));
    EXPECT_TRUE(NoPartialFiles());
}

TEST_F(CharacterVideoDownloaderLoopbackTest, APartIsResumedWithARangeOrFetchedWholeWhenTheHostIgnoresRanges) {
    engine().services().web = &m_curl;
    const std::string& clip = PlayableClip();
    // This part is a true first third of the clip and can be continued. The other is filled with a
    // wrong letter, so keeping any of it, or adding the whole body behind it, would make the
    // result differ from the clip.
    Write(Part("pock_call"), clip.substr(0, clip.size() / 3));
    Write(Part("whole_only"), std::string(clip.size() / 3, 'q'));
    Start({Character(0, "pock_call"), Character(1, "whole_only")}, Host());
    ASSERT_TRUE(RunUntilLogged(2));
    EXPECT_TRUE(Holds(Clip("pock_call"), clip));
    EXPECT_TRUE(Holds(Clip("whole_only"), clip));
    EXPECT_TRUE(NoPartialFiles());
}

TEST_F(CharacterVideoDownloaderLoopbackTest, ATricklingHostDoesNotHoldBackTheNextClip) {
    engine().services().web = &m_curl;
    Start({Character(0, "trickle"), Character(1, "pock_call")}, Host());
    // Lets the patience with the trickling clip run out, so the next one may start. The single
    // outcome awaited is the good clip's; the first request is still open.
    Advance(CharacterVideoDownloader::kPatienceSeconds);
    ASSERT_TRUE(RunUntilLogged(1));
    EXPECT_TRUE(Holds(Clip("pock_call"), PlayableClip()));
    EXPECT_FALSE(platform::files::Exists(Clip("trickle")));
}

#ifdef BRONDEL_CONTENT_PACK_DIR
TEST_F(CharacterVideoDownloaderLoopbackTest, TheRealPacksEmbeddedHostServesEveryCharacterWithoutABuiltInClip) {
    engine().services().web = &m_curl;
    // The folder must be set before the pack is loaded, and the library is needed for the cast.
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    const ContentLibrary& library = ContentPackLoader::EnsureLoaded(engine());
    std::vector<std::string> downloaded;
    for (const CharacterConfig& c : library.characters->dataList)
        if (c.clip.empty()) downloaded.push_back(c.nameVideo);
    ASSERT_EQ(downloaded.size(), 4u);
    // The whole cast is handed over, built-in clips included. Only the four clips without a
    // built-in one are awaited, and no failure may be logged.
    Start(library.characters->dataList, VideoHostUrl(engine()));
    ASSERT_TRUE(RunUntilLogged(downloaded.size()));
    EXPECT_EQ(log().Count("Download failed"), 0u);
    for (const std::string& name : downloaded) {
        SCOPED_TRACE(name);
        // Each file is compared with the one the host serves from, so a clip saved under another
        // character's name would be found.
        const auto hosted = platform::files::ReadAll(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "video-host" / (name + ".mp4"));
        ASSERT_TRUE(hosted);
        EXPECT_TRUE(Holds(Clip(name), hosted));
    }
}
#endif

}  // namespace
}  // namespace brondel
