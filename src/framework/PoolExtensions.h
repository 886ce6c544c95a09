/*
 * Forwards registration, typed spawning and recycling to the PoolManager singleton, which each
 * call looks up afresh instead of keeping a pointer to it. Callers work with components: Spawn
 * hands back the T found on the copy, and Recycle goes from that component to the object that owns
 * it.
 */
#pragma once

#include "framework/PoolManager.h"

namespace brondel {

// The framework pool as item code calls it. Once the pool is gone (the app is quitting)
// spawns answer null and recycled objects are destroyed.
struct PoolExtensions {
    static void RegisterPool(const PrefabRef& prefab, int initialPoolSize) {
        if (PoolManager* pool = PoolManager::Instance()) pool->RegisterPool(prefab, initialPoolSize);
    }
    static void UnRegisterPool(const PrefabRef& prefab) {
        if (PoolManager* pool = PoolManager::Instance()) pool->UnRegisterPool(prefab);
    }
    template <typename T>
    static T* Spawn(const PrefabRef& prefab, platform::GameObject* parent, RegisterPoolIfNeed registerPoolIfNeed = RegisterPoolIfNeed::No) {
        PoolManager* pool = PoolManager::Instance();
        return pool ? pool->Spawn<T>(prefab, parent, registerPoolIfNeed) : nullptr;
    }
    template <typename T>
    static T* Spawn(const PrefabRef& prefab, platform::GameObject* parent, platform::Vector2 position, platform::Vector2 scale,
                    float rotation, RegisterPoolIfNeed registerPoolIfNeed = RegisterPoolIfNeed::No) {
        PoolManager* pool = PoolManager::Instance();
        return pool ? pool->Spawn<T>(prefab, parent, position, scale, rotation, registerPoolIfNeed) : nullptr;
    }
    template <typename T>
    static void Recycle(T* item) {
        if (!item) return;
        // Taken before the pool lookup because both branches need it. The engine that destroys the
        // object is reached through the object itself, so that path works with no pool to ask.
        platform::GameObject& object = item->gameObject();
        if (PoolManager* pool = PoolManager::Instance()) pool->Recycle(&object);
        else object.engine().Destroy(object);
    }
};

}  // namespace brondel
