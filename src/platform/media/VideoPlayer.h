#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Subscription.h"
#include "platform/gfx/Texture.h"
#include "platform/media/PcmStream.h"

namespace platform {

// A clip shipped with the app: a file the player can open. After a prepare the player also
// hands out a clip describing what it prepared, so callers can cache it by URL.
struct VideoClip {
    std::string name;
    std::filesystem::path path;
    double length = 0.0;
    int width = 0;
    int height = 0;
    // Of a prepared clip: how many sound tracks the file holds and which one plays (-1: none).
    int audioTracks = 0;
    int audioTrack = -1;
};

enum class VideoSourceMode { Clip, Url };
enum class Looping { No, Yes };

// When a finished prepare is reported. WhenReady never blocks the main thread (real clock).
// NextUpdate makes the first Update after Prepare wait for the worker (bounded), so a run on a
// virtual clock reports prepared on the same frame every time.
enum class PrepareCompletion { WhenReady, NextUpdate };

struct VideoPlayerOptions {
    PrepareCompletion prepareCompletion = PrepareCompletion::WhenReady;
    // How long Update may wait for the decoder before it gives up on a frame for now. The
    // window sets 0: it shows the last frame and drops late ones rather than freeze.
    double maxDecoderWaitSeconds = 2.0;
};

// A listener of a player event; it runs only from Update, on the main thread.
using VideoEventCallback = std::function<void()>;

// Plays one video source into a texture and exposes its sound as a PcmStream.
//
// The playback clock is advanced only by the dt given to Update, never by the wall clock.
// When the frame due at the new time is not decoded yet, Update waits for the decoder (at most
// VideoPlayerOptions::maxDecoderWaitSeconds) instead of skipping, so a run on a virtual clock
// shows the same frame at the same time every time.
//
// A backend must implement every pure virtual below. Events (prepared, end reached) are
// delivered only from Update; a missing or unreadable source never becomes prepared and logs
// why; nothing throws.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;

    // Source. Changing the effective file drops the prepared state and stops playback;
    // setting an equivalent source (same file) keeps it. "" and nullptr clear the source.
    virtual void SetSourceMode(VideoSourceMode mode) = 0;
    virtual VideoSourceMode SourceMode() const = 0;
    virtual void SetClip(std::shared_ptr<const VideoClip> clip) = 0;
    virtual std::shared_ptr<const VideoClip> Clip() const = 0;
    // A local path or file:// URL. http(s) is refused with a log line for now.
    virtual void SetUrl(std::string url) = 0;
    virtual const std::string& Url() const = 0;

    // Starts opening the source on a worker. A prepared event follows on each completion,
    // also when the player was already prepared.
    virtual void Prepare() = 0;
    virtual bool IsPrepared() const = 0;
    // What the last prepare opened (path, length and size), or nullptr before that.
    virtual std::shared_ptr<const VideoClip> PreparedClip() const = 0;

    // Play on an unprepared player prepares first and starts once prepared; IsPlaying is true
    // from the call on. Play after the end starts over from the beginning.
    virtual void Play() = 0;
    // Keeps the position and the prepared state.
    virtual void Pause() = 0;
    // Rewinds to 0 and drops the prepared state: the next Play prepares again.
    virtual void Stop() = 0;
    // Moves the position one frame on and shows that frame; ignored when not prepared.
    virtual void StepForward() = 0;
    virtual bool IsPlaying() const = 0;

    virtual double Time() const = 0;
    // Seeks; clamped to [0, Length]. Before prepare it sets where playback will start.
    virtual void SetTime(double seconds) = 0;
    // Seconds as a double (0 before prepare).
    virtual double Length() const = 0;
    virtual double FrameRate() const = 0;

    virtual void SetLooping(Looping looping) = 0;
    virtual bool IsLooping() const = 0;

    // Frames land in this texture (RGBA8, resized to the video's size, version bumped).
    // It may be swapped at any time; nullptr discards pictures.
    virtual void SetTargetTexture(std::shared_ptr<Texture> texture) = 0;
    virtual std::shared_ptr<Texture> TargetTexture() const = 0;

    // Which of the file's sound tracks plays (counted from 0 in file order), e.g. the one of
    // the user's language; a file with fewer plays its first and logs it. A change counts as
    // another source: it drops the prepared state.
    virtual void SetAudioTrack(int track) = 0;
    virtual int AudioTrack() const = 0;

    virtual void SetMute(bool mute) = 0;
    virtual bool Mute() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // The sound of what is playing, mixer format, with mute and volume applied; silent while
    // paused or stopped. The mixer may keep it beyond the player's life.
    virtual std::shared_ptr<PcmStream> AudioStream() const = 0;

    // Called by the engine on the main thread once per frame.
    virtual void Update(double dt) = 0;

    // The listener stays while the returned Subscription lives.
    virtual Subscription AddPreparedListener(VideoEventCallback callback) = 0;
    virtual Subscription AddEndReachedListener(VideoEventCallback callback) = 0;
};

// Makes a texture fully transparent black (0, 0, 0, 0), so the next video starts from nothing.
void ClearTexture(Texture& texture);

}  // namespace platform
