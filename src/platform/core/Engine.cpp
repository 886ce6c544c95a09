/*
 * Runs the frame loop and owns the component lifecycle. Each tick advances the clocks, then goes
 * through input, starts, updates, routines, timed calls, tweens, late updates, layout and render,
 * and ends with the queued destroys. Destruction has two stages: teardown runs the hooks and marks
 * the anchor dead, so handles read empty at once, while the memory waits in a graveyard until the
 * frame is over. Hooks may create, disable or destroy things at nearly any point, so loops here
 * walk snapshots of handles, or lists whose slots stay put. The public entry points that run app
 * code first make this engine the current one.
 */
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

// Engines nest like a stack: m_previous takes the engine that was current before the body replaces
// it, and the destructor puts it back. With A built and then B, destroying B makes A current
// again, so the inner engine has to go first.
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

// Without an earlier Quit the scenes are still unloaded here, so OnDisable and OnDestroy run, but
// OnApplicationQuit does not and the settings are not saved.
Engine::~Engine() {
    t_current = this;
    if (!m_quitDone) {
        m_quitting = true;
        m_scenes.UnloadAll();
        m_quitDone = true;
    }
    m_routines.StopAll();
    m_tweens.KillAll();
    // Must come before the graveyards are cleared: the type indexes still hold pointers to
    // destroyed components, and compacting reads each one to decide whether to drop it.
    CompactLists();
    m_graveyard.clear();
    m_componentGraveyard.clear();
    t_current = m_previous;
}

// The counter is shared by the whole process and atomic, so a slot number is handed out once,
// whichever engine or thread asks.
size_t Engine::NextStateSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// Goes backwards through the order of creation, so a state that relies on one made before it can
// still use that one while it is destroyed. If made holds 3 then 1, slot 1 is reset first.
Engine::StateTable::~StateTable() {
    for (auto it = made.rbegin(); it != made.rend(); ++it) bySlot[*it].reset();
}

bool Engine::IsMainThread() const { return std::this_thread::get_id() == m_mainThreadId; }

void Engine::Tick(double deltaSeconds) {
    t_current = this;
    if (m_quitDone) return;
    m_time.frameCount += 1;
    m_time.unscaledDeltaTime = deltaSeconds;
    // With a timeScale of 0.5, a step of 0.02 s adds 0.01 s to the scaled time and the full 0.02 s
    // to the unscaled time. At 0 the scaled time stands still while frames and log times go on.
    m_time.deltaTime = deltaSeconds * m_time.timeScale;
    m_time.unscaledTime += deltaSeconds;
    m_time.time += m_time.deltaTime;
    Log().SetTime(m_time.unscaledTime);

    RunHooks(FramePhase::Input);
    // Comes before the updates because RunUpdates skips components that have not started. One
    // first enabled during an update therefore starts, and gets its first Update, in the next
    // frame.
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
    // The second pass takes what the scene step queued, so those objects also go in this frame.
    ProcessDestroys();
    CompactLists();
    m_graveyard.clear();
    m_componentGraveyard.clear();
}

void Engine::RunStarts() {
    // Starts queued while starting (a Start that enables another object) run this frame too.
    while (!m_pendingStarts.empty()) {
        // Swapping leaves the member list empty for a Start to append to, without disturbing the
        // loop over the batch. A component queued twice still starts once, as RunStart does
        // nothing the second time.
        std::vector<Ref<Component>> batch;
        batch.swap(m_pendingStarts);
        // A component not enabled now is queued again when it is next enabled.
        for (Ref<Component>& ref : batch)
            if (Component* c = ref.Get()) c->RunStart();
    }
}

// The count is fixed up front, so components added by an Update wait for a later pass. Walking by
// index survives the list growing, and a component released meanwhile leaves a null that is
// skipped.
void Engine::RunUpdates(bool late) {
    // Only components with frame calls of their own: a long list of rows costs nothing here.
    const size_t count = m_updated.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_updated[i];
        if (!c || !(late ? c->m_lateUpdates : c->m_updates)) continue;
        if (!c->isActiveAndEnabled() || !c->HasStarted() || c->IsDestroyed()) continue;
        if (late) c->LateUpdate();
        else c->Update();
    }
}

