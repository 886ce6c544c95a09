#pragma once

namespace brondel {

// Implemented by components of pooled items that want to hear when they are handed out
// and taken back. A template whose root carries one is pooled even when not registered.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawnCallback() = 0;
    virtual void OnRecycleCallback() = 0;
};

}  // namespace brondel
