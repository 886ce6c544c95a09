#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "framework/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"

namespace brondel::scenepool {

// One spawn pool of the scene pool: copies of templates handed out and taken back.
// Despawned copies wait inactive under this object until the same template is spawned
// again.
class SpawnPool : public platform::Component {
    DECLARE_COMPONENT("Brondel.SpawnPool")
public:
    // Without a parent the copy is placed under this pool's object.
    platform::GameObject* Spawn(const PrefabRef& prefab, platform::Vector2 position, float rotation, platform::GameObject* parent);
    // False when the item is not out of this pool.
    bool Despawn(platform::GameObject& item);
    bool IsSpawned(const platform::GameObject& item) const { return m_spawned.contains(item.Id()); }
    void DespawnAll();
    size_t IdleCount(const PrefabRef& prefab) const;

private:
    struct Spawned {
        platform::Ref<platform::GameObject> item;
        PrefabRef prefab;
    };
    std::map<PrefabRef, std::vector<platform::Ref<platform::GameObject>>> m_idle;
    std::unordered_map<platform::ObjectId, Spawned> m_spawned;
};

}  // namespace brondel::scenepool
