/*
 * Keeps the simulated phone's overlays in step with the engine and joins them with the ads into
 * one draw list. A hook at the end of the frame passes on the torch, delivers due notifications,
 * handles desktop clicks and then updates the overlay. In the window, pointer and key events go to
 * the system overlay first and to the ads after it. The ads and the desktop notifier are borrowed
 * pointers, and either may be null.
 */
#include "DeviceOverlay.h"

#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/media/TorchService.h"
#include "platform/services/LocalNotifications.h"
#include "platform/time/Calendar.h"

namespace brondel {

namespace {
platform::Vector2 ScreenSize(platform::Engine& engine) {
    const platform::Screen& screen = *engine.services().screen;
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}
}  // namespace

DeviceOverlay::DeviceOverlay(platform::Engine& engine, platform::DesktopDeviceBridge& device)
    : m_engine(engine), m_system(device, ScreenSize(engine)) {
    // At the end of the frame, so what the app asked for this frame is in the next picture.
    m_hook = engine.AddHook(platform::FramePhase::EndOfFrame, platform::HookOrder::Host, [this] {
        // The update comes last, so it already sees the torch and the banners set in this frame.
        m_system.SetTorch(platform::TorchService::Of(m_engine).torch);
        DeliverNotifications();
        OpenClickedNotifications();
        m_system.Update(m_engine.Time().unscaledTime);
    });
}

// The hook is declared after the system overlay it uses, so it is destroyed before it.
DeviceOverlay::~DeviceOverlay() = default;

void DeviceOverlay::DeliverNotifications() {
    platform::NotificationCenter* center = platform::LocalNotifications::Of(m_engine).backend();
    const platform::Calendar* calendar = m_engine.services().calendar;
    if (!center || !calendar) return;
    // The centre is asked once per second of the calendar, not every frame.
    const platform::DateTime now = calendar->Now();
    // The first frame finds no earlier delivery and always asks. The test is for equality and not
    // for a later time, so a calendar set back is asked again too.
    if (m_lastDelivery && *m_lastDelivery == now) return;
    m_lastDelivery = now;
    for (const platform::LocalNotification& due : center->DeliverDue(now)) {
        m_engine.Log().Info("Notification {} delivered: {}: {}", due.id, due.title, due.body);
        m_system.ShowNotification(due.title, due.body, due.smallIcon);
        // The desktop post comes on top of the banner, and its outcome changes nothing here.
        if (m_notifier) m_notifier->Post(due);
    }
}

void DeviceOverlay::OpenClickedNotifications() {
    if (!m_notifier) return;
    platform::LocalNotifications& notifications = platform::LocalNotifications::Of(m_engine);
    for (int id : m_notifier->TakeClicked()) {
        // As a tap on a phone's notification: the app comes up and the shown ones are cleared.
        m_engine.Log().Info("Opened from notification {} (clicked on the desktop)", id);
        notifications.CancelAllDisplayed();
    }
}

platform::DrawList DeviceOverlay::Build() const {
    // The ads go into the list first and the system's items after them, so a prompt or banner is
    // drawn over an ad. Two ad items and three system items give five, with the system's last.
    platform::DrawList list = m_ads ? m_ads->Build() : platform::DrawList{};
    platform::DrawList system = m_system.Build();
    list.items.insert(list.items.end(), std::make_move_iterator(system.items.begin()), std::make_move_iterator(system.items.end()));
    return list;
}

void DeviceOverlay::Connect(platform::Window& window) {
    // Events are offered in the reverse of the drawing order: what the system overlay takes never
    // reaches the ads. The filters read the ads pointer at each event, so ads may be set after
    // this call. They also capture this object, which must live as long as the window can call
    // them.
    window.SetPointerFilter([this](platform::TouchPhase phase, platform::Vector2 point) {
        if (m_system.HandlePointer(phase, point)) return true;
        return m_ads && m_ads->HandlePointer(phase, point);
    });
    window.SetKeyFilter([this](platform::KeyCode key, bool down) {
        if (m_system.HandleKey(key, down)) return true;
        return m_ads && m_ads->HandleKey(key, down);
    });
}

void DeviceOverlay::Shake(platform::Window& window) {
    // Zero seconds means there is nothing to shake for, and the window is left alone.
    if (const double seconds = m_system.TakeShakeSeconds(); seconds > 0) window.Shake(seconds);
}

}  // namespace brondel
