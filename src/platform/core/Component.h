#pragma once

#include <cstdint>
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
#define DECLARE_COMPONENT(QualifiedName)                             \
public:                                                              \
    static constexpr std::string_view kTypeName = QualifiedName;     \
    std::string_view TypeName() const override { return kTypeName; } \
                                                                     \
private:

std::string_view ShortTypeName(std::string_view qualifiedName);

// Where a component is in its life. Only the component changes it, when the engine drives
// it through a step (Wake, ApplyEnabled, RunStart, RunDestroy).
enum class ComponentState : uint8_t {
    Created,    // attached; its object has not been active since
    Disabled,   // woken; OnEnable is not in effect
    Enabled,    // OnEnable ran and OnDisable has not since
    Destroyed,  // torn down; handles read empty
};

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

    // The flag a user sets; the component runs when it is set and its object is active.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    ComponentState state() const { return IsDestroyed() ? ComponentState::Destroyed : m_state; }
    bool isActiveAndEnabled() const { return m_state == ComponentState::Enabled; }
    bool IsDestroyed() const { return !m_anchor->alive; }
    bool HasStarted() const { return m_started; }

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

    void Bind(GameObject& object, Engine& engine, ObjectId id);
    bool IsAwake() const { return m_state != ComponentState::Created && m_state != ComponentState::Destroyed; }
    // The lifecycle steps. Each is a no-op when the component is not in the state it
    // leaves, so the engine may ask twice; hooks may destroy the component meanwhile.
    void Wake();                 // Created -> Disabled, runs Awake
    bool ApplyEnabled(bool on);  // Disabled <-> Enabled, runs OnEnable / OnDisable; true if it changed
    void RunStart();             // the first Start of an enabled component
    void RunDestroy();           // OnDestroy if it woke; -> Destroyed

    GameObject* m_gameObject = nullptr;
    Engine* m_engine = nullptr;
    std::shared_ptr<Anchor> m_anchor;
    bool m_enabled = true;
    bool m_started = false;
    // Whether the type has an Update or LateUpdate of its own (set when it is added).
    bool m_updates = true;
    bool m_lateUpdates = true;
    ComponentState m_state = ComponentState::Created;
    // Where the engine lists it, so a release clears its entries without searching.
    static constexpr size_t kUnlisted = static_cast<size_t>(-1);
    size_t m_listSlot = kUnlisted;
    size_t m_updatedSlot = kUnlisted;
};

}  // namespace platform
