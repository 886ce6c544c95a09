#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/media/CameraSystem.h"
#include "platform/media/ClipProbe.h"
#include "platform/media/Recorder.h"
#include "platform/media/VideoPlayer.h"

namespace platform {

class AudioMixer;
class Engine;
class Logger;
struct FrameTime;

using VideoPlayerFactory = std::function<std::unique_ptr<VideoPlayer>(Logger&)>;

enum class CameraAuthorization { NotDetermined, Granted, Denied };
// How a request for camera authorisation is answered: at once (a desktop, where the OS
// guards the device itself), or only when the host or a test calls AnswerCameraAuthorization.
enum class CameraPrompt { GrantAtOnce, WaitForAnswer };

// The media of one engine: the video and camera backends the host chose, the mixer that
// plays video sound, and the players and camera feeds that advance once per frame, after
// the components' updates (so their events reach the app on the main thread, before the
// routines resume).
//
// A host configures it right after making the engine; without a video backend players never
// prepare, without a camera system there are no cameras, without a mixer video is silent.
class MediaSystem {
public:
    // The engine's media, made and hooked into the frame on first use.
    static MediaSystem& Of(Engine& engine);

    MediaSystem() = default;
    ~MediaSystem();
    MediaSystem(const MediaSystem&) = delete;
    MediaSystem& operator=(const MediaSystem&) = delete;

    void SetVideoPlayerFactory(VideoPlayerFactory factory) { m_videoPlayers = std::move(factory); }
    void SetCameraSystem(std::unique_ptr<CameraSystem> cameras) { m_cameras = std::move(cameras); }
    // Not owned; nullptr leaves every video silent.
    void SetAudioMixer(AudioMixer* mixer) { m_mixer = mixer; }
    AudioMixer* Mixer() const { return m_mixer; }

    std::unique_ptr<VideoPlayer> CreateVideoPlayer();

    // How recordings are encoded; without a recorder backend nothing can be recorded.
    void SetRecorderFactory(RecorderFactory factory) { m_recorders = std::move(factory); }
    // Empty (logged) when no recorder backend was chosen.
    std::unique_ptr<Recorder> CreateRecorder();
    // How clips made from still pictures are encoded: every picture is kept and Finish
    // returns with the file complete. Without one, the recorder backend serves.
    void SetClipWriterFactory(RecorderFactory factory) { m_clipWriters = std::move(factory); }
    std::unique_ptr<Recorder> CreateClipWriter();

    // How files are checked before they count as clips (downloads, caches). Without a probe
    // nothing is playable.
    void SetClipProbe(ClipProbe probe) { m_probe = std::move(probe); }
    ClipProbe Probe() const;
    CameraSystem& Cameras();

    void SetCameraPrompt(CameraPrompt prompt) { m_prompt = prompt; }
    void RequestCameraAuthorization();
    void AnswerCameraAuthorization(bool granted);
    CameraAuthorization cameraAuthorization() const { return m_authorization; }
    int cameraAuthorizationRequests() const { return m_authorizationRequests; }

    using FrameUpdate = std::function<void(const FrameTime&)>;
    // Runs every frame while the returned Subscription lives. Updates added during a frame
    // start on the next one.
    Subscription AddFrameUpdate(FrameUpdate update);

private:
    void RemoveFrameUpdate(uint64_t token);
    void Attach(Engine& engine);
    void RunFrame(const FrameTime& time);

    struct Entry {
        uint64_t token;
        std::shared_ptr<FrameUpdate> update;
    };

    Engine* m_engine = nullptr;
    Subscription m_hook;
    VideoPlayerFactory m_videoPlayers;
    RecorderFactory m_recorders;
    RecorderFactory m_clipWriters;
    ClipProbe m_probe;
    std::unique_ptr<CameraSystem> m_cameras;
    AudioMixer* m_mixer = nullptr;
    CameraPrompt m_prompt = CameraPrompt::GrantAtOnce;
    CameraAuthorization m_authorization = CameraAuthorization::NotDetermined;
    int m_authorizationRequests = 0;
    bool m_missingBackendReported = false;
    std::vector<Entry> m_updates;
    uint64_t m_nextToken = 1;
    // Expires with the system; subscriptions to its updates check it.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

}  // namespace platform
