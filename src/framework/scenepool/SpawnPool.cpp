/*
 * Keeps copies in two tables: m_spawned by object id while they are out, m_idle by template while
 * they wait. Spawn reuses an idle copy or builds one, and Despawn files it back under the template
 * in its record. OnSpawned runs after activation, OnDespawned before deactivation.
 */
#include "framework/scenepool/SpawnPool.h"

#include "framework/scenepool/PoolElement.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace brondel::scenepool {

platform::GameObject* SpawnPool::Spawn(const PrefabRef& prefab, platform::Vector2 position, float rotation, platform::GameObject* parent) {
    if (!prefab) return nullptr;
    platform::GameObject* item = nullptr;
    auto& idle = m_idle[prefab];
    // Taken from the back, so the copy returned last is reused first.
    while (!item && !idle.empty()) {
        item = idle.back().Get();
        idle.pop_back();
    }
    if (!item) item = &prefab->Instantiate(engine(), &gameObject(), PrefabActivation::Inactive);
    item->SetParent(parent ? parent : &gameObject());
    // Position and rotation are set on each spawn; scale stays as the last use left it.
    platform::RectTransform& rect = platform::RectOf(*item);
    rect.anchoredPosition = position;
    rect.localRotation = rotation;
    platform::Ref<platform::GameObject> ref = item->SelfRef();
    // Recorded and told its pool before it wakes, so an item that returns itself while
    // waking goes back here instead of being destroyed.
    m_spawned.emplace(item->Id(), Spawned{ref, prefab});
    PoolElement* element = item->GetComponent<PoolElement>();
    if (element) element->pool = SelfRef<SpawnPool>();
    item->SetActive(true);
    // Waking may have destroyed the item or sent it back already. OnSpawned is skipped in both
    // cases, and the ref yields null only for the destroyed one.
    if (!ref || !IsSpawned(*item)) return ref.Get();
    if (element && !element->IsDestroyed()) element->OnSpawned();
    return ref.Get();
}

bool SpawnPool::Despawn(platform::GameObject& item) {
    auto it = m_spawned.find(item.Id());
    if (it == m_spawned.end()) return false;
    PrefabRef prefab = std::move(it->second.prefab);
    // Erased before OnDespawned runs, so a callback that despawns the item again gets false here
    // instead of recursing.
    m_spawned.erase(it);
    if (PoolElement* element = item.GetComponent<PoolElement>()) element->OnDespawned();
    // The callback may destroy the item. The answer is still true, since the item was out of this
    // pool.
    if (item.IsDestroyed()) return true;
    item.SetParent(&gameObject());
    item.SetActive(false);
    m_idle[prefab].push_back(item.SelfRef());
    return true;
}

void SpawnPool::DespawnAll() {
    // Despawn erases from m_spawned, so the walk needs its own list.
    std::vector<platform::Ref<platform::GameObject>> items;
    for (auto& [id, spawned] : m_spawned) items.push_back(spawned.item);
    for (auto& item : items)
        if (item) Despawn(*item);
    // Items destroyed while out leave nothing to take back.
    std::erase_if(m_spawned, [](const auto& entry) { return !entry.second.item; });
}

size_t SpawnPool::IdleCount(const PrefabRef& prefab) const {
    auto it = m_idle.find(prefab);
    if (it == m_idle.end()) return 0;
    size_t count = 0;
    for (const auto& item : it->second)
        if (item) ++count;
    return count;
}

}  // namespace brondel::scenepool
