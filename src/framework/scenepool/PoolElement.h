#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Geometry.h"
#include "platform/tween/Tween.h"

namespace brondel::scenepool {

class SpawnPool;

// Base of items of the scene pool; an item can send itself back.
class PoolElement : public platform::Component {
public:
    // The pool the item came from; set by the pool before the item wakes.
    platform::Ref<SpawnPool> pool;

    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    virtual void SetPosition(platform::Vector2 position);
    virtual void SetRotation(float degrees);
    virtual void SetScale(platform::Vector2 scale);
    virtual void SetEulerAngles(float degrees);

    // Back to its pool, or destroyed when it came from none.
    void DespawnSelf();
    // After `delay` seconds of real time; at once for 0.
    void DespawnSelf(double delay);

protected:
    // A pending delayed return is dropped when the item goes inactive, so it cannot cut
    // short the item's next time out of the pool. Subclasses call the base.
    void OnDisable() override;

private:
    platform::TweenHandle m_pendingDespawn;
};

}  // namespace brondel::scenepool
