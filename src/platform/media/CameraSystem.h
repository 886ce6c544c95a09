#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Texture.h"

namespace platform {

struct CameraDevice {
    std::string name;
    bool frontFacing = false;
};

// The size a feed reports until its first frame has arrived; callers wait for anything else.
inline constexpr int kCameraPlaceholderSize = 16;

// A running picture from one camera device, shown through its texture.
//
// A backend must implement every pure virtual below: Width/Height are the texture's size,
// 16 x 16 until the first frame; frames reach the texture only from Update (main thread),
// whatever thread captures them; a device that fails or is busy leaves the feed at 16 x 16
// with a log line, never a crash.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;

    virtual const std::string& DeviceName() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Clockwise degrees the picture must be turned to stand upright: 0, 90, 180 or 270.
    virtual int RotationAngle() const = 0;
    virtual bool VerticallyMirrored() const = 0;
    virtual std::shared_ptr<platform::Texture> Texture() const = 0;
    virtual void Update(double dt) = 0;
};

// The cameras of the machine.
//
// A backend must implement Devices (stable order between calls) and Open. Open with an empty
// name takes the first device; an unknown name logs and takes the first device too. Opening a
// device that already has a feed must work or fail quietly, never crash.
class CameraSystem {
public:
    virtual ~CameraSystem() = default;
    virtual std::vector<CameraDevice> Devices() const = 0;
    virtual std::unique_ptr<CameraFeed> Open(const std::string& deviceName, int width, int height, double framesPerSecond) = 0;
};

}  // namespace platform
