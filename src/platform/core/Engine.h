#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Services.h"
#include "platform/routine/InvokeScheduler.h"
#include "platform/routine/MainThreadQueue.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/FrameTime.h"
#include "platform/tween/TweenManager.h"

namespace platform {

// Points of the frame where engine systems (input, audio, video, layout, rendering) hook in.
enum class FramePhase { Input, AfterUpdate, Layout, Render, EndOfFrame };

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

    // First component of type T on an active object of a loaded scene.
    template <typename T>
    T* FindObjectOfType() const {
        for (Component* c : m_components)
            if (c && !c->IsDestroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : m_components)
            if (c && !c->IsDestroyed() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }

    // Per-engine state of a type, made on first use and gone with the engine, so the
    // app's "static" members never outlive one engine.
    template <typename T>
    T& State() {
        std::lock_guard lock(m_stateMutex);
        auto& slot = m_state[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<StateHolder<T>>();
        return static_cast<StateHolder<T>&>(*slot).value;
    }

    using HookToken = uint64_t;
    HookToken AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookToken token);

    // Object model plumbing used by GameObject, Scene and SceneManager.
    ObjectId NextId() { return m_nextId++; }
    void RegisterComponent(Component& component);
    void RefreshActivation(GameObject& root);
    void ActivateScene(Scene& scene);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Bury(std::unique_ptr<GameObject> object);

private:
    struct StateBase {
        virtual ~StateBase() = default;
    };
    template <typename T>
    struct StateHolder : StateBase {
        T value{};
    };

    void RunStarts();
    void RunUpdates(bool late);
    void RunHooks(FramePhase phase);
    void ProcessDestroys();
    void QueueStart(Component& component);
    void SetEnabledState(Component& component, bool enabled);
    void CollectSubtree(GameObject& root, std::vector<Ref<GameObject>>& out);

    Services m_services;
    Engine* m_previous = nullptr;
    FrameTime m_time;
    ObjectId m_nextId = 1;
    bool m_quitting = false;
    bool m_quitDone = false;
    std::vector<Component*> m_components;  // creation order; null where destroyed
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    struct Hook {
        HookToken token;
        FramePhase phase;
        std::function<void()> call;
    };
    std::vector<Hook> m_hooks;
    HookToken m_nextHook = 1;
    std::mutex m_stateMutex;
    std::unordered_map<std::type_index, std::unique_ptr<StateBase>> m_state;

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
