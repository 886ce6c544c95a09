/*
 * Plays one named state at a time and feeds its progress to that state's setters. Play picks the
 * state and shows its start, Update advances the time and follows `next`, and both push the result
 * out through ApplyKeys. The current state is kept as an index into m_states, with -1 for none, so
 * it stays right when the vector grows; states are not removed here.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/FrameTime.h"

namespace platform {

// An existing name gets its new length and loop flag but keeps its `next` and keys. The returned
// reference points into m_states, so adding another state may leave it dangling; finish setting up
// one state before adding the next.
AnimatorState& Animator::AddState(std::string name, float length, bool loop) {
    for (AnimatorState& s : m_states)
        if (s.name == name) {
            s.length = length;
            s.loop = loop;
            return s;
        }
    m_states.push_back({std::move(name), length, loop, {}, {}});
    return m_states.back();
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (const AnimatorState& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

void Animator::Play(const std::string& name, float normalizedTime) {
    const AnimatorState* state = Find(name);
    if (!state) {
        Log().Warning("Animator on {}: no state named \"{}\"", gameObject().name(), name);
        return;
    }
    m_current = static_cast<int>(state - m_states.data());
    // NaN and infinite start times become 0, as do negative ones; a start past 1 is kept.
    m_normalizedTime = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    m_holdStart = true;
    ApplyKeys();
    // Copy: a listener may add states.
    const std::string entered = state->name;
    onStateEntered.Invoke(entered);
}

AnimatorStateInfo Animator::GetCurrentState() const {
    if (m_current < 0) return {};
    const AnimatorState& s = m_states[static_cast<size_t>(m_current)];
    return {s.name, s.length, m_normalizedTime};
}

void Animator::OnEnable() {
    if (m_current < 0 && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    // Tries again here because the default may have been named, or its state added, after the
    // animator was enabled.
    if (m_current < 0 && !defaultState.empty()) Play(defaultState);
    if (m_current < 0) return;
    if (m_holdStart) {
        m_holdStart = false;
        return;
    }
    const AnimatorState& s = m_states[static_cast<size_t>(m_current)];
    const double dt = updateMode == AnimatorUpdateMode::Normal ? Time().deltaTime : Time().unscaledDeltaTime;
    // Time is counted in state lengths: 0.1 s at speed 1 in a 0.5 s state adds 0.2. A state
    // without a length is at its end at once, which avoids the division.
    if (s.length > 0) m_normalizedTime += static_cast<float>(dt * speed / s.length);
    else m_normalizedTime = 1.0f;
    // Without a `next` that exists, a state that does not loop stays current and its time keeps
    // growing past 1.
    if (!s.loop && m_normalizedTime >= 1.0f && !s.next.empty() && Find(s.next)) {
        // The setters get the exact end value before the next state starts. Overshoot is dropped:
        // at 1.3 the next state still begins at 0, not 0.3.
        m_normalizedTime = 1.0f;
        ApplyKeys();
        Play(std::string(s.next));
        return;
    }
    ApplyKeys();
}

void Animator::ApplyKeys() const {
    if (m_current < 0) return;
    const AnimatorState& s = m_states[static_cast<size_t>(m_current)];
    // At time 2.25 a looping state shows 0.25 and any other state shows 1.
    const float t = s.loop ? m_normalizedTime - std::floor(m_normalizedTime) : std::min(m_normalizedTime, 1.0f);
    // Runs over a copy of the keys, since a setter may add states or keys and so move the
    // originals.
    for (const auto& key : std::vector(s.keys)) key(t);
}

}  // namespace platform
