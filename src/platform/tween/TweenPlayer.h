#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/TweenManager.h"

namespace platform {

// Base of the components that hold one tween configured in their fields (as a scene
// builder sets them) and play it on request. Play is a no-op while playing, resumes when
// paused and does nothing once the tween has run to its end, until Rewind or Restart;
// after Kill it builds the tween afresh from where the object stands. End events run on
// natural completion only.
class TweenPlayer : public Component {
public:
    double duration = 1.0;
    double delay = 0.0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TimeMode timeMode = TimeMode::Scaled;
    bool autoPlay = true;
    bool autoKill = true;
    std::vector<std::function<void()>> onComplete;

    void Play();
    void Pause();
    // Stops where it stands, without end events.
    void Kill();
    // Back to the start values, delay included, and paused there.
    void Rewind();
    void Restart();

    bool IsPlaying() const { return m_tween && m_tween->IsPlaying(); }
    bool IsComplete() const { return m_finished || (m_tween && m_tween->IsComplete()); }
    const TweenHandle& tween() const { return m_tween; }

protected:
    // The tween itself; the base applies the timing fields. Empty when there is nothing
    // to animate (logged by the implementation).
    virtual TweenHandle CreateTween(TweenManager& tweens) = 0;
    // Remembers and puts back the animated value, for a rewind after the tween is gone.
    virtual void CaptureStart() = 0;
    virtual void RestoreStart() = 0;

    void Start() override;
    void OnDestroy() override;

private:
    TweenHandle m_tween;
    bool m_finished = false;  // ran to its end and was auto-killed
    bool m_captured = false;
};

}  // namespace platform