void Engine::RunHooks(FramePhase phase) {
    // The snapshot shares ownership of the entries, so a hook may add or remove others while the
    // phase runs. A removed one is skipped through its flag, and an added one first runs the next
    // time the phase does.
    std::vector<std::shared_ptr<Hook>> snapshot;
    for (const auto& hook : m_hooks)
        if (hook->phase == phase) snapshot.push_back(hook);
    for (const auto& hook : snapshot) {
        if (hook->removed) continue;
        // A copy: the hook may cancel itself while it runs.
        auto call = hook->call;
        call();
    }
}

Subscription Engine::AddHook(FramePhase phase, HookOrder order, std::function<void()> hook) {
    const uint64_t token = m_nextHook++;
    auto entry = std::make_shared<Hook>(Hook{token, phase, order, std::move(hook)});
    // The list stays sorted by phase, then order. upper_bound puts a new hook after those with an
    // equal pair, so they run in the order they were added.
    auto at = std::upper_bound(m_hooks.begin(), m_hooks.end(), entry,
                               [](const auto& a, const auto& b) { return std::pair(a->phase, a->order) < std::pair(b->phase, b->order); });
    m_hooks.insert(at, std::move(entry));
    return Subscription(m_lifetime, [this, token] { RemoveHook(token); });
}

// A token that is no longer listed is ignored. Clearing the call releases what it captured even if
// a running snapshot still holds the entry.
void Engine::RemoveHook(uint64_t token) {
    auto it = std::find_if(m_hooks.begin(), m_hooks.end(), [token](const auto& h) { return h->token == token; });
    if (it == m_hooks.end()) return;
    (*it)->removed = true;
    (*it)->call = nullptr;
    m_hooks.erase(it);
}

// Reaches disabled components too, provided they have woken and their object is active. The save
// follows the hooks so that it includes settings they write; resuming does not save.
void Engine::Pause(bool paused) {
    t_current = this;
    const size_t count = m_components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (c && !c->IsDestroyed() && c->IsAwake() && c->gameObject().activeInHierarchy()) c->OnApplicationPause(paused);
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
        if (c && !c->IsDestroyed() && c->IsAwake() && c->gameObject().activeInHierarchy()) c->OnApplicationQuit();
    }
    if (m_services.settings) m_services.settings->Save();
    m_scenes.UnloadAll();
    m_routines.StopAll();
    m_tweens.KillAll();
    // From here on Tick and a further Quit return early, and the destructor does not unload the
    // scenes again.
    m_quitDone = true;
    CompactLists();
    m_graveyard.clear();
    m_componentGraveyard.clear();
}

GameObject& Engine::CreateObject(std::string name) {
    Scene* scene = m_scenes.ActiveScene();
    if (!scene) scene = &m_scenes.PersistentScene();
    return scene->CreateObject(std::move(name));
}

// The slots are noted before the push, so Release can later clear the entries directly. m_updates
// and m_lateUpdates must be final by now: with both false, the component is left out of the frame
// list.
void Engine::RegisterComponent(Component& component) {
    component.m_listSlot = m_components.size();
    m_components.push_back(&component);
    if (component.m_updates || component.m_lateUpdates) {
        component.m_updatedSlot = m_updated.size();
        m_updated.push_back(&component);
    }
    for (auto& [type, index] : m_byType)
        if (index.matches(component)) index.members.push_back(&component);
}

void Engine::SetEnabledState(Component& component, bool enabled) {
    if (!component.ApplyEnabled(enabled)) return;
    // OnEnable may have disabled or destroyed the component again, so its state is checked afresh
    // before a Start is queued.
    if (enabled && component.isActiveAndEnabled() && !component.HasStarted()) m_pendingStarts.push_back(component.SelfRef());
}

// Returns whether the component survived its hooks. Awake may destroy it, hence the handle, which
// is tested before the component is touched again. On a component already awake only the enabling
// part has an effect.
bool Engine::Wake(Component& component) {
    Ref<Component> self = component.SelfRef();
    component.Wake();
    if (!self) return false;
    if (component.enabled() && component.gameObject().activeInHierarchy()) SetEnabledState(component, true);
    return static_cast<bool>(self);
}

