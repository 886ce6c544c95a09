#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/time/FrameTime.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {

// Owns every tween, sequence and delayed call and advances them once per frame, in the
// order they were started, so when two tweens drive one value the later one wins each
// frame. A tween starts moving on the frame after it was created; a 0-second tween shows
// its end value inside the call that creates it and completes at the next tween step.
class TweenManager {
public:
    explicit TweenManager(const FrameTime& time) : m_time(time) {}

    // The general tween: `apply` receives eased progress 0..1; `firstStep` is true when the
    // tween starts moving (after its delay), the moment to capture start values.
    TweenHandle Create(TweenTarget target, double duration, Tween::Apply apply);

    // A value from what the getter reads at the start to `end`; the last step sets `end`
    // exactly.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration, TweenTarget target = {});
    TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, double duration,
                   TweenTarget target = {});
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration, TweenTarget target = {});

    SequenceHandle CreateSequence(TweenTarget target = {});

    // Runs `callback` after `delay` seconds (real time unless told otherwise), unless
    // `target` (the object or component the call works on, usually the caller) is
    // destroyed first.
    TweenHandle DelayedCall(TweenTarget target, double delay, std::function<void()> callback, TimeMode mode = TimeMode::Unscaled);
    // A call that must run even when whoever asked for it is gone; it can only be stopped
    // through its handle or KillAll.
    TweenHandle DetachedDelayedCall(double delay, std::function<void()> callback, TimeMode mode = TimeMode::Unscaled);

    // By target: a component, or an object together with the components on it. Tweens
    // inside a sequence follow their sequence. Each returns how many tweens it affected;
    // kills never run completions.
    int Kill(ObjectId target);
    int KillAll();
    int Pause(ObjectId target);
    int Play(ObjectId target);
    // Back to the start values, delays included, and paused there.
    int Rewind(ObjectId target);
    bool IsTweening(ObjectId target) const;
    size_t ActiveCount() const;

    // A fresh seed for randomness that must repeat from run to run (shakes).
    uint32_t NextSeed();

    void Run();

private:
    template <typename Fn>
    int ForEachOf(ObjectId target, Fn fn);

    const FrameTime& m_time;
    std::vector<std::shared_ptr<Tween>> m_tweens;
    int m_iterating = 0;
    uint32_t m_seedCounter = 0;
};

}  // namespace platform
