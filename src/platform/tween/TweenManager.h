#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/time/FrameTime.h"
#include "platform/tween/Tween.h"

namespace platform {

// Owns every tween and delayed call and advances them once per frame, in the order they
// were started, so when two tweens drive one value the later one wins each frame.
class TweenManager {
public:
    explicit TweenManager(const FrameTime& time) : m_time(time) {}

    // The general tween: `apply` receives eased progress 0..1; `firstStep` is true when the
    // tween starts moving (after its delay), the moment to capture start values.
    TweenHandle Create(TweenTarget target, double duration, Tween::Apply apply);

    // A float from its value at the start to `end`.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration,
                   TweenTarget target = {});

    // Runs `callback` after `delay` seconds; real time unless told otherwise.
    TweenHandle DelayedCall(double delay, std::function<void()> callback, TimeMode mode = TimeMode::Unscaled,
                            TweenTarget target = {});

    // Counts of what was affected.
    int Kill(ObjectId target);
    int KillAll();
    int Pause(ObjectId target);
    int Play(ObjectId target);
    int Rewind(ObjectId target);
    bool IsTweening(ObjectId target) const;
    size_t ActiveCount() const;

    void Run();

private:
    const FrameTime& m_time;
    std::vector<TweenHandle> m_tweens;
    int m_iterating = 0;
};

}  // namespace platform
