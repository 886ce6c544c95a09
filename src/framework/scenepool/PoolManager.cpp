/*
 * Hands out and takes back items of two pools, split by item lifetime. The public spawn methods
 * differ only in the pool and defaults they pass to SpawnFrom, which checks template and pool
 * before spawning. Callers returning an item need not know its pool, because DespawnObject asks
 * both in turn.
 */
#include "framework/scenepool/PoolManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel::scenepool {

// Runs once per instance, from Awake or the first Instance() lookup, whichever comes first.
void PoolManager::Initiate() { engine().DontDestroyOnLoad(gameObject()); }

platform::GameObject* PoolManager::SpawnFrom(const platform::Ref<SpawnPool>& pool, const char* poolName, const PrefabRef& prefab,
                                             platform::Vector2 position, float rotation, platform::GameObject* parent) {
    if (!prefab) {
        Log().Error("[PoolManager] Cannot spawn a null template");
        return nullptr;
    }
    // A manager that Instance() made on the spot has neither pool set, so its spawns end here
    // until they are assigned.
    if (!pool) {
        Log().Error("[PoolManager] No {} to spawn '{}' from", poolName, prefab->name());
        return nullptr;
    }
    return pool->Spawn(prefab, position, rotation, parent);
}

platform::GameObject* PoolManager::SpawnObject(const PrefabRef& prefab) {
    return SpawnFrom(poolDestroy, "poolDestroy", prefab, {}, 0.0f, nullptr);
}

platform::GameObject* PoolManager::SpawnObject(const PrefabRef& prefab, platform::Vector2 position, float rotation) {
    return SpawnFrom(poolDestroy, "poolDestroy", prefab, position, rotation, nullptr);
}

platform::GameObject* PoolManager::SpawnObject(const PrefabRef& prefab, platform::Vector2 position, float rotation,
                                               platform::GameObject* parent) {
    return SpawnFrom(poolDestroy, "poolDestroy", prefab, position, rotation, parent);
}

platform::GameObject* PoolManager::SpawnDontDestroy(const PrefabRef& prefab) {
    return SpawnFrom(poolDontDestroy, "poolDontDestroy", prefab, {}, 0.0f, nullptr);
}

void PoolManager::DespawnObject(platform::GameObject* item) {
    if (!item || item->IsDestroyed()) return;
    // Items of the surviving pool go back there too, or they would never be reused.
    for (const platform::Ref<SpawnPool>& pool : {poolDestroy, poolDontDestroy})
        if (pool && pool->Despawn(*item)) return;
    // An item despawned twice also lands here, as it is no longer out of either pool.
    item->SetActive(false);
}

// Items from poolDontDestroy stay out.
void PoolManager::DeSpawnAll() {
    if (poolDestroy) poolDestroy->DespawnAll();
}

}  // namespace brondel::scenepool
