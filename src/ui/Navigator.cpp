/*
 * Finds the navigator that moves screens for an engine, through a slot in the engine's state that
 * holds the attached hub. Without a hub, callers get an object that stays put and only logs a
 * warning when asked to go home, so they need no null check.
 */
#include "ui/Navigator.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel {

namespace {

class Nowhere final : public Navigator {
public:
    explicit Nowhere(platform::Engine& engine) : m_engine(engine) {}
    void OpenHome() override { m_engine.Log().Warning("No screen hub to open the home screen"); }

private:
    platform::Engine& m_engine;
};

struct NavigatorSlot {
    Navigator* hub = nullptr;
    std::unique_ptr<Nowhere> nowhere;
};

}  // namespace

Navigator& Navigator::Of(platform::Engine& engine) {
    NavigatorSlot& slot = engine.State<NavigatorSlot>();
    if (slot.hub) return *slot.hub;
    if (!slot.nowhere) slot.nowhere = std::make_unique<Nowhere>(engine);
    return *slot.nowhere;
}

bool Navigator::HasHub(platform::Engine& engine) { return engine.State<NavigatorSlot>().hub != nullptr; }

void Navigator::OpenHome() {}

void Navigator::Attach(platform::Engine& engine, Navigator* hub) { engine.State<NavigatorSlot>().hub = hub; }

void Navigator::Detach(platform::Engine& engine, const Navigator* hub) {
    NavigatorSlot& slot = engine.State<NavigatorSlot>();
    // A hub that goes after another has attached must not clear the newer one's entry.
    if (slot.hub == hub) slot.hub = nullptr;
}

ScreenTrail& ScreenTrail::Of(platform::Engine& engine) { return engine.State<ScreenTrail>(); }

}  // namespace brondel
