#pragma once

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/device/DeviceBridge.h"

namespace brondel {

// The phone's vibrator as the call screens use it: one pulse of a second at the device's
// default strength, and a stop for any running pulse.
struct Vibration {
    static constexpr std::chrono::milliseconds kPulse{1000};

    static void Vibrate(platform::Engine& engine) {
        if (platform::DeviceBridge* device = engine.services().device) device->Vibrate(kPulse);
    }
    static void Cancel(platform::Engine& engine) {
        if (platform::DeviceBridge* device = engine.services().device) device->CancelVibration();
    }
};

}  // namespace brondel
