/*
 * Hands out copies of templates and takes them back, moving them between two tables: pooledObjects
 * lists idle copies per template, and spawnedObjects maps the id of a copy that is out to the
 * template it came from. Spawn takes an idle copy or builds one, places it, activates it and then
 * calls OnSpawnCallback. Recycle does the reverse and calls OnRecycleCallback before deactivating.
 * Both tables hold refs that turn null when an object is destroyed elsewhere, so a ref is tested
 * before its object is used.
 */
#include "framework/PoolManager.h"

#include <vector>

#include "framework/IPoolable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// Tops the list up to the size instead of adding that many: with 3 idle copies and a size of 5,
// two are made. A size of 0 makes no copy but still creates the entry that marks the template as
// registered.
void PoolManager::RegisterPool(const PrefabRef& prefab, int initialPoolSize) {
    if (!prefab) return;
    auto& list = pooledObjects[prefab];
    while (static_cast<int>(list.size()) < initialPoolSize)
        list.push_back(prefab->Instantiate(engine(), &gameObject(), PrefabActivation::Inactive).SelfRef());
}

platform::GameObject* PoolManager::Spawn(const PrefabRef& prefab, platform::GameObject* parent, RegisterPoolIfNeed registerPoolIfNeed) {
    return Spawn(prefab, parent, {}, {1, 1}, 0.0f, registerPoolIfNeed);
}

platform::GameObject* PoolManager::Spawn(const PrefabRef& prefab, platform::GameObject* parent, platform::Vector2 position,
                                         platform::Vector2 scale, float rotation, RegisterPoolIfNeed registerPoolIfNeed) {
    if (!prefab) {
        Log().Error("[PoolManager] Cannot spawn a null template");
        return nullptr;
    }
    // `record` decides whether the copy enters spawnedObjects and can come back later; `makePool`
    // decides whether an idle list must be created. An existing list turns the first on and the
    // second off, whatever the caller passed.
    bool record = registerPoolIfNeed == RegisterPoolIfNeed::Yes;
    bool makePool = record;
    platform::GameObject* object = nullptr;
    if (auto it = pooledObjects.find(prefab); it != pooledObjects.end()) {
        // Idle copies destroyed from outside are passed over.
        auto& list = it->second;
        // Recycled copies join at the back, so the front is the one that has waited longest.
        while (!object && !list.empty()) {
            object = list.front().Get();
            list.pop_front();
        }
        record = true;
        makePool = false;
    }
    if (makePool) RegisterPool(prefab, 0);
    if (!object) {
        object = &prefab->Instantiate(engine(), parent, PrefabActivation::Inactive);
        // A template whose root carries the pool callbacks is pooled without registering.
        if (!record && object->GetComponent<IPoolable>()) {
            record = true;
            RegisterPool(prefab, 0);
        }
    }
    // Placement is written while the object is still inactive, so components that wake in
    // SetActive already see their final parent and position. It also wipes what a reused copy kept
    // from its last use.
    object->SetParent(parent);
    platform::RectTransform& rect = platform::RectOf(*object);
    rect.anchoredPosition = position;
    rect.localScale = scale;
    rect.localRotation = rotation;
    // Activation runs component code that may destroy the object, so a ref is taken first and
    // tested before the object is touched again. The result goes through the ref too, since
    // OnSpawnCallback could do the same.
    platform::Ref<platform::GameObject> ref = object->SelfRef();
    object->SetActive(true);
    if (!ref) return nullptr;
    if (record && !spawnedObjects.contains(object->Id())) spawnedObjects.emplace(object->Id(), Spawned{ref, prefab});
    if (IPoolable* poolable = object->GetComponent<IPoolable>()) poolable->OnSpawnCallback();
    return ref.Get();
}

void PoolManager::Recycle(platform::GameObject* object) {
    if (!object || object->IsDestroyed()) {
        Log().Error("[PoolManager] Cannot recycle a null object");
        return;
    }
    auto it = spawnedObjects.find(object->Id());
    // A record exists only while a copy is out, so recycling the same copy twice ends here the
    // second time and destroys it.
    if (it == spawnedObjects.end()) {
        Log().Warning(std::string_view("[PoolManager] Destroy '" + object->name() + "' cause of it never register with pooled."));
        engine().Destroy(*object);
        return;
    }
    // Moved out first, because erasing the record would destroy the template reference it holds.
    PrefabRef prefab = std::move(it->second.prefab);
    spawnedObjects.erase(it);
    pooledObjects[prefab].push_back(object->SelfRef());
    object->SetParent(&gameObject());
    if (IPoolable* poolable = object->GetComponent<IPoolable>()) poolable->OnRecycleCallback();
    object->SetActive(false);
}

// A null pointer selects all copies that are out. They are collected before recycling because
// Recycle erases from spawnedObjects, which would invalidate this loop's iterator.
void PoolManager::RecycleWhere(const PrefabRef* prefab) {
    std::vector<platform::Ref<platform::GameObject>> chosen;
    for (auto it = spawnedObjects.begin(); it != spawnedObjects.end();) {
        if (!it->second.object) {
            // Destroyed while handed out (usually with its scene): nothing to take back.
            it = spawnedObjects.erase(it);
            continue;
        }
        if (!prefab || it->second.prefab == *prefab) chosen.push_back(it->second.object);
        ++it;
    }
    for (auto& object : chosen)
        if (object) Recycle(object.Get());
}

void PoolManager::RecycleAll(const PrefabRef& prefab) {
    if (prefab) RecycleWhere(&prefab);
}

void PoolManager::RecycleAll() { RecycleWhere(nullptr); }

bool PoolManager::IsRegistered(const PrefabRef& prefab) const {
    if (!prefab) {
        Log().Error("[PoolManager] Cannot check 'IsPoolable' with null game object.");
        return false;
    }
    return pooledObjects.contains(prefab);
}

// An idle copy has no record, so it answers true only if it carries IPoolable.
bool PoolManager::IsRegistered(const platform::GameObject* object) const {
    if (!object || object->IsDestroyed()) {
        Log().Error("[PoolManager] Cannot check 'IsPoolable' with null game object.");
        return false;
    }
    return spawnedObjects.contains(object->Id()) || object->GetComponent<IPoolable>() != nullptr;
}

size_t PoolManager::PooledCount(const PrefabRef& prefab) const {
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) return 0;
    size_t count = 0;
    for (const auto& object : it->second)
        if (object) ++count;
    return count;
}

// Copies still out are recycled first, so they land in the idle list and are destroyed with the
// rest. The entry is erased last because Recycle would create it again.
void PoolManager::UnRegisterPool(const PrefabRef& prefab) {
    if (!prefab || !pooledObjects.contains(prefab)) return;
    RecycleAll(prefab);
    DestroyPooled(prefab);
    pooledObjects.erase(prefab);
}

// Empties the list but keeps its key, so the template still counts as registered.
void PoolManager::DestroyPooled(const PrefabRef& prefab) {
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) return;
    for (auto& object : it->second)
        if (object) engine().Destroy(*object);
    it->second.clear();
}

void PoolManager::DestroyAll() {
    RecycleAll();
    for (auto& [prefab, list] : pooledObjects) DestroyPooled(prefab);
}

}  // namespace brondel
