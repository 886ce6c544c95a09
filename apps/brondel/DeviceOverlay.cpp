#include "DeviceOverlay.h"

#include <iterator>

#include "platform/core/Screen.h"
#include "platform/media/TorchService.h"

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
        m_system.SetTorch(platform::TorchService::Of(m_engine).torch);
        m_system.Update(m_engine.Time().unscaledTime);
    });
}

DeviceOverlay::~DeviceOverlay() = default;

platform::DrawList DeviceOverlay::Build() const {
    platform::DrawList list = m_ads ? m_ads->Build() : platform::DrawList{};
    platform::DrawList system = m_system.Build();
    list.items.insert(list.items.end(), std::make_move_iterator(system.items.begin()), std::make_move_iterator(system.items.end()));
    return list;
}

void DeviceOverlay::Connect(platform::Window& window) {
    window.SetPointerFilter([this](platform::TouchPhase phase, platform::Vector2 point) {
        if (m_system.HandlePointer(phase, point)) return true;
        return m_ads && m_ads->HandlePointer(phase, point);
    });
    window.SetKeyFilter([this](platform::KeyCode key, bool down) { return m_system.HandleKey(key, down); });
}

void DeviceOverlay::Shake(platform::Window& window) {
    if (const double seconds = m_system.TakeShakeSeconds(); seconds > 0) window.Shake(seconds);
}

}  // namespace brondel
