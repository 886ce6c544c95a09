#pragma once

#include <optional>

#include "platform/core/Engine.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/SystemOverlay.h"
#include "platform/services/SystemNotifier.h"
#include "platform/time/Calendar.h"

namespace brondel {

// The phone system's overlays of the desktop app (platform::SystemOverlay), kept up to
// date at the end of every frame of the engine, in the window and headless alike. The
// window also hands them its clicks and shakes on vibrations; headless pictures show the
// overlays but never shake.
class DeviceOverlay {
public:
    DeviceOverlay(platform::Engine& engine, platform::DesktopDeviceBridge& device);
    ~DeviceOverlay();
    DeviceOverlay(const DeviceOverlay&) = delete;
    DeviceOverlay& operator=(const DeviceOverlay&) = delete;

    platform::SystemOverlay& system() { return m_system; }
    // The ads drawn under the system's overlays (none: no ads on screen).
    void SetAds(platform::AdOverlay* ads) { m_ads = ads; }
    platform::AdOverlay* ads() const { return m_ads; }
    // The desktop's own notification service: what falls due is posted there as well, and
    // a click on one opens the app as `--open-notification` does (none: the window only).
    void SetSystemNotifier(platform::SystemNotifier* notifier) { m_notifier = notifier; }
    platform::DrawList Build() const;

    // The prompt takes the window's clicks and keys while it is open; then the ads on
    // screen take the clicks that land on them, and a full-screen ad every key.
    void Connect(platform::Window& window);
    // Once a frame in the window: a shake for each new vibration.
    void Shake(platform::Window& window);

private:
    // Notifications that fall due while the app runs drop in as banners.
    void DeliverNotifications();
    void OpenClickedNotifications();

    platform::Engine& m_engine;
    platform::SystemOverlay m_system;
    platform::AdOverlay* m_ads = nullptr;
    platform::SystemNotifier* m_notifier = nullptr;
    platform::Subscription m_hook;
    std::optional<platform::DateTime> m_lastDelivery;
};

}  // namespace brondel
