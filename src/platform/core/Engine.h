#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Services.h"
#include "platform/core/Subscription.h"
#include "platform/routine/InvokeScheduler.h"
#include "platform/routine/MainThreadQueue.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/FrameTime.h"
#include "platform/tween/TweenManager.h"

namespace platform {

// Points of the frame where engine systems (input, audio, video, layout, rendering) hook in.
enum class FramePhase { Input, AfterUpdate, Layout, Render, EndOfFrame };

// Where a hook runs inside its phase: lower first; hooks of one order run in the order
// they were added. The engine's systems have fixed places, so the frame does not depend on
// which system happened to be asked for first.
enum class HookOrder : int {
    Audio = 100,   // Input: the audio output catches up with the frame's time
    Input = 200,   // Input: the frame's touches and keys are applied
    Events = 300,  // Input: pointer events reach the UI, after the touches are applied
    Media = 400,   // AfterUpdate: video players and camera feeds advance
    Layout = 500,  // Layout: pending layouts are rebuilt, then line counts
    Host = 1000,   // whatever a host or a test adds, after the engine's own systems
};

// The frame loop and the object model. One Tick per frame, always in this order:
// time; input hooks; Start of newly enabled components, then Update; routines; invokes,
// tweens and delayed calls; LateUpdate; layout hooks (layout groups, then text line
// counts); render hooks, which only read the tree; end-of-frame routines, deferred
// destroys and pending scene switches.
class Engine {
public:
    explicit Engine(Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the calling (main) thread, for the app's static accessors.
    static Engine* Current();
    bool IsMainThread() const;

    Services& services() { return m_services; }
    const Services& services() const { return m_services; }
    Logger& Log() const { return *m_services.log; }
    const FrameTime& Time() const { return m_time; }
    void SetTimeScale(double scale) { m_time.timeScale = scale; }

    void Tick(double deltaSeconds);
    void Pause(bool paused);
    // Quit hooks on every component, the settings written, then every scene torn down.
    void Quit();
    bool IsQuitting() const { return m_quitting; }

    SceneManager& Scenes() { return m_scenes; }
    const SceneManager& Scenes() const { return m_scenes; }
    RoutineScheduler& Routines() { return m_routines; }
    InvokeScheduler& Invokes() { return m_invokes; }
    TweenManager& Tweens() { return m_tweens; }
    MainThreadQueue& MainThread() { return m_mainThread; }

    // A new root object in the active scene.
    GameObject& CreateObject(std::string name);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // First component of type T on an active object of a loaded scene, in creation order.
    // Each type asked for gets an index kept up to date as components come and go, so a
    // search looks only at the components of that type.
    template <typename T>
    T* FindObjectOfType() const {
        for (Component* c : ComponentsOfType<T>())
            if (!c->IsDestroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : ComponentsOfType<T>())
            if (!c->IsDestroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }

    // Per-engine state of a type, made on first use and gone with the engine, so the
    // app's "static" members never outlive one engine.
    // Each type has a slot number of its own, so the lookup that per-frame code does is
    // an index, not a hash of the type's name.
    template <typename T>
    T& State() {
        static const size_t slot = NextStateSlot();
        std::lock_guard lock(m_stateMutex);
        if (m_states.bySlot.size() <= slot) m_states.bySlot.resize(slot + 1);
        auto& held = m_states.bySlot[slot];
        if (!held) {
            held = std::make_unique<StateHolder<T>>();
            m_states.made.push_back(slot);
        }
        return static_cast<StateHolder<T>&>(*held).value;
    }

    // Runs `hook` at `phase` of every frame while the returned Subscription lives. A hook
    // may cancel itself or others while it runs; hooks added during a phase start with the
    // next run of that phase.
    Subscription AddHook(FramePhase phase, HookOrder order, std::function<void()> hook);

    // Object model plumbing used by GameObject, Scene and SceneManager.
    ObjectId NextId() { return m_nextId++; }
    void RegisterComponent(Component& component);
    void RefreshActivation(GameObject& root);
    void ActivateScene(Scene& scene);
    // The one wake path: Awake if the component has not woken, then OnEnable if it is
    // enabled on an active object. False if a hook destroyed the component.
    bool Wake(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // Several object trees at once (a scene's roots): every component of all of them is
    // disabled before any is destroyed.
    void DestroyNow(const std::vector<Ref<GameObject>>& roots);

private:
    struct StateBase {
        virtual ~StateBase() = default;
    };
    static size_t NextStateSlot();
    struct StateTable {
        StateTable() = default;
        StateTable(const StateTable&) = delete;
        StateTable& operator=(const StateTable&) = delete;
        // Newest first, since a state made later may use one made before it.
        ~StateTable();
        std::vector<std::unique_ptr<StateBase>> bySlot;
        std::vector<size_t> made;  // slots in the order they were made
    };
    template <typename T>
    struct StateHolder : StateBase {
        T value{};
    };

    struct TypeIndex {
        bool (*matches)(const Component&) = nullptr;
        std::vector<Component*> members;  // creation order
    };
    template <typename T>
    const std::vector<Component*>& ComponentsOfType() const {
        auto [it, made] = m_byType.try_emplace(std::type_index(typeid(T)));
        if (made) {
            it->second.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            for (Component* c : m_components)
                if (c && !c->IsDestroyed() && it->second.matches(*c)) it->second.members.push_back(c);
        }
        return it->second.members;
    }

    void RunStarts();
    void RunUpdates(bool late);
    void RunHooks(FramePhase phase);
    void RemoveHook(uint64_t token);
    void ProcessDestroys();
    void SetEnabledState(Component& component, bool enabled);
    void CollectSubtree(GameObject& root, std::vector<Ref<GameObject>>& out);
    // Wakes or disables the components of an object whose activity in the tree changed.
    void SwitchComponents(const Ref<GameObject>& object, bool active);
    // Tears down every component of the trees until no hook adds more; the objects of the
    // trees as they stand at the end.
    std::vector<Ref<GameObject>> TearDownTrees(const std::vector<Ref<GameObject>>& roots);
    void Bury(GameObject& object);
    // Every component disabled (routines stopped) first, then every one destroyed.
    void TearDown(const std::vector<Ref<Component>>& components);
    void Release(Component& component);
    // Drops the entries of released components from every list in one pass each; runs
    // before their memory goes.
    void CompactLists();

public:
    // Entries of the component lists and type indexes looked at to release components so
    // far: each release costs a constant, each compaction one pass, never a search per
    // release (a scene of many thousand objects is torn down in linear time).
    uint64_t listEntriesVisited() const { return m_listEntriesVisited; }

private:
    Services m_services;
    Engine* m_previous = nullptr;
    FrameTime m_time;
    ObjectId m_nextId = 1;
    bool m_quitting = false;
    bool m_quitDone = false;
    std::vector<Component*> m_components;  // creation order; null where destroyed
    std::vector<Component*> m_updated;     // those with an Update or LateUpdate of their own, likewise
    mutable std::unordered_map<std::type_index, TypeIndex> m_byType;
    bool m_released = false;  // since the last compaction
    uint64_t m_listEntriesVisited = 0;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    struct Hook {
        uint64_t token;
        FramePhase phase;
        HookOrder order;
        std::function<void()> call;
        bool removed = false;
    };
    // Sorted by phase and order; a phase runs over a snapshot, so removing a hook while
    // hooks run only marks it.
    std::vector<std::shared_ptr<Hook>> m_hooks;
    uint64_t m_nextHook = 1;
    // Expires with the engine; subscriptions to its hooks check it.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    std::mutex m_stateMutex;
    StateTable m_states;

    // Declared last: torn down first, while the objects they point at still exist.
    RoutineScheduler m_routines;
    InvokeScheduler m_invokes;
    TweenManager m_tweens;
    MainThreadQueue m_mainThread;
    SceneManager m_scenes;
    std::thread::id m_mainThreadId;

    friend class Component;
    friend class GameObject;
};

}  // namespace platform
