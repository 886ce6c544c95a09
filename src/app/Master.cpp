/*
 * Keeps one Master across scene loads in a slot of its own, and reports it ready one frame after
 * Start.
 */
#include "app/Master.h"

namespace brondel {

void Master::Initiate() {
    Slot& slot = engine().State<Slot>();
    if (!slot.master) {
        slot.master = SelfRef<Master>();
        engine().DontDestroyOnLoad(gameObject());
    } else if (slot.master.Get() != this) {
        // Removes this component but leaves its object in place.
        engine().Destroy(*this);
    }
}

void Master::Start() { StartRoutine(BecomeReady()); }

platform::Routine Master::BecomeReady() {
    isMasterReady = false;
    co_await platform::NextFrame;
    isMasterReady = true;
    Log().SetMinimumLevel(platform::LogLevel::Debug);
}

}  // namespace brondel
