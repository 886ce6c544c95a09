#pragma once

#include "framework/MonoSingleton.h"
#include "framework/Prefab.h"
#include "framework/scenepool/SpawnPool.h"

namespace brondel::scenepool {

// The scene pool: list items come out of `poolDestroy`, items that outlive scenes out of
// `poolDontDestroy`. Distinct from the framework pool of the same name.
class PoolManager final : public MonoSingleton<PoolManager> {
    DECLARE_COMPONENT("Brondel.PoolManager")
public:
    platform::Ref<SpawnPool> poolDestroy;
    platform::Ref<SpawnPool> poolDontDestroy;

    platform::GameObject* SpawnObject(const PrefabRef& prefab);
    platform::GameObject* SpawnObject(const PrefabRef& prefab, platform::Vector2 position, float rotation);
    platform::GameObject* SpawnObject(const PrefabRef& prefab, platform::Vector2 position, float rotation, platform::GameObject* parent);
    platform::GameObject* SpawnDontDestroy(const PrefabRef& prefab);

    // An item of neither pool is only deactivated.
    void DespawnObject(platform::GameObject* item);
    void DeSpawnAll();

protected:
    void Initiate() override;

private:
    platform::GameObject* SpawnFrom(const platform::Ref<SpawnPool>& pool, const char* poolName, const PrefabRef& prefab,
                                    platform::Vector2 position, float rotation, platform::GameObject* parent);
};

}  // namespace brondel::scenepool
