#pragma once

#include <vector>

#include "platform/core/Log.h"
#include "platform/media/CameraSystem.h"

namespace platform {

struct SyntheticCameraDevice {
    CameraDevice device;
    int rotationAngle = 0;
    bool verticallyMirrored = false;
};

// Cameras that film a moving picture of their own (see the .cpp).
class SyntheticCameraSystem final : public CameraSystem {
public:
    // A front camera named "Synthetic Front Camera", then a back one, "Synthetic Back Camera".
    static std::vector<SyntheticCameraDevice> DefaultDevices();

    explicit SyntheticCameraSystem(Logger& logger, std::vector<SyntheticCameraDevice> devices = DefaultDevices());

    std::vector<CameraDevice> Devices() const override;
    std::unique_ptr<CameraFeed> Open(const std::string& deviceName, int width, int height, double framesPerSecond) override;

private:
    Logger& m_logger;
    std::vector<SyntheticCameraDevice> m_devices;
};

}  // namespace platform
