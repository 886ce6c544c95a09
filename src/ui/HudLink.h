#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"

namespace platform {
class Engine;
}

namespace brondel {

class UIBase;

// What the call-app screens and buttons need from their hub: the screen opened last
// (`HUD.old`), the way home and the no-internet panel. Kept per engine, so it is fresh for
// every engine and reads empty once the recorded screen is gone with its scene. The hub
// sets the actions when it wakes.
struct HudLink {
    platform::Ref<UIBase> old;
    std::function<void()> openHome;
    std::function<void()> showInternet;
    // Counts screen openings, so a fade-in that ends late can tell which screens were
    // opened after it.
    uint64_t openings = 0;

    static HudLink& Of(platform::Engine& engine);
    // Logs and does nothing while no hub has said how to go home.
    void OpenHome(platform::Engine& engine);
    // Does nothing in a scene without a hub.
    void ShowInternet() const;
};

}  // namespace brondel
