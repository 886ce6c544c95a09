#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/audio/AudioStreamInput.h"

namespace platform {

class VideoPlayerComponent;

// A player event; keep the Subscription in the listener (a screen's member), so a
// screen that dies before the player is never called.
using VideoPlayerEvent = Signal<VideoPlayerComponent&>;

// Where a clip's sound goes: nowhere, or straight into the engine's mixer.
enum class VideoAudioOutputMode { None, Direct };

// The scene component of a video player: a player of the engine's video backend that the
// engine advances every frame, drawing into `targetTexture` (shown by a RawImage) and
// playing its sound through the mixer. Playback stops when the object is disabled.
class VideoPlayerComponent : public Component {
    DECLARE_COMPONENT("Media.VideoPlayer")
public:
    ~VideoPlayerComponent() override;

    // Off by default: callers prepare and play when they are ready.
    bool playOnAwake = false;
    VideoPlayerEvent prepareCompleted;
    VideoPlayerEvent loopPointReached;

    VideoSourceMode source() const;
    void SetSource(VideoSourceMode mode);
    std::shared_ptr<const VideoClip> clip() const;
    void SetClip(std::shared_ptr<const VideoClip> clip);
    const std::string& url() const;
    void SetUrl(std::string url);
    // What the last prepare opened; the clip to cache for its URL.
    std::shared_ptr<const VideoClip> preparedClip() const;

    void Prepare();
    bool isPrepared() const;
    void Play();
    void Pause();
    void Stop();
    void StepForward();
    bool isPlaying() const;

    double time() const;
    void SetTime(double seconds);
    double length() const;
    double frameRate() const;
    bool isLooping() const;
    void SetLooping(bool looping);

    std::shared_ptr<Texture> targetTexture() const;
    void SetTargetTexture(std::shared_ptr<Texture> texture);

    VideoAudioOutputMode audioOutputMode() const { return m_audioOutputMode; }
    void SetAudioOutputMode(VideoAudioOutputMode mode);
    // Which of the file's sound tracks plays (one per language, say); see VideoPlayer.
    int audioTrack() const;
    void SetAudioTrack(int track);
    // One sound track plays at a time, the chosen one; it is "track 0" here, other numbers
    // are ignored.
    bool GetDirectAudioMute(uint16_t track) const;
    void SetDirectAudioMute(uint16_t track, bool mute);
    float GetDirectAudioVolume(uint16_t track) const;
    void SetDirectAudioVolume(uint16_t track, float volume);
    // The clip's sound, for routing it through an audio source of one's own (mode None).
    std::shared_ptr<PcmStream> audioStream() const;

    // Whether the sound is plugged into a mixer right now.
    bool audioRouted() const { return m_audioInput != nullptr; }

    VideoPlayer& player();
    const VideoPlayer& player() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VideoPlayer& EnsurePlayer() const;
    void FrameUpdate(const FrameTime& time);
    void RouteAudio();
    void Unregister();

    mutable std::unique_ptr<VideoPlayer> m_player;
    mutable MediaSystem* m_media = nullptr;
    mutable Subscription m_prepared;
    mutable Subscription m_ended;
    mutable Subscription m_frameUpdate;
    VideoAudioOutputMode m_audioOutputMode = VideoAudioOutputMode::Direct;
    std::unique_ptr<AudioStreamInput> m_audioInput;
    bool m_silenceReported = false;
};

}  // namespace platform
