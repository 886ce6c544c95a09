#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace platform {

namespace {
// The app's static accessors reach their engine through this; worker threads may read it
// to hand work to the main thread.
std::atomic<Engine*> t_current{nullptr};
}  // namespace

Engine* Engine::Current() { return t_current.load(); }

Engine::Engine(Services services)
    : m_services(std::move(services)),
      m_previous(t_current),
      m_routines(m_time, *m_services.log),
      m_invokes(m_time),
      m_tweens(m_time),
      m_scenes(*this),
      m_mainThreadId(std::this_thread::get_id()) {
    t_current = this;
    m_services.log->SetTime(0.0);
}

Engine::~Engine() {
    t_current = this;
    if (!m_quitDone) {
        m_quitting = true;
        m_scenes.UnloadAll();
        m_quitDone = true;
    }
    m_routines.StopAll();
    m_tweens.KillAll();
    m_graveyard.clear();
    m_componentGraveyard.clear();
    t_current = m_previous;
}

bool Engine::IsMainThread() const { return std::this_thread::get_id() == m_mainThreadId; }

void Engine::Tick(double deltaSeconds) {
    t_current = this;
    if (m_quitDone) return;
    m_time.frameCount += 1;
    m_time.unscaledDeltaTime = deltaSeconds;
    m_time.deltaTime = deltaSeconds * m_time.timeScale;
    m_time.unscaledTime += deltaSeconds;
    m_time.time += m_time.deltaTime;
    Log().SetTime(m_time.unscaledTime);

    RunHooks(FramePhase::Input);
    RunStarts();
    RunUpdates(false);
    RunHooks(FramePhase::AfterUpdate);
    m_routines.ResumeFrameWaits();
    m_invokes.Run();
    m_tweens.Run();
    RunUpdates(true);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    m_routines.ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroys();
    m_scenes.ProcessEndOfFrame();
    ProcessDestroys();
    m_graveyard.clear();
    m_componentGraveyard.clear();
    std::erase(m_components, nullptr);
}

void Engine::RunStarts() {
    // Starts queued while starting (a Start that enables another object) run this frame too.
    while (!m_pendingStarts.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(m_pendingStarts);
        for (Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            c->m_startQueued = false;
            if (c->m_started) continue;
            if (!c->m_enabledState) continue;  // queued again when it is next enabled
            c->m_started = true;
            c->Start();
        }
    }
}

void Engine::RunUpdates(bool late) {
    const size_t count = m_components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_enabledState || !c->m_started || c->IsDestroyed()) continue;
        if (late) c->LateUpdate();
        else c->Update();
    }
}

void Engine::RunHooks(FramePhase phase) {
    const size_t count = m_hooks.size();
    for (size_t i = 0; i < count && i < m_hooks.size(); ++i) {
        if (m_hooks[i].phase != phase) continue;
        auto call = m_hooks[i].call;
        call();
    }
}

Engine::HookToken Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    m_hooks.push_back(Hook{m_nextHook, phase, std::move(hook)});
    return m_nextHook++;
}

void Engine::RemoveHook(HookToken token) {
    std::erase_if(m_hooks, [token](const Hook& h) { return h.token == token; });
}

void Engine::Pause(bool paused) {
    t_current = this;
    const size_t count = m_components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (c && !c->IsDestroyed() && c->m_awoken && c->gameObject().activeInHierarchy()) c->OnApplicationPause(paused);
    }
    if (paused && m_services.settings) m_services.settings->Save();
}

void Engine::Quit() {
    t_current = this;
    if (m_quitDone) return;
    m_quitting = true;
    const size_t count = m_components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (c && !c->IsDestroyed() && c->m_awoken && c->gameObject().activeInHierarchy()) c->OnApplicationQuit();
    }
    if (m_services.settings) m_services.settings->Save();
    m_scenes.UnloadAll();
    m_routines.StopAll();
    m_tweens.KillAll();
    m_quitDone = true;
    m_graveyard.clear();
    m_componentGraveyard.clear();
}

GameObject& Engine::CreateObject(std::string name) {
    Scene* scene = m_scenes.ActiveScene();
    if (!scene) scene = &m_scenes.PersistentScene();
    return scene->CreateObject(std::move(name));
}

void Engine::RegisterComponent(Component& component) { m_components.push_back(&component); }

void Engine::QueueStart(Component& component) {
    if (component.m_started || component.m_startQueued) return;
    component.m_startQueued = true;
    m_pendingStarts.push_back(component.SelfRef());
}

void Engine::SetEnabledState(Component& component, bool enabled) {
    if (component.m_enabledState == enabled) return;
    component.m_enabledState = enabled;
    if (enabled) {
        component.OnEnable();
        if (!component.IsDestroyed() && component.m_enabledState) QueueStart(component);
    } else {
        component.OnDisable();
    }
}

void Engine::CollectSubtree(GameObject& root, std::vector<Ref<GameObject>>& out) {
    out.push_back(root.SelfRef());
    for (auto& child : root.m_children) CollectSubtree(*child, out);
}

