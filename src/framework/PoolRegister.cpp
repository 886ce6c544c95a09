/*
 * Registers a configured list of templates and sizes with the framework pool, from Awake or Start
 * as startupPoolMode says; with None, nothing is registered until RegisterPools is called. Entries
 * without a template are skipped.
 */
#include "framework/PoolRegister.h"

#include "framework/PoolExtensions.h"
#include "platform/core/Engine.h"

namespace brondel {

void PoolRegister::Awake() {
    if (startupPoolMode == StartupPoolMode::WhenCreated) RegisterPools();
}

void PoolRegister::Start() {
    if (startupPoolMode == StartupPoolMode::WhenStarted) RegisterPools();
}

void PoolRegister::RegisterPools() {
    for (const Pool& pool : pools)
        if (pool.prefab) PoolExtensions::RegisterPool(pool.prefab, pool.size);
}

void PoolRegister::UnRegisterPools(AfterUnregister destroyOnFinished) {
    for (const Pool& pool : pools)
        if (pool.prefab) PoolExtensions::UnRegisterPool(pool.prefab);
    if (destroyOnFinished == AfterUnregister::DestroyRegister) engine().Destroy(gameObject());
}

}  // namespace brondel