// Lists a parent before its children, which RefreshActivation depends on.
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
        // The parent's flag is already up to date because parents come first. A root takes its
        // scene's flag instead, so it stays inactive until the scene is activated. A child whose
        // own flag is set still turns inactive under an inactive parent.
        const bool parentActive = go->m_parent ? go->m_parent->m_activeInHierarchy : go->m_scene->m_activated;
        const bool active = go->m_activeSelf && parentActive && !go->IsDestroyed();
        const bool wasActive = go->m_activeInHierarchy;
        go->m_activeInHierarchy = active;
        if (active != wasActive) SwitchComponents(ref, active);
    }
}

void Engine::SwitchComponents(const Ref<GameObject>& object, bool active) {
    std::vector<Ref<Component>> components;
    for (auto& c : object->m_components) components.push_back(c->SelfRef());
    for (Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        if (active) {
            if (!object->m_activeInHierarchy) break;  // an earlier hook deactivated it
            Wake(*c);
        } else {
            // Deactivation stops the routines of every component of the object.
            m_routines.StopAllOf(c->Id());
            SetEnabledState(*c, false);
        }
        // A hook may have destroyed the object itself, and the next round would read it.
        if (!object) break;
    }
}

void Engine::ActivateScene(Scene& scene) {
    // Set before the refresh, which reads this flag for each root; otherwise the roots would stay
    // inactive.
    scene.m_activated = true;
    std::vector<Ref<GameObject>> roots;
    for (auto& root : scene.m_roots) roots.push_back(root->SelfRef());
    for (Ref<GameObject>& root : roots)
        if (root) RefreshActivation(*root);
}

// Only queues, so the object stays alive until the end of the frame. Queuing it twice does no
// harm, since the second handle reads empty by the time it is processed.
void Engine::Destroy(GameObject& object) {
    if (!object.IsDestroyed()) m_destroyObjects.push_back(object.SelfRef());
}

void Engine::Destroy(Component& component) {
    if (!component.IsDestroyed()) m_destroyComponents.push_back(component.SelfRef());
}

// Runs the teardown hooks before returning, and handles read empty afterwards.
void Engine::DestroyImmediate(GameObject& object) { DestroyNow(object); }
void Engine::DestroyImmediate(Component& component) { DestroyNow(component); }

void Engine::ProcessDestroys() {
    // An OnDestroy may queue further destroys, so this repeats until both queues are empty. The
    // swaps keep such additions out of the lists being walked.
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

// Two passes, so that the whole group is disabled before the first OnDestroy runs.
void Engine::TearDown(const std::vector<Ref<Component>>& components) {
    for (const Ref<Component>& ref : components) {
        if (Component* c = ref.Get()) {
            m_routines.StopAllOf(c->Id());
            SetEnabledState(*c, false);
        }
    }
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        c->RunDestroy();
        if (ref) Release(*c);  // else its OnDestroy tore it down already
    }
}

void Engine::Release(Component& component) {
    component.m_anchor->alive = false;
    m_invokes.CancelAll(component.Id());
    m_tweens.Kill(component.Id());
    // Slots stay put until the end of the frame, so a loop over a list meanwhile keeps its
    // place; the type indexes skip destroyed members until then.
    if (component.m_listSlot < m_components.size() && m_components[component.m_listSlot] == &component)
        m_components[component.m_listSlot] = nullptr;
    // A component without frame calls keeps kUnlisted here, the largest size_t, so the bounds
    // check turns it away.
    if (component.m_updatedSlot < m_updated.size() && m_updated[component.m_updatedSlot] == &component)
        m_updated[component.m_updatedSlot] = nullptr;
    m_listEntriesVisited += 2;
    m_released = true;
}