void Engine::RefreshActivation(GameObject& root) {
    std::vector<Ref<GameObject>> objects;
    CollectSubtree(root, objects);
    for (Ref<GameObject>& ref : objects) {
        GameObject* go = ref.Get();
        if (!go) continue;
        const bool parentActive = go->m_parent ? go->m_parent->m_activeInHierarchy : go->m_scene->m_activated;
        const bool active = go->m_activeSelf && parentActive && !go->IsDestroyed();
        const bool wasActive = go->m_activeInHierarchy;
        go->m_activeInHierarchy = active;
        if (active == wasActive) continue;

        std::vector<Ref<Component>> components;
        for (auto& c : go->m_components) components.push_back(c->SelfRef());
        for (Ref<Component>& cref : components) {
            Component* c = cref.Get();
            if (!c) continue;
            if (active) {
                if (!go->m_activeInHierarchy) break;  // an earlier hook deactivated it
                if (!c->m_awoken) {
                    c->m_awoken = true;
                    c->Awake();
                    if (c->IsDestroyed() || !ref) break;
                }
                if (go->m_activeInHierarchy && c->m_enabled) SetEnabledState(*c, true);
            } else {
                // Deactivation stops the routines of every component of the object.
                m_routines.StopAllOf(c->Id());
                SetEnabledState(*c, false);
            }
            if (!ref) break;
        }
    }
}

void Engine::ActivateScene(Scene& scene) {
    scene.m_activated = true;
    std::vector<Ref<GameObject>> roots;
    for (auto& root : scene.m_roots) roots.push_back(root->SelfRef());
    for (Ref<GameObject>& root : roots)
        if (root) RefreshActivation(*root);
}

void Engine::Destroy(GameObject& object) {
    if (object.IsDestroyed() || object.m_destroyQueued) return;
    object.m_destroyQueued = true;
    m_destroyObjects.push_back(object.SelfRef());
}

void Engine::Destroy(Component& component) {
    if (component.IsDestroyed() || component.m_destroyQueued) return;
    component.m_destroyQueued = true;
    m_destroyComponents.push_back(component.SelfRef());
}

void Engine::DestroyImmediate(GameObject& object) { DestroyNow(object); }
void Engine::DestroyImmediate(Component& component) { DestroyNow(component); }

void Engine::ProcessDestroys() {
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(m_destroyComponents);
        for (auto& ref : components)
            if (ref) DestroyNow(*ref);
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyObjects);
        for (auto& ref : objects)
            if (ref) DestroyNow(*ref);
    }
}

void Engine::DestroyNow(Component& component) {
    if (component.IsDestroyed()) return;
    GameObject& go = component.gameObject();
    Ref<Component> self = component.SelfRef();
    m_routines.StopAllOf(component.Id());
    SetEnabledState(component, false);
    if (!self) return;
    if (component.m_awoken) component.OnDestroy();
    if (!self) return;
    component.m_anchor->alive = false;
    m_invokes.CancelAll(component.Id());
    m_tweens.Kill(component.Id());
    std::replace(m_components.begin(), m_components.end(), &component, static_cast<Component*>(nullptr));
    auto it = std::find_if(go.m_components.begin(), go.m_components.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != go.m_components.end()) {
        m_componentGraveyard.push_back(std::move(*it));
        go.m_components.erase(it);
        BumpHierarchyEpoch();
    }
}

void Engine::DestroyNow(GameObject& object) {
    if (object.IsDestroyed()) return;
    std::vector<Ref<GameObject>> objects;
    CollectSubtree(object, objects);
    // NOTE: every component is disabled before any is destroyed, as a scene unload does.
    for (Ref<GameObject>& ref : objects) {
        GameObject* go = ref.Get();
        if (!go) continue;
        std::vector<Ref<Component>> components;
        for (auto& c : go->m_components) components.push_back(c->SelfRef());
        for (Ref<Component>& c : components) {
            if (!c) continue;
            m_routines.StopAllOf(c->Id());
            SetEnabledState(*c, false);
        }
        go->m_activeInHierarchy = false;
    }
    for (Ref<GameObject>& ref : objects) {
        GameObject* go = ref.Get();
        if (!go) continue;
        std::vector<Ref<Component>> components;
        for (auto& c : go->m_components) components.push_back(c->SelfRef());
        for (Ref<Component>& cref : components) {
            Component* c = cref.Get();
            if (!c) continue;
            if (c->m_awoken) c->OnDestroy();
            if (!cref) continue;
            c->m_anchor->alive = false;
            m_invokes.CancelAll(c->Id());
            m_tweens.Kill(c->Id());
            std::replace(m_components.begin(), m_components.end(), c, static_cast<Component*>(nullptr));
        }
    }
    if (object.IsDestroyed()) return;
    for (Ref<GameObject>& ref : objects)
        if (GameObject* go = ref.Get()) {
            m_tweens.Kill(go->Id());
            go->m_anchor->alive = false;
        }
    // Detach from the owner and keep the memory until the frame is over, since callers
    // up the stack may still be iterating over the object.
    std::vector<std::unique_ptr<GameObject>>& siblings = object.m_parent ? object.m_parent->m_children : object.m_scene->m_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    if (it != siblings.end()) {
        std::unique_ptr<GameObject> owned = std::move(*it);
        siblings.erase(it);
        Bury(std::move(owned));
    }
}

void Engine::Bury(std::unique_ptr<GameObject> object) { m_graveyard.push_back(std::move(object)); }

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    if (object.m_parent) {
        Log().Warning("DontDestroyOnLoad only works for root objects; '{}' is kept with its root.", object.name());
        while (root->m_parent) root = root->m_parent;
    }
    Scene& persistent = m_scenes.PersistentScene();
    if (root->m_scene == &persistent) return;
    auto& roots = root->m_scene->m_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& o) { return o.get() == root; });
    if (it == roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    std::vector<Ref<GameObject>> objects;
    CollectSubtree(*owned, objects);
    for (auto& ref : objects) ref->m_scene = &persistent;
    persistent.m_roots.push_back(std::move(owned));
}

}  // namespace platform
