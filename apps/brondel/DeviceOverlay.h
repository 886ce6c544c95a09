#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/device/DeviceBridge.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/render/DrawList.h"

namespace brondel {

// What the phone's system would draw over the app: toasts now; the permission prompt
// (Allow / Don't allow), the torch indicator and the intent note get a Show... call and
// a block in Build as the device bridge grows them. Times are the engine's unscaled time.
class DeviceOverlay {
public:
    static constexpr double kToastSeconds = 2.0;

    void ShowToast(std::string_view text, double now);
    // Items in screen pixels for a screen of `width` x `height`, drawn after the UI.
    platform::DrawList Build(double now, float width, float height);
    // The toast on screen at `now`, if any.
    const std::string* CurrentToast(double now);

private:
    struct Toast {
        std::string text;
        double shownAt = -1;  // set when it reaches the screen
    };
    std::deque<Toast> m_toasts;
};

// The desktop bridge with its calls also drawn by the overlay. Every call the bridge
// gains is forwarded here and, where a phone shows something, drawn by DeviceOverlay.
class HostDeviceBridge final : public platform::DeviceBridge {
public:
    HostDeviceBridge(platform::Logger& log, platform::DesktopDeviceOptions options, DeviceOverlay& overlay, const double& now)
        : m_desktop(log, std::move(options)), m_overlay(overlay), m_now(now) {}
    void ShowToast(std::string_view text) override {
        m_desktop.ShowToast(text);
        m_overlay.ShowToast(text, m_now);
    }
    bool HasUserAuthorizedPermission(std::string_view permission) const override {
        return m_desktop.HasUserAuthorizedPermission(permission);
    }
    void RequestUserPermission(std::string_view permission, platform::PermissionCallbacks callbacks = {}) override {
        m_desktop.RequestUserPermission(permission, std::move(callbacks));
    }
    bool UsesRuntimePermissions() const override { return m_desktop.UsesRuntimePermissions(); }
    void Vibrate(std::chrono::milliseconds duration) override { m_desktop.Vibrate(duration); }
    void CancelVibration() override { m_desktop.CancelVibration(); }
    bool StartActivity(const platform::Intent& intent) override { return m_desktop.StartActivity(intent); }
    void OpenURL(std::string_view url) override { m_desktop.OpenURL(url); }
    const platform::DeviceIdentity& identity() const override { return m_desktop.identity(); }
    void OpenKeyboard(std::string_view text) override { m_desktop.OpenKeyboard(text); }
    void HideKeyboard() override { m_desktop.HideKeyboard(); }
    bool keyboardVisible() const override { return m_desktop.keyboardVisible(); }

    // The system side, for the host to draw and answer.
    platform::DesktopDeviceBridge& desktop() { return m_desktop; }

private:
    platform::DesktopDeviceBridge m_desktop;
    DeviceOverlay& m_overlay;
    const double& m_now;
};

}  // namespace brondel
