#pragma once

#include <vector>

#include "framework/Prefab.h"
#include "platform/core/Component.h"

namespace brondel {

enum class StartupPoolMode { None = 0, WhenCreated = 1, WhenStarted = 2 };
enum class AfterUnregister { KeepRegister, DestroyRegister };

// Fills the framework pool with the templates a scene will spawn from, ahead of time.
class PoolRegister : public platform::Component {
    DECLARE_COMPONENT("PoolRegister")
public:
    struct Pool {
        PrefabRef prefab;
        int size = 0;
    };

    StartupPoolMode startupPoolMode = StartupPoolMode::None;
    std::vector<Pool> pools;

    void RegisterPools();
    void UnRegisterPools(AfterUnregister destroyOnFinished);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace brondel
