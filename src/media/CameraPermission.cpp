/*
 * Asks the device bridge afresh on each call and counts an engine without a bridge as not
 * permitted.
 */
#include "media/CameraPermission.h"

#include "platform/core/Engine.h"
#include "platform/device/DeviceBridge.h"

namespace brondel {

bool HasCameraPermission(platform::Engine& engine) {
    const platform::DeviceBridge* device = engine.services().device;
    return device && device->HasUserAuthorizedPermission(platform::kCameraPermission);
}

}  // namespace brondel
