#pragma once

namespace platform {
class Engine;
}

namespace brondel {

// Opens the system's Wi-Fi settings ("android.settings.WIFI_SETTINGS"); a device that
// cannot is logged and ignored.
void OpenWifiSettings(platform::Engine& engine);

}  // namespace brondel
