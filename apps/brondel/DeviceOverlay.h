#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/device/DeviceBridge.h"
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
    HostDeviceBridge(platform::Logger& log, DeviceOverlay& overlay, const double& now)
        : m_desktop(log), m_overlay(overlay), m_now(now) {}
    void ShowToast(std::string_view text) override {
        m_desktop.ShowToast(text);
        m_overlay.ShowToast(text, m_now);
    }

private:
    platform::DesktopDeviceBridge m_desktop;
    DeviceOverlay& m_overlay;
    const double& m_now;
};

}  // namespace brondel
