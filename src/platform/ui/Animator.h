#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace platform {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// One state of an animator: a length, whether it loops, the state that follows when it
// ends, and the property setters it drives, each called with the state's normalized time
// (0..1) every frame it plays.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::string next;
    std::vector<std::function<void(float normalizedTime)>> keys;
};

struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    // Goes past 1 for a state that does not loop and has no next state.
    float normalizedTime = 0;
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

// Plays named states. Play starts a state from its beginning, also when it is the one
// playing, so a reward effect can be replayed. Time runs on scaled time unless the update
// mode says otherwise; the first update after Play still shows time 0.
class Animator : public Component {
    DECLARE_COMPONENT("UI.Animator")
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;
    // Entered when the animator is enabled (or at its next update) while no state plays.
    std::string defaultState;
    Signal<const std::string&> onStateEntered;

    AnimatorState& AddState(std::string name, float length, bool loop = false);
    bool HasState(const std::string& name) const;
    // Unknown names are logged and change nothing.
    void Play(const std::string& name, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentState() const;

protected:
    void OnEnable() override;
    // A disabled animator forgets its state, so enabling it again starts the default one.
    void OnDisable() override { m_current = -1; }
    void Update() override;

private:
    const AnimatorState* Find(const std::string& name) const;
    void ApplyKeys() const;

    std::vector<AnimatorState> m_states;
    int m_current = -1;
    float m_normalizedTime = 0;
    // The first update after Play shows the state's start.
    bool m_holdStart = false;
};

}  // namespace platform
