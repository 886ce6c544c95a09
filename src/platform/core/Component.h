#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {

class Engine;
class GameObject;
class Logger;
struct FrameTime;

// Declares a component's type name as the app spells it ("Brondel.DataUser"); registry
// keys and log lines use it. The short name is the part after the last '.'.
#define DECLARE_COMPONENT(QualifiedName)                                  \
public:                                                                   \
    static constexpr std::string_view kTypeName = QualifiedName;          \
    std::string_view TypeName() const override { return kTypeName; }      \
                                                                          \
private:

std::string_view ShortTypeName(std::string_view qualifiedName);

// Base of everything attached to a GameObject. The engine calls the hooks at the
// lifecycle moments: Awake once when the object first becomes active (or inside
// AddComponent on an active object), OnEnable each time it becomes active and enabled,
// Start once before its first Update, OnDisable, OnDestroy, and the app-wide moments.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string_view TypeName() const = 0;

    GameObject& gameObject() const { return *m_gameObject; }
    Engine& engine() const { return *m_engine; }
    Logger& Log() const;
    const FrameTime& Time() const;
    ObjectId Id() const { return m_anchor->id; }
    const std::shared_ptr<Anchor>& GetAnchor() const { return m_anchor; }
    template <typename T = Component>
    Ref<T> SelfRef() {
        return Ref<T>(static_cast<T*>(this), m_anchor);
    }

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_enabledState; }
    bool IsDestroyed() const { return !m_anchor->alive; }

    // Timed routines run on the main thread; their first step runs inside this call.
    // They stop when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed and repeating calls on scaled time; they die with the object, not with
    // its enable state. `key` lets a caller cancel them by name.
    void Invoke(std::string key, std::function<void()> call, double delay);
    void InvokeRepeating(std::string key, std::function<void()> call, double firstDelay, double period);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* m_gameObject = nullptr;
    Engine* m_engine = nullptr;
    std::shared_ptr<Anchor> m_anchor;
    bool m_enabled = true;
    bool m_enabledState = false;  // OnEnable ran and OnDisable has not since
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyQueued = false;
};

}  // namespace platform
