/*
 * Checks that sound files of several formats are decoded into clips in the mixer's sample rate and
 * channel layout, and that unusable files give a null clip and a log line. Input files are made on
 * the spot with the ffmpeg command line tool, or written by hand where they must be broken, in a
 * folder that belongs to the running test. The results are judged by length, peak level and zero
 * crossings, because lossy formats do not return the exact samples.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/media/PcmStream.h"
#include "platform/media/audio/ffmpeg/FfmpegAudioClipLoader.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FfmpegAudioClipLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's folders.
        m_folder = fs::temp_directory_path() / ("audio-loader-" + std::to_string(getpid()) + "-" + test->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Makes a file with the ffmpeg command line; lavfi gives a tone without any input file.
    fs::path Encode(const std::string& fileName, const std::string& source, const std::string& options) {
        fs::path path = m_folder / fileName;
        const std::string command =
            "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i \"" + source + "\" " + options + " \"" + path.string() + "\"";
        // Both the exit status and the file are checked. ADD_FAILURE marks the test as failed
        // without leaving it, so the caller still gets the path, even if nothing exists there.
        if (std::system(command.c_str()) != 0 || !fs::exists(path)) {
            ADD_FAILURE() << "could not make " << fileName << " with: " << command;
        }
        return path;
    }

    static float Peak(const AudioClip& clip) {
        float peak = 0.0f;
        // Runs over the interleaved samples, so the result is the louder of the two channels.
        for (float sample : clip.Samples()) peak = std::max(peak, std::fabs(sample));
        return peak;
    }

    // The loader is built on the logger, so the logger has to be declared first.
    Logger m_logger;
    FfmpegAudioClipLoader m_loader{m_logger};
    fs::path m_folder;
};

TEST_F(FfmpegAudioClipLoaderTest, DecodesAndResamplesCommonFormatsToTheMixFormat) {
    struct Case {
        const char* fileName;
        const char* source;
        const char* options;
        double seconds;
        bool bothChannelsEqual;
    };
    // The rows vary sample rate, channel count and codec. The FLAC file has a tone on the left and
    // nothing on the right, which would reveal channels that were swapped or mixed together; the
    // other rows must come out alike on both sides.
    const Case kCases[] = {
        {"mono22k.wav", "sine=frequency=440:sample_rate=22050:duration=0.5", "-ac 1", 0.5, true},
        {"stereo44k.ogg", "sine=frequency=440:sample_rate=44100:duration=1", "-ac 2 -c:a libvorbis", 1.0, true},
        {"left-only.flac", "aevalsrc=exprs=0.5*sin(2*PI*440*t)|0:sample_rate=48000:duration=0.25", "", 0.25, false},
        {"song.mp3", "sine=frequency=440:sample_rate=44100:duration=0.6", "-c:a libmp3lame", 0.6, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fileName);
        // Loaded without a name, the clip takes the file name less its extension, so "mono22k.wav"
        // becomes "mono22k".
        const AudioClipPtr clip = m_loader.Load(Encode(c.fileName, c.source, c.options));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), fs::path(c.fileName).stem().string());
        // Compressed formats pad a few milliseconds at the edges.
        EXPECT_NEAR(clip->Length(), c.seconds, 0.06);
        // A silent clip of the right length would pass the length check, so some sound is asked
        // for too.
        EXPECT_GT(Peak(*clip), 0.05f);

        const auto samples = clip->Samples();
        float leftPeak = 0.0f;
        float rightPeak = 0.0f;
        // Steps one frame at a time, left at i and right at i + 1; the bound keeps i + 1 inside
        // the samples.
        for (size_t i = 0; i + 1 < samples.size(); i += kMixChannels) {
            leftPeak = std::max(leftPeak, std::fabs(samples[i]));
            rightPeak = std::max(rightPeak, std::fabs(samples[i + 1]));
        }
        if (c.bothChannelsEqual) {
            EXPECT_NEAR(leftPeak, rightPeak, 1e-3f);
        } else {
            EXPECT_NEAR(leftPeak, 0.5f, 0.01f);
            EXPECT_LT(rightPeak, 1e-3f);
        }
    }
}

TEST_F(FfmpegAudioClipLoaderTest, KeepsTheFrequencyWhenResampling) {
    const AudioClipPtr clip = m_loader.Load(Encode("tone.wav", "sine=frequency=1000:sample_rate=8000:duration=0.5", "-ac 1"), "tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "tone");
    // A 1 kHz tone crosses zero upwards once per 48 frames at 48 kHz.
    const auto samples = clip->Samples();
    int rises = 0;
    // Compares each left sample with the left one a frame earlier, so the loop starts at the
    // second frame. Counting only the step from negative to non-negative gives one rise per
    // period.
    for (size_t i = kMixChannels; i < samples.size(); i += kMixChannels) {
        if (samples[i - kMixChannels] < 0.0f && samples[i] >= 0.0f) ++rises;
    }
    // 1000 periods per second over 0.5 s make 500 rises; the margin of 3 allows for the edges of
    // the resampled sound.
    EXPECT_NEAR(rises, 500, 3);
}

TEST_F(FfmpegAudioClipLoaderTest, MissingOrBrokenFilesGiveNoClipAndALogLine) {
    struct Case {
        const char* name;
        std::string contents;  // empty: the file is not written at all
    };
    // The last entry passes its length of 16 because the header contains zero bytes, where a plain
    // C string would end. It stops right after the "fmt " tag, before any format data.
    const Case kCases[] = {
        {"missing.wav", ""},
        {"garbage.ogg", std::string(4096, '\x5a')},
        {"header-only.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path path = m_folder / c.name;
        if (!c.contents.empty()) std::ofstream(path, std::ios::binary) << c.contents;
        m_logger.ClearLines();
        EXPECT_EQ(m_loader.Load(path), nullptr);
        EXPECT_TRUE(m_logger.Contains(path.string())) << "the log line names the file";
    }
}

TEST_F(FfmpegAudioClipLoaderTest, AFolderIsNotASoundFile) {
    // The folder exists, so this differs from the missing file above: the path is found but holds
    // no sound.
    EXPECT_EQ(m_loader.Load(m_folder), nullptr);
    EXPECT_TRUE(m_logger.Contains("could not be loaded"));
}

TEST_F(FfmpegAudioClipLoaderTest, TruncatedFileKeepsTheSoundBeforeTheCut) {
    const fs::path whole = Encode("whole.wav", "sine=frequency=440:sample_rate=48000:duration=1", "-ac 1");
    const fs::path cut = m_folder / "cut.wav";
    fs::copy_file(whole, cut);
    // The header still announces the full second while only half the bytes remain. The header
    // itself is tiny beside the samples, so the cut falls very near 0.5 s, well within the
    // tolerance of 0.01.
    fs::resize_file(cut, fs::file_size(whole) / 2);
    const AudioClipPtr clip = m_loader.Load(cut);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
}

}  // namespace
}  // namespace platform
