/*
 * Connects an engine to the media backends its host picked and puts substitutes in for some that
 * were not. Of() is the way in: it fetches the engine's MediaSystem and attaches it on first use,
 * and the factory methods rely on the engine pointer set there. From then on an engine hook calls
 * RunFrame, which runs the updates registered through AddFrameUpdate in the order they were added.
 */
#include "platform/media/MediaSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/DecodingVideoPlayer.h"

namespace platform {

namespace {

// What a machine without cameras offers: no devices, and a feed that never gets a frame.
class NoCameraFeed final : public CameraFeed {
public:
    explicit NoCameraFeed(std::string name) : m_name(std::move(name)) {}
    const std::string& DeviceName() const override { return m_name; }
    void Play() override { m_playing = true; }
    void Stop() override { m_playing = false; }
    bool IsPlaying() const override { return m_playing; }
    int Width() const override { return kCameraPlaceholderSize; }
    int Height() const override { return kCameraPlaceholderSize; }
    int RotationAngle() const override { return 0; }
    bool VerticallyMirrored() const override { return false; }
    std::shared_ptr<platform::Texture> Texture() const override { return m_texture; }
    void Update(double) override {}

private:
    std::string m_name;
    bool m_playing = false;
    std::shared_ptr<platform::Texture> m_texture = std::make_shared<platform::Texture>(kCameraPlaceholderSize, kCameraPlaceholderSize);
};

class NoCameraSystem final : public CameraSystem {
public:
    explicit NoCameraSystem(Logger& logger) : m_logger(logger) {}
    std::vector<CameraDevice> Devices() const override { return {}; }
    std::unique_ptr<CameraFeed> Open(const std::string& deviceName, int, int, double) override {
        m_logger.Error("Camera: no camera system was chosen; '{}' stays empty", deviceName);
        return std::make_unique<NoCameraFeed>(deviceName);
    }

private:
    Logger& m_logger;
};

}  // namespace

MediaSystem& MediaSystem::Of(Engine& engine) {
    MediaSystem& media = engine.State<MediaSystem>();
    // A set m_engine marks the system as attached, so the hook is added once however often Of() is
    // called.
    if (!media.m_engine) media.Attach(engine);
    return media;
}

MediaSystem::~MediaSystem() = default;

void MediaSystem::Attach(Engine& engine) {
    m_engine = &engine;
    m_hook = engine.AddHook(FramePhase::AfterUpdate, HookOrder::Media, [this] { RunFrame(m_engine->Time()); });
}

ClipProbe MediaSystem::Probe() const {
    if (m_probe) return m_probe;
    return [](const std::filesystem::path&) { return ClipCheck{false, "no video backend can check it", 0.0}; };
}

std::unique_ptr<VideoPlayer> MediaSystem::CreateVideoPlayer() {
    if (m_videoPlayers) return m_videoPlayers(m_engine->Log());
    // The exchange returns the old flag, so the first call logs and later ones stay quiet. The
    // player made below gets a factory that yields no decoder, so callers still receive an object,
    // not null.
    if (!std::exchange(m_missingBackendReported, true)) {
        m_engine->Log().Error("Video: no video backend was chosen; no clip will play");
    }
    return std::make_unique<DecodingVideoPlayer>(m_engine->Log(), [] { return std::unique_ptr<VideoDecoder>(); });
}

std::unique_ptr<Recorder> MediaSystem::CreateRecorder() {
    if (m_recorders) return m_recorders(m_engine->Log());
    m_engine->Log().Error("Recorder: no recorder backend was chosen; nothing can be recorded");
    // Unlike CreateVideoPlayer, there is no substitute here; callers must check for null.
    return nullptr;
}

std::unique_ptr<Recorder> MediaSystem::CreateClipWriter() {
    if (m_clipWriters) return m_clipWriters(m_engine->Log());
    return CreateRecorder();
}

CameraSystem& MediaSystem::Cameras() {
    // Made on first use and then kept. A later SetCameraSystem destroys it, so do not hold the
    // returned reference across that call.
    if (!m_cameras) m_cameras = std::make_unique<NoCameraSystem>(m_engine->Log());
    return *m_cameras;
}

void MediaSystem::RequestCameraAuthorization() {
    ++m_authorizationRequests;
    // A request does not overturn an answer: once Denied, further requests only raise the counter.
    if (m_authorization == CameraAuthorization::NotDetermined && m_prompt == CameraPrompt::GrantAtOnce) {
        m_authorization = CameraAuthorization::Granted;
    }
}

void MediaSystem::AnswerCameraAuthorization(bool granted) {
    m_authorization = granted ? CameraAuthorization::Granted : CameraAuthorization::Denied;
}

Subscription MediaSystem::AddFrameUpdate(FrameUpdate update) {
    const uint64_t token = m_nextToken++;
    // Subscriptions find their entry by token because positions shift when RunFrame erases. The
    // shared pointer lets RunFrame hold on to a function whose entry is cleared while it runs.
    m_updates.push_back({token, std::make_shared<FrameUpdate>(std::move(update))});
    return Subscription(m_lifetime, [this, token] { RemoveFrameUpdate(token); });
}

void MediaSystem::RemoveFrameUpdate(uint64_t token) {
    // Cleared, not erased: RunFrame may be walking the list right now.
    for (Entry& entry : m_updates)
        if (entry.token == token) entry.update.reset();
}

void MediaSystem::RunFrame(const FrameTime& time) {
    // Fixed before the walk: with three entries, one added by the second lands at index 3 and
    // first runs next frame. Indices are used, not iterators, because adding may reallocate the
    // vector.
    const size_t count = m_updates.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: the update may remove itself or add others while it runs.
        std::shared_ptr<FrameUpdate> update = m_updates[i].update;
        if (update) (*update)(time);
    }
    std::erase_if(m_updates, [](const Entry& entry) { return !entry.update; });
}

}  // namespace platform
