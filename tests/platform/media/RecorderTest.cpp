/*
 * Checks the ffmpeg recorder, the composing of layers into a frame, and the coding and scaling of
 * pictures. The recorder tests start a recording in a folder of their own, and most then push
 * pictures and end it by Finish, Abandon or destruction. Which of the final and partial files is
 * left tells these endings apart, and an ffprobe process gives an outside view of a finished file.
 * The other tests work in memory on small textures with known colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/media/FrameComposer.h"
#include "platform/media/PictureFile.h"
#include "platform/media/ffmpeg/FfmpegRecorder.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

// What the `ffprobe` command line reads from a file: its length and the kinds of its streams.
struct Probe {
    // Stays -1 when ffprobe cannot be run or reports no length, so a comparison with the expected
    // length fails.
    double duration = -1;
    std::vector<std::string> streams;
};

Probe RunProbe(const std::filesystem::path& file) {
    const std::string command = "ffprobe -v error -show_entries format=duration:stream=codec_type -of json '" + file.string() + "'";
    Probe probe;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return probe;
    std::string text;
    char buffer[4096];
    while (size_t got = fread(buffer, 1, sizeof(buffer), pipe)) text.append(buffer, got);
    pclose(pipe);
    // With exceptions turned off, empty or broken output gives a discarded value, which is not an
    // object and so returns the untouched probe.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return probe;
    // ffprobe writes the duration as a JSON string, so it is read as text and then converted.
    if (json.contains("format") && json["format"].contains("duration"))
        probe.duration = std::stod(json["format"]["duration"].get<std::string>());
    // Keeps the order of the streams in the file, so comparing the list checks their order as well
    // as their kinds.
    for (const auto& stream : json.value("streams", nlohmann::json::array())) probe.streams.push_back(stream.value("codec_type", ""));
    return probe;
}

class FfmpegRecorderTest : public ::testing::Test {
protected:
    FfmpegRecorderTest() {
        // The process id and the test name keep runs and tests that overlap out of each other's
        // folders.
        m_folder = std::filesystem::temp_directory_path() /
                   ("recorder-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    ~FfmpegRecorderTest() override {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test program.
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::filesystem::path File(const char* name) const { return m_folder / name; }
    // Takes the path by value so that the suffix is added to a copy. Unlike /, += adds no
    // separator, so the partial file lies beside the final one.
    static std::filesystem::path Partial(std::filesystem::path file) {
        file += Recorder::kPartialSuffix;
        return file;
    }
    // `seconds` of pictures at 30 a second, each a flat colour of its own, and of a tone.
    static void Feed(Recorder& recorder, const RecordingSettings& settings, double seconds) {
        Texture frame(settings.width, settings.height);
        // Rounded, so that a product landing just under a whole number does not lose a picture;
        // 2.0 s at 30 a second gives 60.
        const int frames = static_cast<int>(std::lround(seconds * settings.framesPerSecond));
        // One picture's share of the sound, with the channels interleaved.
        std::vector<float> tone(static_cast<size_t>(kMixSampleRate / settings.framesPerSecond) * kMixChannels);
        for (int i = 0; i < frames; ++i) {
            // The cast wraps at 256: red runs 0, 8, up to 248 and starts again at picture 32, so
            // neighbours still differ.
            frame.Fill(static_cast<uint8_t>(i * 8), 90, 200, 255);
            recorder.PushVideo(frame, static_cast<double>(i) / settings.framesPerSecond);
            // Walks the buffer in left and right pairs, which relies on kMixChannels being 2.
            for (size_t s = 0; s < tone.size(); s += 2) {
                // Counts samples from the start of the recording, not of this buffer, so the sine
                // runs on smoothly from one picture to the next.
                const size_t frameIndex = i * tone.size() / 2 + s / 2;  // both channels carry the frame's sample
                tone[s] = tone[s + 1] = 0.3f * std::sin(static_cast<float>(frameIndex) * 0.0575f);
            }
            // The length is passed in samples per channel, not in floats.
            recorder.PushAudio(tone.data(), tone.size() / kMixChannels);
        }
    }

    Logger m_log;
    std::filesystem::path m_folder;
};

TEST_F(FfmpegRecorderTest, WritesAnMp4WithPictureAndSoundOfTheRecordedLength) {
    // The test expects no dropped pictures and reads the result straight after Finish, so it needs
    // the waiting and blocking options.
    auto recorder = CreateFfmpegRecorder(m_log, {RecorderBackpressure::Wait, RecorderCompletion::Blocking});
    RecordingSettings settings;
    settings.width = 180;
    settings.height = 320;
    const auto file = File("call.mp4");
    ASSERT_TRUE(recorder->Start(file, settings));
    EXPECT_TRUE(platform::files::Exists(Partial(file)));
    EXPECT_FALSE(platform::files::Exists(file));
    Feed(*recorder, settings, 2.0);
    recorder->Finish();
    const std::optional<RecordingResult> result = recorder->TakeResult();
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->ok) << result->problem;
    EXPECT_EQ(result->framesWritten, 60);
    EXPECT_EQ(result->framesDropped, 0);
    EXPECT_NEAR(result->seconds, 2.0, 0.05);
    EXPECT_FALSE(platform::files::Exists(Partial(file)));

    const Probe probe = RunProbe(file);
    EXPECT_NEAR(probe.duration, 2.0, 0.1);
    EXPECT_EQ(probe.streams, (std::vector<std::string>{"video", "audio"}));
    EXPECT_FALSE(ChooseFfmpegEncoders().videoEncoder.empty());
}

TEST_F(FfmpegRecorderTest, DropsPicturesItCannotTakeInTimeRatherThanWaiting) {
    auto recorder = CreateFfmpegRecorder(m_log, {RecorderBackpressure::DropFrames, RecorderCompletion::Blocking});
    RecordingSettings settings;
    settings.width = 720;
    settings.height = 1280;
    // Large pictures pushed without a pause into a queue of one outrun the encoder, which forces
    // drops.
    settings.maxQueuedFrames = 1;
    ASSERT_TRUE(recorder->Start(File("busy.mp4"), settings));
    Texture frame(settings.width, settings.height);
    constexpr int kPushed = 120;
    for (int i = 0; i < kPushed; ++i) recorder->PushVideo(frame, i / 30.0);
    recorder->Finish();
    const std::optional<RecordingResult> result = recorder->TakeResult();
    ASSERT_TRUE(result && result->ok);
    EXPECT_GT(result->framesDropped, 0);
    // Each of the 120 pushes must be counted once, as written or as dropped; none may vanish
    // uncounted.
    EXPECT_EQ(result->framesWritten + result->framesDropped, kPushed);
}

TEST_F(FfmpegRecorderTest, AnAbandonedRecordingLeavesOnlyItsTemporaryFile) {
    auto recorder = CreateFfmpegRecorder(m_log);
    RecordingSettings settings;
    settings.width = 180;
    settings.height = 320;
    const auto file = File("killed.mp4");
    ASSERT_TRUE(recorder->Start(file, settings));
    Feed(*recorder, settings, 0.5);
    recorder->Abandon();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(recorder->TakeResult().has_value());
    // After Abandon the destructor must leave the partial file alone, unlike in the next test,
    // where the recording is still open when the recorder goes.
    recorder.reset();
    EXPECT_FALSE(platform::files::Exists(file));
    EXPECT_TRUE(platform::files::Exists(Partial(file)));
}

TEST_F(FfmpegRecorderTest, AFileNobodyFinishedIsThrownAwayWithTheRecorder) {
    auto recorder = CreateFfmpegRecorder(m_log);
    RecordingSettings settings;
    settings.width = 180;
    settings.height = 320;
    const auto file = File("dropped.mp4");
    ASSERT_TRUE(recorder->Start(file, settings));
    Feed(*recorder, settings, 0.2);
    // Destroyed while still recording, so the recorder has to remove the partial file itself.
    recorder.reset();
    EXPECT_FALSE(platform::files::Exists(file));
    EXPECT_FALSE(platform::files::Exists(Partial(file)));
}

TEST_F(FfmpegRecorderTest, RefusesWhatItCannotRecord) {
    struct Case {
        const char* name;
        int width, height, fps;
        const char* file;
    };
    // Each case spoils one thing in an otherwise good 180 x 320 recording at 30 a second, so a
    // refusal can be put down to that one.
    const Case cases[] = {{"odd width", 181, 320, 30, "odd.mp4"},
                          {"no frame rate", 180, 320, 0, "still.mp4"},
                          {"missing folder", 180, 320, 30, "no-such-folder/call.mp4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto recorder = CreateFfmpegRecorder(m_log);
        RecordingSettings settings;
        settings.width = c.width;
        settings.height = c.height;
        settings.framesPerSecond = c.fps;
        EXPECT_FALSE(recorder->Start(File(c.file), settings));
        EXPECT_FALSE(recorder->isRecording());
        // A refused start must not leave even a partial file behind.
        EXPECT_FALSE(platform::files::Exists(Partial(File(c.file))));
    }
    EXPECT_TRUE(m_log.Contains("Recorder: cannot record to"));
}

Texture Flat(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Texture texture(width, height);
    texture.Fill(r, g, b, a);
    return texture;
}

uint8_t Red(const Texture& frame, int x, int y) { return frame.Pixel(x, y)[0]; }

TEST(ComposeFrame, DrawsEachLayerWhereTheScreenShowsIt) {
    // A 100 x 200 screen into a 10 x 20 frame: one frame pixel per 10 screen pixels.
    const Texture clip = Flat(4, 4, 100, 0, 0);
    Texture halves(2, 1);
    halves.Pixel(0, 0)[0] = 10;
    halves.Pixel(1, 0)[0] = 20;
    // Both pixels are opaque, so the reds 10 and 20 reach the frame unblended.
    halves.Pixel(0, 0)[3] = halves.Pixel(1, 0)[3] = 255;
    const Rect screen{0, 0, 100, 200};
    struct Case {
        const char* name;
        ComposedLayer layer;
        int x, y;
        uint8_t red;
    };
    // The window at {50, 150, 50, 50} covers frame columns 5 to 9 and rows 0 to 4, so (5, 2) is in
    // its left half and (7, 12) is below it. Mirrored, column 2 lies a quarter of the way across
    // and reads the texture at three quarters, red 20. The mask ends at screen x 50, so column 8
    // stays 0.
    const Case cases[] = {
        {"full-screen clip", {&clip, screen, screen}, 5, 10, 100},
        // Screen y runs up, frame rows run down: the top of the screen is row 0.
        {"top-right window, its left half", {&halves, {50, 150, 50, 50}, screen}, 5, 2, 10},
        {"top-right window, outside it", {&halves, {50, 150, 50, 50}, screen}, 7, 12, 0},
        {"mirrored: left shows the right half", {&halves, {0, 0, 100, 200}, screen, {0, 0, 1, 1}, true}, 2, 10, 20},
        {"cut by its mask", {&clip, {0, 0, 100, 200}, {0, 0, 50, 200}}, 8, 10, 0},
        {"uv shows the right half", {&halves, screen, screen, {0.5f, 0, 0.5f, 1}}, 1, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture frame(10, 20);
        ComposedLayer layers[] = {c.layer};
        ComposeFrame(frame, 100, 200, layers);
        EXPECT_EQ(Red(frame, c.x, c.y), c.red);
        // The frame must be opaque even where no layer was drawn.
        EXPECT_EQ(frame.Pixel(c.x, c.y)[3], 255);
    }
}

TEST(ComposeFrame, LaterLayersCoverEarlierOnesAndBlendByTheirAlpha) {
    const Texture back = Flat(2, 2, 200, 0, 0);
    const Texture glass = Flat(2, 2, 0, 0, 0, 128);
    const Rect screen{0, 0, 10, 10};
    Texture frame(10, 10);
    const ComposedLayer layers[] = {{&back, screen, screen}, {&glass, {0, 0, 5, 10}, screen}};
    ComposeFrame(frame, 10, 10, layers);
    EXPECT_EQ(Red(frame, 8, 5), 200);
    // Black at alpha 128 over red 200 leaves 200 * (1 - 128 / 255), about 99.6; the tolerance of 1
    // allows for rounding either way.
    EXPECT_NEAR(Red(frame, 2, 5), 100, 1);
}

TEST(PictureFile, APngRoundTripKeepsEveryPixelAndBadBytesReadAsNone) {
    Texture picture(3, 2);
    // The 24 bytes run from 0 to 253 without wrapping, so no two are equal and a swapped channel,
    // row or alpha would show.
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 11);
    const std::optional<std::string> png = EncodePng(picture);
    ASSERT_TRUE(png.has_value());
    const std::optional<Texture> back = DecodePicture(*png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, picture.rgba);
    // The last case is the first half of a good PNG: its start is valid, so the decoder has to
    // notice that the data breaks off.
    for (const std::string& bad : {std::string(), std::string("not a picture at all"), png->substr(0, png->size() / 2)})
        EXPECT_FALSE(DecodePicture(bad).has_value());
}

TEST(PictureFile, CoverScaledCutsTheLongerSideAtTheMiddle) {
    // A tall picture, red on top, green in the middle, blue below, into a square.
    Texture tall(1, 3);
    tall.Pixel(0, 0)[0] = 255;
    tall.Pixel(0, 1)[1] = 255;
    tall.Pixel(0, 2)[2] = 255;
    // Filling a width of 4 scales the picture to 4 x 12, and the middle 4 rows are exactly the
    // green third.
    const Texture square = CoverScaled(tall, 4, 4);
    ASSERT_EQ(square.width, 4);
    EXPECT_EQ(square.Pixel(2, 2)[1], 255);
    EXPECT_EQ(square.Pixel(0, 0)[0], 0);
}

}  // namespace
}  // namespace platform
