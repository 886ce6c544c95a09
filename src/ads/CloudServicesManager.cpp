/*
 * Polls for the availability of the online services and starts the remote configuration once they
 * answer. Start runs CheckServices, which sends checks on a timer, while the answers arrive
 * separately in OnDependencies. The two meet in isInitialized: the first available answer sets it,
 * which ends the polling and keeps later answers from starting a second fetch.
 */
#include "ads/CloudServicesManager.h"

#include "ads/RemoteConfigControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel {

namespace {
struct Slot {
    platform::Ref<CloudServicesManager> instance;
};

const char* StatusName(platform::DependencyStatus status) {
    return status == platform::DependencyStatus::Available ? "Available" : "UnavailableOther";
}
}  // namespace

CloudServicesManager* CloudServicesManager::instance() { return platform::Engine::Current()->State<Slot>().instance.Get(); }

void CloudServicesManager::Awake() {
    Slot& slot = engine().State<Slot>();
    if (slot.instance && slot.instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    slot.instance = SelfRef<CloudServicesManager>();
    engine().DontDestroyOnLoad(gameObject());
}

void CloudServicesManager::OnDestroy() {
    Slot& slot = engine().State<Slot>();
    if (slot.instance.Get() == this) slot.instance.Reset();
}

void CloudServicesManager::Start() { StartRoutine(CheckServices()); }

platform::Routine CloudServicesManager::CheckServices() {
    // A check is started every `callRate` seconds without waiting for the one before.
    while (!isInitialized && time < maxTime) {
        // Counts checks, not seconds: the defaults give at most 60 checks one second apart, and a
        // callRate of 2 would still give 60, spread over about two minutes.
        time += 1;
        platform::Ref<CloudServicesManager> self = SelfRef<CloudServicesManager>();
        platform::RemoteConfig::Of(engine()).CheckDependencies([self](platform::DependencyStatus status) {
            if (self) self->OnDependencies(status);
        });
        co_await platform::WaitSeconds{callRate};
    }
}

void CloudServicesManager::OnDependencies(platform::DependencyStatus status) {
    // Recorded before the tests below, so a late answer still updates the status even though it
    // starts nothing.
    dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        Log().Error("Could not resolve all dependencies: {}", StatusName(status));
        return;
    }
    // Checks still out when one succeeded answer later; the settings are fetched once a start.
    if (isInitialized) return;
    isInitialized = true;
    if (RemoteConfigControl* control = RemoteConfigControl::instance()) control->InitializeServices();
}

}  // namespace brondel
