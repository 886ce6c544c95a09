#pragma once

#include "framework/scenepool/PoolElement.h"

namespace brondel::scenepool {

// An item that returns itself `timeLife` seconds of real time after each activation.
class AutoDespawn : public PoolElement {
    DECLARE_COMPONENT("Brondel.AutoDespawn")
public:
    float timeLife = 0.2f;

protected:
    void OnEnable() override { DespawnSelf(timeLife); }
};

}  // namespace brondel::scenepool
