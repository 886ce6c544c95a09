/*
 * Launches the real app binary as a child process, feeds it a tap script and checks the video file
 * it leaves behind. Run writes the script, starts the app and returns its exit status and log; the
 * tests take the file's path and times out of that log with regular expressions. One test decodes
 * the sound and measures a known tone step by step, the other asks ffprobe for length and streams.
 * Launches within a test share one data folder, which lets a second launch delete what the first
 * one recorded. The scripts' waits and the checks' numbers belong together and have to change
 * together.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/media/audio/ToneLevel.h"
#include "platform/media/audio/ffmpeg/FfmpegAudioClipLoader.h"
#include "platform/storage/Files.h"
#include "support/WavFile.h"

namespace brondel {
namespace {

// The app itself, headless, records a call the way a user does; the file is then read with
// the `ffprobe` command line, and a second launch deletes it from my videos.
class RecordedCallFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side apart. Clearing the folder first
    // removes what an earlier process with the same id may have left.
    RecordedCallFileTest() : m_folder(std::filesystem::temp_directory_path() / ("recorded-call-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    ~RecordedCallFileTest() override { std::filesystem::remove_all(m_folder); }

    // Runs a script on the shared data folder; the exit status, and the log in `log`.
    int Run(const std::string& name, const std::string& script, std::string& log, const std::string& extra = "") {
        const auto scriptFile = m_folder / (name + ".txt");
        const auto logFile = m_folder / (name + ".log");
        std::ofstream(scriptFile) << script;
        // The single quotes let the paths contain spaces. The extra arguments go in as they are,
        // so the caller quotes them.
        const std::string command = std::string("'") + BRONDEL_BINARY + "' --headless --data-dir '" + (m_folder / "data").string() +
                                    "' --script '" + scriptFile.string() + "' " + extra + " --log-file '" + logFile.string() + "' >'" +
                                    (m_folder / (name + ".out")).string() + "' 2>&1";
        // The status is in the form wait returns, so the exit code has to be unpacked. A shell
        // ended by a signal, or a launch that failed, gives -1, which the tests' comparison with 0
        // also rejects. A log that cannot be read becomes an empty string, and the searches in it
        // then fail.
        const int status = std::system(command.c_str());
        log = platform::files::ReadAll(logFile).value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The defaults stand for a failed probe: a length of -1 and no streams match no real
    // recording, so the checks fail without an error path of their own.
    struct Probe {
        double duration = -1;
        std::vector<std::string> streams;
    };
    // Reads the tool's whole output before closing the pipe, then parses it. Parsing is told not
    // to throw, so empty or broken output yields a value that is not an object and the default
    // probe is returned.
    static Probe RunProbe(const std::string& file) {
        Probe probe;
        const std::string command = "ffprobe -v error -show_entries format=duration:stream=codec_type -of json '" + file + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return probe;
        std::string text;
        char buffer[4096];
        while (size_t got = fread(buffer, 1, sizeof(buffer), pipe)) text.append(buffer, got);
        pclose(pipe);
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_object()) return probe;
        if (json.contains("format") && json["format"].contains("duration"))
            probe.duration = std::stod(json["format"]["duration"].get<std::string>());
        for (const auto& stream : json.value("streams", nlohmann::json::array())) probe.streams.push_back(stream.value("codec_type", ""));
        return probe;
    }

    const std::filesystem::path m_folder;
};

// The text is input for the app, so each line counts. The 4 s between the record tap and the end
// of the call are the span the test expects; ending the call also ends the recording.
constexpr const char* kRecordCall = R"(wait 8
tap HomeUI/btnVideoCall
frames 2
permission allow
wait 1
tap Content/ScaryCharacterItem/btnCall
wait 1
tap CallUI/FacebookUI/btnAccept
wait 2
tap ScreenCallingUI/RecordButton
wait 4
tap ScreenCallingUI/UIButtonAnim/btnEndCall
frames 3
expect log "Recording saved as"
)";

// Relies on the recording being the sole entry, since the empty state must show once it is
// deleted.
constexpr const char* kDeleteIt = R"(wait 8
tap HomeUI/btnMyVideo
wait 1
expect text MyVideoDispayItem/txtVideoName "Video 1"
tap MyVideoDispayItem/btnTrash
wait 0.5
tap DeleteUI/mainFrame/acceptButton
wait 0.5
expect visible MyVideoUI/EmptyState
)";

// Permission is granted twice, first after the video call button and again after the record
// button. The two microphone taps mute and then unmute, which splits the recording into spans of
// about 2 s: voiced, silent, voiced.
constexpr const char* kRecordWithMicrophone = R"(wait 8
tap HomeUI/btnVideoCall
frames 2
permission allow
wait 1
tap Content/ScaryCharacterItem/btnCall
wait 1
tap CallUI/FacebookUI/btnAccept
wait 2
tap ScreenCallingUI/RecordButton
frames 2
permission allow
wait 2
tap ScreenCallingUI/UIButtonAnim/btnMicro
wait 2
tap ScreenCallingUI/UIButtonAnim/btnMicro
wait 2
tap ScreenCallingUI/UIButtonAnim/btnEndCall
frames 3
expect log "with the file microphone"
expect log "Recording saved as"
)";

// The microphone is a file of a 1 kHz tone; the recording is decoded and the tone looked
// for in 10 ms steps: there from the first picture, gone while muted, back after.
TEST_F(RecordedCallFileTest, TheMicrophoneFileIsInTheRecordedSoundAndMutingSilencesItForThatSpan) {
    const std::filesystem::path tone = m_folder / "tone.wav";
    // The script waits 18 s in all, so 30 s of tone outlasts it and the silence found later cannot
    // come from the file running out.
    testing_support::WriteToneWav(tone, 1000, 30, 0.3);
    std::string log;
    ASSERT_EQ(Run("microphone", kRecordWithMicrophone, log, "--mic-file '" + tone.string() + "'"), 0)
        << platform::files::ReadAll(m_folder / "microphone.out").value_or("");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(log, match, std::regex(R"(Recording saved as (\S+\.mp4) \()")));
    const std::string video = match[1];
    std::vector<double> edges;
    // The order of the matches matters: the first time is the mute, the second the return. Both
    // are used below as seconds from the start of the recording.
    const std::regex edge(R"(the microphone (?:muted|back) at ([0-9.]+) s)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), edge); it != std::sregex_iterator(); ++it)
        edges.push_back(std::stod((*it)[1]));
    ASSERT_EQ(edges.size(), 2u);

    platform::Logger logger;
    platform::FfmpegAudioClipLoader loader(logger);
    const platform::AudioClipPtr sound = loader.Load(video);
    ASSERT_TRUE(sound);
    const std::span<const float> samples = sound->Samples();
    // One step is 480 frames, each with a sample per channel. The factor of 100 between seconds
    // and steps below relies on this being 10 ms, so the two must change together.
    constexpr size_t kStep = size_t{480} * platform::kMixChannels;
    std::vector<float> levels;
    for (size_t at = 0; at + kStep <= samples.size(); at += kStep)
        levels.push_back(platform::ToneLevel(samples.subspan(at, kStep), 1000, platform::kMixSampleRate));
    // More than 5.5 s of sound must be there, in line with three waits of 2 s. It also keeps the
    // fixed offsets below inside the vector: with the return near 4 s, the last one reads about
    // step 500.
    ASSERT_GT(levels.size(), 550u);
    // Finds the first step at or after a time that is voiced or silent as asked, and gives its
    // time in seconds. From 2.0 s the search starts at step 200. Without a match it returns -1,
    // which is too far from the expected times to pass.
    auto firstStepAfter = [&](double from, bool voiced) {
        for (size_t step = static_cast<size_t>(from * 100); step < levels.size(); ++step)
            if ((levels[step] > 0.15f) == voiced) return static_cast<double>(step) / 100;
        return -1.0;
    };
    // The file's own level as the app hears it (a mono file comes to both channels at -3 dB).
    const platform::AudioClipPtr microphone = loader.Load(tone);
    ASSERT_TRUE(microphone);
    const float level = platform::ToneLevel(microphone->Samples().subspan(0, kStep), 1000, platform::kMixSampleRate);
    // A change of state may be off by one picture at 30 per second, about three of the 10 ms
    // steps.
    constexpr double kVideoFrame = 1.0 / 30;
    EXPECT_NEAR(firstStepAfter(0.0, true), 0.0, kVideoFrame);
    EXPECT_NEAR(firstStepAfter(0.0, false), edges[0], kVideoFrame);
    EXPECT_NEAR(firstStepAfter(edges[0], true), edges[1], kVideoFrame);
    // The three levels are read 1 s into each span, well away from the changes, so that a step
    // which is part tone and part silence is not measured.
    EXPECT_NEAR(levels[100], level, 0.03f);
    EXPECT_LT(levels[static_cast<size_t>(edges[0] * 100) + 100], 0.03f);
    EXPECT_NEAR(levels[static_cast<size_t>(edges[1] * 100) + 100], level, 0.03f);
}

TEST_F(RecordedCallFileTest, ARecordedCallIsAnMp4OfItsSpanWithPictureAndSoundAndDeletingItRemovesTheFiles) {
    std::string log;
    ASSERT_EQ(Run("record", kRecordCall, log), 0) << platform::files::ReadAll(m_folder / "record.out").value_or("");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(log, match, std::regex(R"(Recording stopped at call second \d+ after ([0-9.]+) s)")));
    // The span comes from the app's own log, and the file is later compared with it rather than
    // with the nominal 4 s.
    const double span = std::stod(match[1]);
    EXPECT_NEAR(span, 4.0, 0.2);
    ASSERT_TRUE(std::regex_search(log, match, std::regex(R"(Recording saved as (\S+\.mp4) \()")));
    // Copied out of the match because the match points into the log string, which the second
    // launch overwrites.
    const std::string video = match[1];
    const std::string thumbnail = (m_folder / "data" / "recordings" / "image_1.png").string();
    EXPECT_TRUE(platform::files::Exists(thumbnail));

    const Probe probe = RunProbe(video);
    EXPECT_NEAR(probe.duration, span, 0.5);
    // Comparing the whole list fixes the order too: the picture stream first, then the sound, and
    // nothing else.
    EXPECT_EQ(probe.streams, (std::vector<std::string>{"video", "audio"}));

    // Uses the same data folder as the recording launch, so the video is in the list of this fresh
    // process.
    ASSERT_EQ(Run("delete", kDeleteIt, log), 0) << platform::files::ReadAll(m_folder / "delete.out").value_or("");
    EXPECT_FALSE(platform::files::Exists(video));
    EXPECT_FALSE(platform::files::Exists(thumbnail));
}

}  // namespace
}  // namespace brondel
