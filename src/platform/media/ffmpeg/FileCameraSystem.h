#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/media/CameraSystem.h"
#include "platform/media/VideoPlayer.h"

namespace platform {

// One camera that films a video file, looping, at the file's own size.
class FileCameraSystem final : public CameraSystem {
public:
    FileCameraSystem(Logger& logger, std::filesystem::path file, CameraDevice device = {"File Camera", true},
                     VideoPlayerOptions options = {});

    std::vector<CameraDevice> Devices() const override { return {m_device}; }
    std::unique_ptr<CameraFeed> Open(const std::string& deviceName, int width, int height, double framesPerSecond) override;

private:
    Logger& m_logger;
    std::filesystem::path m_file;
    CameraDevice m_device;
    VideoPlayerOptions m_options;
};

}  // namespace platform
