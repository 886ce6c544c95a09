/*
 * Sends an intent holding just the settings action through the device bridge; a missing bridge or
 * a refused intent ends in an error line, and the caller gets no result.
 */
#include "home/WifiSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"

namespace brondel {

void OpenWifiSettings(platform::Engine& engine) {
    platform::DeviceBridge* device = engine.services().device;
    if (!device) {
        engine.Log().Error("No device to open the Wi-Fi settings on");
        return;
    }
    if (!device->StartActivity({.action = "android.settings.WIFI_SETTINGS", .data = {}}))
        engine.Log().Error("The Wi-Fi settings could not be opened: no activity takes the intent");
}

}  // namespace brondel
