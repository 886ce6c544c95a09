/*
 * Moves a component through its lifecycle states and hands its timed work to the engine's
 * schedulers. Bind has to come first, since everything else reads the object, engine or anchor it
 * stores. Each lifecycle step records the new state before it calls the hook, so a hook that
 * re-enters finds the step already taken. Routines and delayed calls are filed under the
 * component's Id, which is how the engine finds and stops them later.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// "Brondel.DataUser" gives "DataUser"; a name without a dot comes back whole. The result is a view
// into the argument, so it lives no longer than that text.
std::string_view ShortTypeName(std::string_view qualifiedName) {
    const size_t dot = qualifiedName.rfind('.');
    return dot == std::string_view::npos ? qualifiedName : qualifiedName.substr(dot + 1);
}

Component::~Component() = default;

Logger& Component::Log() const { return m_engine->Log(); }

const FrameTime& Component::Time() const { return m_engine->Time(); }

// Before Awake only the flag is recorded; Engine::Wake reads it once Awake has run.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_gameObject) m_gameObject->NoteShapeChange();
    if (!IsAwake() || IsDestroyed()) return;
    m_engine->SetEnabledState(*this, enabled && m_gameObject->activeInHierarchy());
}

void Component::Bind(GameObject& object, Engine& engine, ObjectId id) {
    m_gameObject = &object;
    m_engine = &engine;
    m_anchor = std::make_shared<Anchor>();
    m_anchor->id = id;
}

void Component::Wake() {
    if (m_state != ComponentState::Created || IsDestroyed()) return;
    m_state = ComponentState::Disabled;
    Awake();
}

// True means a transition took place, even if the hook has since undone it, so callers must check
// the state again.
bool Component::ApplyEnabled(bool on) {
    if (IsDestroyed()) return false;
    if (on && m_state == ComponentState::Disabled) {
        m_state = ComponentState::Enabled;
        OnEnable();
        return true;
    }
    if (!on && m_state == ComponentState::Enabled) {
        m_state = ComponentState::Disabled;
        OnDisable();
        return true;
    }
    return false;
}

void Component::RunStart() {
    if (m_started || m_state != ComponentState::Enabled || IsDestroyed()) return;
    m_started = true;
    Start();
}

// Only the state changes here. The anchor stays alive until Engine::Release, so handles still
// resolve inside OnDestroy.
void Component::RunDestroy() {
    if (m_state == ComponentState::Destroyed) return;
    // Read before the state is overwritten, because IsAwake is false once it is Destroyed.
    const bool woke = IsAwake();
    m_state = ComponentState::Destroyed;
    if (woke) OnDestroy();
}

// The test is on the object, not the enabled flag: a disabled component on an active object may
// start routines.
RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !m_gameObject->activeInHierarchy()) {
        Log().Error("Coroutine couldn't be started because the game object '{}' is inactive!", m_gameObject->name());
        return {};
    }
    return m_engine->Routines().Start(std::move(routine), Id());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) m_engine->Routines().Stop(handle);
}

void Component::StopAllRoutines() { m_engine->Routines().StopAllOf(Id()); }

void Component::Invoke(std::string key, std::function<void()> call, double delay) {
    if (IsDestroyed()) return;
    m_engine->Invokes().Add(m_anchor, std::move(key), std::move(call), delay, 0.0);
}

void Component::InvokeRepeating(std::string key, std::function<void()> call, double firstDelay, double period) {
    if (IsDestroyed()) return;
    m_engine->Invokes().Add(m_anchor, std::move(key), std::move(call), firstDelay, period);
}

void Component::CancelInvoke(std::string_view key) { m_engine->Invokes().Cancel(Id(), key); }

void Component::CancelInvoke() { m_engine->Invokes().CancelAll(Id()); }

bool Component::IsInvoking(std::string_view key) const { return m_engine->Invokes().IsPending(Id(), key); }

}  // namespace platform
