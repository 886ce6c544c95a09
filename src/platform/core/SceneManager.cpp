/*
 * Turns registered builder callbacks into scenes and swaps the active one. LoadScene and
 * LoadSceneAsync only record a request; ProcessEndOfFrame later runs the builder through Build and
 * passes the result to SwitchTo, which destroys the old scene's objects before activating the new
 * scene. LoadSceneNow takes the same two steps at once. A persistent scene lives beside the active
 * one and is left alone by a switch.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {
constexpr float kHeldProgress = 0.9f;
}

SceneManager::SceneManager(Engine& engine) : m_engine(engine), m_persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {
    // Set by hand because this scene does not go through SwitchTo, and objects of an unactivated
    // scene get no lifecycle calls.
    m_persistent->m_activated = true;
}

// Defined here because deleting the owned scenes needs the full Scene type, which the header only
// declares.
SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) { m_entries.push_back(Entry{std::move(name), std::move(builder)}); }

// If two entries share a name, the one registered first wins; -1 means no match.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        m_engine.Log().Error("Scene '{}' couldn't be loaded because it has not been added to the build settings.", name);
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_entries.size())) {
        m_engine.Log().Error("Scene with build index {} couldn't be loaded: there is no such scene.", buildIndex);
        return false;
    }
    // There is one slot, so the last request in a frame wins: after loads of 1 and then 2, only 2
    // is built.
    m_pendingLoad = buildIndex;
    return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (!LoadScene(buildIndex)) return false;
    // LoadScene served as the range check but also queued the index; without this reset the end of
    // the frame would build the scene again.
    m_pendingLoad = -1;
    SwitchTo(Build(buildIndex));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_entries.size())) {
        m_engine.Log().Error("Scene with build index {} couldn't be loaded: there is no such scene.", buildIndex);
        // A failed request comes back already done, with progress still 0, so a caller waiting on
        // isDone() does not wait forever.
        operation->m_done = true;
        return operation;
    }
    operation->m_buildIndex = buildIndex;
    m_async.push_back(operation);
    return operation;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    if (m_active) scenes.push_back(m_active.get());
    scenes.push_back(m_persistent.get());
    return scenes;
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex) {
    const Entry& entry = m_entries[static_cast<size_t>(buildIndex)];
    auto scene = std::make_unique<Scene>(m_engine, entry.name, buildIndex);
    if (entry.builder) entry.builder(*scene);
    return scene;
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> scene) {
    if (m_active) {
        std::vector<Ref<GameObject>> roots;
        for (auto& root : m_active->m_roots) roots.push_back(root->SelfRef());
        m_engine.DestroyNow(roots);
        m_unloaded.push_back(std::move(m_active));
    }
    m_active = std::move(scene);
    m_engine.Log().Info("Scene '{}' (build index {}) loaded", m_active->name(), m_active->buildIndex());
    m_engine.ActivateScene(*m_active);
}

void SceneManager::ProcessEndOfFrame() {
    // Frees scenes switched out by an earlier call; one switched out below stays until the next
    // call.
    m_unloaded.clear();
    // A background load builds its scene held on the first end of frame after the request.
    for (auto& operation : m_async) {
        if (!operation->m_held && !operation->m_done) {
            operation->m_held = Build(operation->m_buildIndex);
            operation->m_progress = kHeldProgress;
        }
    }
    for (size_t i = 0; i < m_async.size(); ++i) {
        std::shared_ptr<AsyncOperation> operation = m_async[i];
        if (operation->m_done || !operation->m_allowActivation || !operation->m_held) continue;
        // Taken off the list before the switch, while the local shared pointer keeps the operation
        // alive.
        m_async.erase(m_async.begin() + static_cast<std::ptrdiff_t>(i));
        SwitchTo(std::move(operation->m_held));
        operation->m_progress = 1.0f;
        operation->m_done = true;
        // A background activation also drops any queued single load, and the return limits this
        // path to one switch per frame; other held scenes wait for a later call.
        m_pendingLoad = -1;
        return;
    }
    if (m_pendingLoad >= 0) {
        const int index = m_pendingLoad;
        // Cleared before building, so a LoadScene made by the builder or during activation is kept
        // for the next frame.
        m_pendingLoad = -1;
        SwitchTo(Build(index));
    }
}

void SceneManager::UnloadAll() {
    m_async.clear();
    std::vector<Ref<GameObject>> roots;
    if (m_active)
        for (auto& root : m_active->m_roots) roots.push_back(root->SelfRef());
    for (auto& root : m_persistent->m_roots) roots.push_back(root->SelfRef());
    m_engine.DestroyNow(roots);
}

}  // namespace platform
