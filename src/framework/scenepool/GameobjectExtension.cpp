/*
 * Empties an object of its children, either handing pool items back and destroying the rest, or
 * destroying them all. Both methods walk a list of refs taken beforehand, so a child that vanishes
 * midway is skipped.
 */
#include "framework/scenepool/GameobjectExtension.h"

#include <vector>

#include "framework/scenepool/PoolElement.h"
#include "framework/scenepool/PoolManager.h"
#include "platform/core/Engine.h"

namespace brondel::scenepool {

namespace {
std::vector<platform::Ref<platform::GameObject>> ChildrenOf(platform::GameObject& object) {
    std::vector<platform::Ref<platform::GameObject>> children;
    for (const auto& child : object.children()) children.push_back(child->SelfRef());
    return children;
}
}  // namespace

void GameobjectExtension::DespawnAllChild(platform::GameObject& object) {
    // Despawning moves children away, so the walk goes over a copy.
    for (auto& child : ChildrenOf(object)) {
        if (!child) continue;
        // The test is the component, not membership of a pool: an element that neither pool has
        // out is just deactivated and stays a child.
        if (child->GetComponent<PoolElement>()) PoolManager::Instance()->DespawnObject(child.Get());
        else object.engine().Destroy(*child);
    }
}

void GameobjectExtension::DestroyAllChild(platform::GameObject& object) {
    for (auto& child : ChildrenOf(object))
        if (child) object.engine().Destroy(*child);
}

}  // namespace brondel::scenepool
