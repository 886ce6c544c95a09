/*
 * Gives a component type one registered instance per engine. Awake claims the type's slot and
 * OnDestroy empties it, while the static Instance() lookups can fill it earlier with an object
 * they find. SingletonBind only searches, SingletonFree also creates, and the Alive variants add
 * survival across scene loads. A subclass that overrides Awake, OnDestroy or OnApplicationQuit has
 * to call the base, or the slot goes out of step.
 */
#pragma once

#include <string>

#include <fmt/format.h>

#include "framework/FrameworkLog.h"
#include "platform/core/Engine.h"

namespace brondel {

// Root of the framework singletons: the first instance registers, a later one destroys
// itself in its creation step; lookups stop for good once the instance is destroyed or
// the app quits.
template <typename T>
class ASingletonMono : public platform::Component {
public:
    static bool Initialized() { return static_cast<bool>(State().instance); }
    // Takes down the whole game object, not just the component. OnDestroy then sets destroying, so
    // a later Instance() creates no replacement.
    static void Dispose() {
        if (T* live = State().instance.Get()) live->engine().Destroy(live->gameObject());
    }

protected:
    struct Slot {
        platform::Ref<T> instance;
        // Nothing here sets it back to false. It stops searching and creating, but an instance
        // that wakes later still registers through Awake.
        bool destroying = false;
    };
    static Slot& State() { return platform::Engine::Current()->State<Slot>(); }

    virtual bool KeepAlive() const { return false; }
    virtual void OnAwake() = 0;
    virtual void Preload() {}

    void Awake() override {
        Slot& slot = State();
        // Instance() may have stored this very object before it woke; then neither branch runs and
        // setup goes on as normal.
        if (!slot.instance) {
            slot.instance = SelfRef<T>();
        } else if (slot.instance.Get() != static_cast<T*>(this)) {
            FrameworkLog::ForceError(fmt::format("[SingletonMono][{}] Initialized multiple times", T::kTypeName));
            // Set before the destruction, so an OnDestroy run inside that call already sees it.
            m_duplicate = true;
            engine().DestroyImmediate(gameObject());
            return;
        }
        if (KeepAlive()) engine().DontDestroyOnLoad(gameObject());
        FrameworkLog::Log(fmt::format("[SingletonMono][{}] Initialized. KeepAlive={}", T::kTypeName, KeepAlive() ? "True" : "False"));
        OnAwake();
    }

    // Only the registered instance clears the slot, so a duplicate's removal leaves the
    // live one reachable.
    void OnDestroy() override {
        if (m_duplicate) return;
        Slot& slot = State();
        if (slot.instance.Get() != static_cast<T*>(this)) return;
        slot.instance.Reset();
        slot.destroying = true;
        FrameworkLog::Log(fmt::format("[SingletonMono][{}] Destroyed.", T::kTypeName));
    }
    // The reference stays, so teardown code can still reach a live instance.
    void OnApplicationQuit() override { State().destroying = true; }

private:
    bool m_duplicate = false;
};

// Must already be in the scene.
template <typename T>
class SingletonBind : public ASingletonMono<T> {
public:
    static T* Instance() {
        auto& slot = ASingletonMono<T>::State();
        if (T* live = slot.instance.Get()) return live;
        if (!slot.destroying) {
            // A failed search is not remembered, so the next call searches and logs again.
            if (T* found = platform::Engine::Current()->template FindObjectOfType<T>()) slot.instance = found->template SelfRef<T>();
            else
                FrameworkLog::ForceError(fmt::format("[SingletonMono][{}] must be added to scene before run! Instance=null", T::kTypeName));
        }
        return slot.instance.Get();
    }

protected:
    void OnAwake() override {}
};

template <typename T>
class SingletonBindAlive : public SingletonBind<T> {
protected:
    bool KeepAlive() const override { return true; }
};

// Made on first use when none is in the scene.
template <typename T>
class SingletonFree : public ASingletonMono<T> {
public:
    static T* Instance() {
        auto& slot = ASingletonMono<T>::State();
        if (slot.instance || slot.destroying) return slot.instance.Get();
        platform::Engine& engine = *platform::Engine::Current();
        T* found = engine.FindObjectOfType<T>();
        if (!found) found = &engine.CreateObject(std::string(platform::ShortTypeName(T::kTypeName))).template AddComponent<T>();
        // AddComponent may already have run Awake and registered the object; this assignment
        // covers one whose Awake has not run yet.
        if (found && !found->IsDestroyed()) slot.instance = found->template SelfRef<T>();
        return slot.instance.Get();
    }

protected:
    void OnAwake() override {}
};

template <typename T>
class SingletonFreeAlive : public SingletonFree<T> {
protected:
    bool KeepAlive() const override { return true; }
};

}  // namespace brondel
