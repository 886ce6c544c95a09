#pragma once

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/services/RemoteConfig.h"

namespace brondel {

// The services start-up: checks once a second, up to `maxTime` times, whether the
// analytics and remote configuration services are available, and on the first (and any
// later) available answer hands over to the remote configuration, which fetches.
class CloudServicesManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.CloudServicesManager")
public:
    static CloudServicesManager* instance();

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    float callRate = 1.0f;
    float maxTime = 60.0f;
    float time = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine CheckServices();
    void OnDependencies(platform::DependencyStatus status);
};

}  // namespace brondel