// Closes the gaps and renumbers the slots: A, null, C becomes A in slot 0 and C in slot 1. Must
// not run while a loop is walking these lists, as entries move. It costs nothing in a frame
// without releases.
void Engine::CompactLists() {
    if (!std::exchange(m_released, false)) return;
    const auto compact = [this](std::vector<Component*>& list, size_t Component::*slot) {
        m_listEntriesVisited += list.size();
        size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->*slot = kept;
            list[kept++] = c;
        }
        list.resize(kept);
    };
    compact(m_components, &Component::m_listSlot);
    compact(m_updated, &Component::m_updatedSlot);
    for (auto& [type, index] : m_byType) {
        m_listEntriesVisited += index.members.size();
        std::erase_if(index.members, [](const Component* c) { return c->IsDestroyed(); });
    }
}

void Engine::DestroyNow(Component& component) {
    if (component.IsDestroyed()) return;
    GameObject& go = component.gameObject();
    TearDown({component.SelfRef()});
    // Looked up only after the teardown, since hooks may have changed the list or already moved
    // this component to the graveyard.
    auto it = std::find_if(go.m_components.begin(), go.m_components.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != go.m_components.end() && (*it)->IsDestroyed()) {
        m_componentGraveyard.push_back(std::move(*it));
        go.m_components.erase(it);
        BumpHierarchyEpoch();
        go.NoteShapeChange();
    }
}

void Engine::DestroyNow(GameObject& object) {
    if (!object.IsDestroyed()) DestroyNow(std::vector<Ref<GameObject>>{object.SelfRef()});
}

void Engine::DestroyNow(const std::vector<Ref<GameObject>>& roots) {
    // The memory of every object stays until the end of the frame, so these stay valid
    // even if a hook below destroys one of them first.
    std::vector<GameObject*> rootObjects;
    for (const Ref<GameObject>& root : roots)
        if (root) rootObjects.push_back(root.Get());
    // Raw root pointers were taken first because the handles read empty once the anchors are
    // marked dead below, and Bury still needs the objects. Children need no burial of their own:
    // their parent owns them.
    const std::vector<Ref<GameObject>> objects = TearDownTrees(roots);
    for (const Ref<GameObject>& ref : objects)
        if (GameObject* go = ref.Get()) {
            go->m_activeInHierarchy = false;
            m_tweens.Kill(go->Id());
            go->m_anchor->alive = false;
        }
    for (GameObject* object : rootObjects) Bury(*object);
}

std::vector<Ref<GameObject>> Engine::TearDownTrees(const std::vector<Ref<GameObject>>& roots) {
    std::vector<Ref<GameObject>> objects;
    // A hook may add components or children to a dying tree; they are torn down too.
    for (;;) {
        objects.clear();
        for (const Ref<GameObject>& root : roots)
            if (root) CollectSubtree(*root, objects);
        std::vector<Ref<Component>> components;
        for (Ref<GameObject>& ref : objects)
            for (auto& c : ref->m_components)
                if (!c->IsDestroyed()) components.push_back(c->SelfRef());
        // The loop ends only when a fresh walk of the trees finds no live component, so the
        // returned list includes objects that hooks added on the way.
        if (components.empty()) return objects;
        TearDown(components);
        // Marked inactive so that a component added to a dying object from now on is not woken on
        // arrival.
        for (Ref<GameObject>& ref : objects)
            if (ref) ref->m_activeInHierarchy = false;
    }
}

void Engine::Bury(GameObject& object) {
    // Detached from the owner, the memory kept until the frame is over, since callers up the
    // stack may still be iterating over the object.
    std::vector<std::unique_ptr<GameObject>>& siblings = object.m_parent ? object.m_parent->m_children : object.m_scene->m_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    // Not among its siblings means an earlier call has already buried it.
    if (it == siblings.end()) return;
    if (object.m_parent) object.m_parent->NoteShapeChange();
    m_graveyard.push_back(std::move(*it));
    siblings.erase(it);
}

// Moves the whole tree to the persistent scene, whichever of its objects is passed. No lifecycle
// hooks run, and the activation flags stay as they are.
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
    // Every object in the tree carries its own scene pointer. A stale one on the root would make
    // Bury search the wrong scene's roots.
    for (auto& ref : objects) ref->m_scene = &persistent;
    persistent.m_roots.push_back(std::move(owned));
}

}  // namespace platform
