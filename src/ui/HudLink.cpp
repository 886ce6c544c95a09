#include "ui/HudLink.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel {

HudLink& HudLink::Of(platform::Engine& engine) { return engine.State<HudLink>(); }

void HudLink::OpenHome(platform::Engine& engine) {
    if (!openHome) {
        engine.Log().Warning("No screen hub to open the home screen");
        return;
    }
    // A copy, so a hub that replaces its action while running does not destroy it mid-call.
    std::function<void()> action = openHome;
    action();
}

void HudLink::ShowInternet() const {
    if (!showInternet) return;
    std::function<void()> action = showInternet;
    action();
}

}  // namespace brondel
