/*
 * Declares a player that keeps two records of its source side by side: what the setters last asked
 * for, and what is in use. The getters for readiness, position and length compare the two through
 * SourceChanged() and answer as if nothing were loaded while they differ. Playback state, pending
 * events and the decode session live in the same object, and the sound leaves through a shared
 * buffer that AudioStream() hands out.
 */
#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Signal.h"
#include "platform/media/DecodeSession.h"
#include "platform/media/VideoAudioBuffer.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoPlayer.h"

namespace platform {

// The video player on top of any VideoDecoder: the worker thread that prepares and decodes a
// few frames ahead, the playback clock, the events and the sound. Backends only decode.
class DecodingVideoPlayer final : public VideoPlayer {
public:
    static constexpr size_t kFramesAhead = DecodeSession::kFramesAhead;

    // The factory may return null: MediaSystem passes one that does when the host chose no
    // backend. The logger is kept by reference and must outlive the player.
    DecodingVideoPlayer(Logger& logger, VideoDecoderFactory decoderFactory, VideoPlayerOptions options = {});
    ~DecodingVideoPlayer() override;
    DecodingVideoPlayer(const DecodingVideoPlayer&) = delete;
    DecodingVideoPlayer& operator=(const DecodingVideoPlayer&) = delete;

    void SetSourceMode(VideoSourceMode mode) override;
    VideoSourceMode SourceMode() const override { return m_sourceMode; }
    void SetClip(std::shared_ptr<const VideoClip> clip) override;
    std::shared_ptr<const VideoClip> Clip() const override { return m_clip; }
    void SetUrl(std::string url) override;
    const std::string& Url() const override { return m_url; }

    void Prepare() override;
    // Turns false as soon as the recorded source names another file, while m_prepared itself stays
    // set. Recording the first file again, before a call has acted on the change, makes it true
    // again.
    bool IsPrepared() const override { return m_prepared && !SourceChanged(); }
    // Looks at the source but not at m_prepared, so m_preparedClip has to be kept in step with
    // that flag.
    std::shared_ptr<const VideoClip> PreparedClip() const override { return SourceChanged() ? nullptr : m_preparedClip; }

    void Play() override;
    void Pause() override;
    void Stop() override;
    void StepForward() override;
    bool IsPlaying() const override { return m_playing && !SourceChanged(); }

    // With m_time at 12.5, choosing another file makes this read 0.0 at once; the stored 12.5 is
    // hidden, not cleared.
    double Time() const override { return SourceChanged() ? 0.0 : m_time; }
    void SetTime(double seconds) override;
    // Zero until prepared, so a caller that divides by the length or the frame rate has to check
    // first.
    double Length() const override { return IsPrepared() ? m_info.length : 0.0; }
    double FrameRate() const override { return IsPrepared() ? m_info.frameRate : 0.0; }

    void SetLooping(Looping looping) override { m_looping = looping; }
    bool IsLooping() const override { return m_looping == Looping::Yes; }

    void SetTargetTexture(std::shared_ptr<Texture> texture) override { m_target = std::move(texture); }
    std::shared_ptr<Texture> TargetTexture() const override { return m_target; }

    // Negative tracks are stored as 0. m_sourceTrack is left alone here and keeps the earlier
    // choice.
    void SetAudioTrack(int track) override { m_audioTrack = std::max(0, track); }
    int AudioTrack() const override { return m_audioTrack; }

    void SetMute(bool mute) override;
    bool Mute() const override { return m_mute; }
    void SetVolume(float volume) override;
    float Volume() const override { return m_volume; }
    std::shared_ptr<PcmStream> AudioStream() const override { return m_audio; }

    void Update(double dt) override;

    Subscription AddPreparedListener(VideoEventCallback callback) override { return m_preparedListeners.AddListener(std::move(callback)); }
    Subscription AddEndReachedListener(VideoEventCallback callback) override { return m_endListeners.AddListener(std::move(callback)); }

private:
    // Setters only record the source; the next call that acts on it compares the file it
    // names with the one in use, so setting mode, clip and URL one by one to the same file
    // keeps the prepared state.
    std::pair<std::filesystem::path, std::string> ResolveSource() const;
    bool SourceChanged() const;
    void ApplySource();
    void StartSession();
    void EndSession();
    void CollectPrepare();
    void Seek(double seconds);
    void ShowDueFrame();

    Logger& m_logger;
    VideoDecoderFactory m_decoderFactory;
    VideoPlayerOptions m_options;

    VideoSourceMode m_sourceMode = VideoSourceMode::Url;
    std::shared_ptr<const VideoClip> m_clip;
    std::string m_url;
    std::filesystem::path m_path;
    std::string m_refusal;
    int m_audioTrack = 0;
    // The sound track asked for when the source in use was taken.
    int m_sourceTrack = 0;

    std::unique_ptr<DecodeSession> m_session;
    bool m_prepared = false;
    bool m_preparedEventDue = false;
    bool m_endEventDue = false;
    VideoStreamInfo m_info;
    std::shared_ptr<const VideoClip> m_preparedClip;

    bool m_playing = false;
    double m_time = 0.0;
    std::optional<double> m_pendingStart;
    Looping m_looping = Looping::No;
    bool m_lateReported = false;

    std::shared_ptr<Texture> m_target;
    bool m_mute = false;
    float m_volume = 1.0f;
    // Made with the player, so AudioStream() has a stream to give before a source is set. Shared
    // ownership lets a mixer that still holds it keep reading after the player is gone.
    std::shared_ptr<VideoAudioBuffer> m_audio = std::make_shared<VideoAudioBuffer>();

    Signal<> m_preparedListeners;
    Signal<> m_endListeners;
};

}  // namespace platform
