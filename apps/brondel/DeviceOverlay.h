#pragma once

#include "platform/core/Engine.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/render/Renderer.h"
#include "platform/render/SystemOverlay.h"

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
    platform::DrawList Build() const { return m_system.Build(); }

    // The prompt takes the window's clicks and keys while it is open.
    void Connect(platform::Window& window);
    // Once a frame in the window: a shake for each new vibration.
    void Shake(platform::Window& window);

private:
    platform::Engine& m_engine;
    platform::SystemOverlay m_system;
    platform::Subscription m_hook;
};

}  // namespace brondel
