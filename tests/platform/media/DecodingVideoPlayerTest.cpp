/*
 * Checks how the video player behaves while its decoder is slow or stalled and when a clip ends.
 * Two wrapper decoders forward to a synthetic one but block on a Gate, so the test, not the speed
 * of a disk or codec, decides when decoding goes on. The tests drive the player's clock by hand
 * with fixed Update steps. Where a decoder is held, the gate is released before the player is
 * stopped, because a blocked call cannot return until then.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/media/DecodingVideoPlayer.h"
#include "platform/media/synthetic/SyntheticVideoDecoder.h"

namespace platform {
namespace {

// A decoder whose Open waits until the test lets it go, standing in for a slow disk.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    // The flag stays set, so a gate opens once and for good, and later waits pass straight
    // through.
    void Release() {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
};

class GatedDecoder final : public VideoDecoder {
public:
    GatedDecoder(Gate& gate, std::unique_ptr<VideoDecoder> inner) : m_gate(gate), m_inner(std::move(inner)) {}
    bool Open(const std::filesystem::path& path, int audioTrack, std::string& error) override {
        std::unique_lock lock(m_gate.mutex);
        // The predicate is tested before sleeping, so a Release that came first is not lost, and a
        // spurious wakeup goes back to waiting.
        m_gate.opened.wait(lock, [this] { return m_gate.open; });
        return m_inner->Open(path, audioTrack, error);
    }
    VideoStreamInfo Info() const override { return m_inner->Info(); }
    DecodeStatus NextFrame(VideoFrame& frame, VideoAudioSink& audio, std::string& error) override {
        return m_inner->NextFrame(frame, audio, error);
    }
    bool Seek(double seconds, std::string& error) override { return m_inner->Seek(seconds, error); }

private:
    Gate& m_gate;
    std::unique_ptr<VideoDecoder> m_inner;
};

TEST(DecodingVideoPlayerTest, UpdateNeverWaitsForASlowPrepareOnTheRealClock) {
    Logger logger;
    // Declared before the player and so destroyed after it; the decoder keeps only a reference.
    Gate gate;
    auto catalog = std::make_shared<SyntheticVideoCatalog>();
    catalog->Add("slow.mp4", {});
    VideoPlayerOptions options;
    options.prepareCompletion = PrepareCompletion::WhenReady;
    // A player that waited here would hang the test instead of passing late.
    options.maxDecoderWaitSeconds = 1e6;
    DecodingVideoPlayer player(
        logger, [&] { return std::make_unique<GatedDecoder>(gate, CreateSyntheticVideoDecoder(catalog)); }, options);
    int prepared = 0;
    const Subscription listening = player.AddPreparedListener([&] { ++prepared; });
    player.SetUrl("slow.mp4");
    player.Play();
    for (int i = 0; i < 3; ++i) {
        player.Update(0.1);
    }
    // Playing is already true because it reports the request made by Play, while the clock stays
    // at 0 although 0.3 s of updates have passed.
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Time(), 0.0);
    EXPECT_EQ(prepared, 0);
    // The open can now succeed, but no Update follows, so the listener must still not have run
    // when the player is stopped.
    gate.Release();
    player.Stop();
    EXPECT_EQ(prepared, 0);
}

// A decoder that gives its first picture and then stalls until the test lets it go,
// saying when it has reached the stall.
class StallingDecoder final : public VideoDecoder {
public:
    StallingDecoder(Gate& gate, Gate& stalled, std::unique_ptr<VideoDecoder> inner)
        : m_gate(gate), m_stalled(stalled), m_inner(std::move(inner)) {}
    bool Open(const std::filesystem::path& path, int audioTrack, std::string& error) override {
        return m_inner->Open(path, audioTrack, error);
    }
    VideoStreamInfo Info() const override { return m_inner->Info(); }
    DecodeStatus NextFrame(VideoFrame& frame, VideoAudioSink& audio, std::string& error) override {
        // The first call sees 0 and passes; the second sees 1, reports the stall and blocks.
        // Reporting has to come before the wait, or the test would never learn that the decoder
        // got here.
        if (m_frames++ > 0) {
            m_stalled.Release();
            std::unique_lock lock(m_gate.mutex);
            m_gate.opened.wait(lock, [this] { return m_gate.open; });
        }
        return m_inner->NextFrame(frame, audio, error);
    }
    bool Seek(double seconds, std::string& error) override { return m_inner->Seek(seconds, error); }

private:
    Gate& m_gate;
    Gate& m_stalled;
    std::unique_ptr<VideoDecoder> m_inner;
    int m_frames = 0;
};

TEST(DecodingVideoPlayerTest, WithoutAWaitAStalledDecoderLeavesTheLastFrameUpAndTheClockRunning) {
    Logger logger;
    Gate gate, stalled;
    auto catalog = std::make_shared<SyntheticVideoCatalog>();
    catalog->Add("stall.mp4", {32, 16, 10.0, 5.0, 0.0});
    VideoPlayerOptions options;
    options.prepareCompletion = PrepareCompletion::NextUpdate;
    options.maxDecoderWaitSeconds = 0.0;
    DecodingVideoPlayer player(
        logger, [&] { return std::make_unique<StallingDecoder>(gate, stalled, CreateSyntheticVideoDecoder(catalog)); }, options);
    auto texture = std::make_shared<Texture>();
    player.SetTargetTexture(texture);
    player.SetUrl("stall.mp4");
    player.Play();
    {
        // The first picture is queued before the decoder asks for the second.
        std::unique_lock lock(stalled.mutex);
        // Without this wait the first Update could run before a picture exists, and the checks
        // below would depend on thread timing.
        stalled.opened.wait(lock, [&] { return stalled.open; });
    }
    // A step of zero prepares the player and shows the first picture without moving the clock, so
    // the five steps of 0.1 below end at 0.5.
    player.Update(0.0);
    ASSERT_TRUE(player.IsPrepared());
    // The version stands for the picture shown: if it is unchanged after the updates, nothing new
    // was written to the texture.
    const uint64_t shown = texture->version;
    EXPECT_EQ(texture->width, 32);
    // A player that waited here for the decoder would hang: it is stalled for good.
    for (int i = 0; i < 5; ++i) player.Update(0.1);
    EXPECT_NEAR(player.Time(), 0.5, 1e-9);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(texture->version, shown);
    EXPECT_EQ(texture->width, 32);
    gate.Release();
    player.Stop();
}

TEST(DecodingVideoPlayerTest, ListenersCanBeRemovedAndEventsMayStopThePlayer) {
    Logger logger;
    auto catalog = std::make_shared<SyntheticVideoCatalog>();
    catalog->Add("short.mp4", {32, 16, 10.0, 0.5, 0.0});
    VideoPlayerOptions options;
    options.prepareCompletion = PrepareCompletion::NextUpdate;
    auto player = CreateSyntheticVideoPlayer(logger, catalog, options);
    int removedCalls = 0;
    int ended = 0;
    Subscription removed = player->AddPreparedListener([&] { ++removedCalls; });
    const Subscription ending = player->AddEndReachedListener([&] {
        ++ended;
        // Stops the player from inside its own Update, which must survive the state changing under
        // it.
        player->Stop();
    });
    EXPECT_TRUE(removed.Active());
    removed.Cancel();
    EXPECT_FALSE(removed.Active());
    // Cancelling a second time must do no harm.
    removed.Cancel();
    player->SetUrl("short.mp4");
    player->Play();
    // Ten steps run on past the end of the clip, so Update is also called after the listener has
    // stopped the player. The end must still be counted once, and the clock must stay at 0.
    for (int i = 0; i < 10; ++i) {
        player->Update(0.1);
    }
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
}

}  // namespace
}  // namespace platform
