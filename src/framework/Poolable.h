#pragma once

#include "framework/IPoolable.h"
#include "platform/core/Component.h"

namespace brondel {

// A base for pooled item components that need only some of the callbacks.
class Poolable : public platform::Component, public IPoolable {
public:
    void OnSpawnCallback() override {}
    void OnRecycleCallback() override {}
};

}  // namespace brondel
