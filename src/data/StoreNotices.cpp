/*
 * Turns failures reported by the settings store into short localized messages on the device. The
 * listener holds the set of kinds already reported, so the limit of one message per kind lasts as
 * long as the listener.
 */
#include "data/StoreNotices.h"

#include <set>

#include "platform/core/Engine.h"
#include "platform/device/DeviceBridge.h"
#include "platform/services/Localization.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {
using Problem = platform::SettingsStore::Problem;

// The returned text is also the key looked up in the string table, so the two must be changed
// together.
const char* MessageOf(Problem problem) {
    switch (problem) {
    case Problem::Busy:
        return "Settings are in use by another program: changes are not saved yet";
    case Problem::ReadOnly:
        return "Settings could not be saved: the storage is read-only";
    case Problem::DiskFull:
        return "Settings could not be saved: the storage is full";
    case Problem::Unavailable:
    case Problem::None:
        break;
    }
    return "Settings could not be saved";
}
}  // namespace

void WatchSettingsProblems(platform::Engine& engine) {
    platform::SettingsStore* store = engine.services().settings;
    if (!store) return;
    store->SetProblemListener([&engine, shown = std::set<Problem>()](Problem problem) mutable {
        // insert reports false in second for a kind already in the set, which ends the repeat
        // here.
        if (problem == Problem::None || !shown.insert(problem).second) return;
        if (platform::DeviceBridge* device = engine.services().device)
            device->ShowToast(platform::Localization::Of(engine).GetString("Tavrel", MessageOf(problem)));
    });
}

}  // namespace brondel
