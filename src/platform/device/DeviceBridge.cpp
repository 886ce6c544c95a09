/*
 * Shows a toast by writing its text to the log.
 */
#include "platform/device/DeviceBridge.h"

#include "platform/core/Log.h"

namespace platform {

void DesktopDeviceBridge::ShowToast(std::string_view text) { m_log.Info("[toast] {}", text); }

}  // namespace platform
