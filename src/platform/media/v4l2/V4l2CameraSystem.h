#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/CameraSystem.h"

namespace platform {

// Real webcams through libv4l2 (see the .cpp).
class V4l2CameraSystem final : public CameraSystem {
public:
    // Looks for video* capture devices in deviceFolder; /dev on a real machine.
    explicit V4l2CameraSystem(Logger& logger, std::filesystem::path deviceFolder = "/dev");

    std::vector<CameraDevice> Devices() const override;
    std::unique_ptr<CameraFeed> Open(const std::string& deviceName, int width, int height, double framesPerSecond) override;

private:
    struct Entry {
        CameraDevice device;
        std::filesystem::path path;
    };
    std::vector<Entry> Scan() const;

    Logger& m_logger;
    std::filesystem::path m_deviceFolder;
};

}  // namespace platform
