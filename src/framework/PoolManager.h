#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_map>

#include "framework/Prefab.h"
#include "framework/SingletonMono.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"

namespace brondel {

enum class RegisterPoolIfNeed { No, Yes };

// The framework pool: idle copies of each registered template wait, inactive, under this
// object, which survives scene loads. Copies handed out are recorded with the template
// they came from, so recycling puts them back in the right list.
class PoolManager final : public SingletonFreeAlive<PoolManager> {
    DECLARE_COMPONENT("PoolManager")
public:
    void RegisterPool(const PrefabRef& prefab, int initialPoolSize);

    // At local position zero, scale one and no rotation.
    platform::GameObject* Spawn(const PrefabRef& prefab, platform::GameObject* parent,
                                RegisterPoolIfNeed registerPoolIfNeed = RegisterPoolIfNeed::No);
    // NOTE: a reused copy spawned with no parent stays a root of the persistent scene.
    platform::GameObject* Spawn(const PrefabRef& prefab, platform::GameObject* parent, platform::Vector2 position, platform::Vector2 scale,
                                float rotation, RegisterPoolIfNeed registerPoolIfNeed);
    template <typename T>
    T* Spawn(const PrefabRef& prefab, platform::GameObject* parent, RegisterPoolIfNeed registerPoolIfNeed = RegisterPoolIfNeed::No) {
        return Spawn<T>(prefab, parent, {}, {1, 1}, 0.0f, registerPoolIfNeed);
    }
    template <typename T>
    T* Spawn(const PrefabRef& prefab, platform::GameObject* parent, platform::Vector2 position, platform::Vector2 scale, float rotation,
             RegisterPoolIfNeed registerPoolIfNeed) {
        if (!prefab) {
            Log().Error("[PoolManager] Cannot spawn a null object. Return value=null");
            return nullptr;
        }
        platform::GameObject* object = Spawn(prefab, parent, position, scale, rotation, registerPoolIfNeed);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (object && !component) Log().Error("[PoolManager] '{}' has no {}", prefab->name(), T::kTypeName);
        return component;
    }

    // An object this pool never handed out is destroyed instead.
    void Recycle(platform::GameObject* object);
    void RecycleAll(const PrefabRef& prefab);
    void RecycleAll();

    bool IsRegistered(const PrefabRef& prefab) const;
    bool IsRegistered(const platform::GameObject* object) const;
    bool HasPooled(const PrefabRef& prefab) const { return PooledCount(prefab) > 0; }
    size_t PooledCount(const PrefabRef& prefab) const;
    bool HasSpawned(const platform::GameObject& object) const { return spawnedObjects.contains(object.Id()); }

    void UnRegisterPool(const PrefabRef& prefab);
    void DestroyPooled(const PrefabRef& prefab);
    void DestroyAll();

private:
    struct Spawned {
        platform::Ref<platform::GameObject> object;
        PrefabRef prefab;
    };
    void RecycleWhere(const PrefabRef* prefab);

    // Keyed by the shared template itself: held here, it cannot be freed and its address
    // reused while the list exists.
    std::map<PrefabRef, std::deque<platform::Ref<platform::GameObject>>> pooledObjects;
    std::unordered_map<platform::ObjectId, Spawned> spawnedObjects;
};

}  // namespace brondel
