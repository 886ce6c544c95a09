// A camera fed by a video file, decoded with FFmpeg and played in a loop without sound. The
// host picks it when asked to (a recorded face for demos and automation runs), in place of a
// webcam; the requested size and rate are ignored, the file's own are used.
#include "platform/media/ffmpeg/FileCameraSystem.h"

#include "platform/media/ffmpeg/FfmpegVideoDecoder.h"

namespace platform {

namespace {

class FileCameraFeed final : public CameraFeed {
public:
    FileCameraFeed(std::string name, std::unique_ptr<VideoPlayer> player)
        : m_name(std::move(name)),
          m_player(std::move(player)),
          m_texture(std::make_shared<platform::Texture>(kCameraPlaceholderSize, kCameraPlaceholderSize)) {
        m_player->SetTargetTexture(m_texture);
        m_player->SetLooping(Looping::Yes);
        m_player->SetMute(true);
    }

    const std::string& DeviceName() const override { return m_name; }
    void Play() override { m_player->Play(); }
    void Stop() override { m_player->Pause(); }
    bool IsPlaying() const override { return m_player->IsPlaying(); }
    int Width() const override { return m_texture->width; }
    int Height() const override { return m_texture->height; }
    int RotationAngle() const override { return 0; }
    bool VerticallyMirrored() const override { return false; }
    std::shared_ptr<platform::Texture> Texture() const override { return m_texture; }
    void Update(double dt) override { m_player->Update(dt); }

private:
    std::string m_name;
    std::unique_ptr<VideoPlayer> m_player;
    std::shared_ptr<platform::Texture> m_texture;
};

}  // namespace

FileCameraSystem::FileCameraSystem(Logger& logger, std::filesystem::path file, CameraDevice device, VideoPlayerOptions options)
    : m_logger(logger), m_file(std::move(file)), m_device(std::move(device)), m_options(options) {}

std::unique_ptr<CameraFeed> FileCameraSystem::Open(const std::string& deviceName, int, int, double) {
    if (!deviceName.empty() && deviceName != m_device.name) {
        m_logger.Warning("Camera: no device named '{}', opening '{}'", deviceName, m_device.name);
    }
    auto player = CreateFfmpegVideoPlayer(m_logger, m_options);
    player->SetSourceMode(VideoSourceMode::Url);
    player->SetUrl(m_file.string());
    return std::make_unique<FileCameraFeed>(m_device.name, std::move(player));
}

}  // namespace platform
