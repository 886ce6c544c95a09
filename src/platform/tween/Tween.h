#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

class TweenManager;

enum class TimeMode { Scaled, Unscaled };
enum class LoopType { Restart, Yoyo };

// What a tween animates. A tween whose target is destroyed ends without completing.
struct TweenTarget {
    std::shared_ptr<Anchor> anchor;

    TweenTarget() = default;
    explicit TweenTarget(std::shared_ptr<Anchor> a) : anchor(std::move(a)) {}
    template <typename T>
    TweenTarget(const Ref<T>& ref) : anchor(ref.GetAnchor()) {}
    ObjectId Id() const { return anchor ? anchor->id : 0; }
    bool Alive() const { return !anchor || anchor->alive; }
};

// One running tween or delayed call. Created through TweenManager; settings chain:
// `tweens.To(...)->SetEase(Ease::Linear).OnComplete(done);`.
class Tween {
public:
    using Apply = std::function<void(double easedProgress, bool firstStep)>;

    Tween& SetEase(Ease ease) { m_ease = ease; return *this; }
    Tween& SetDelay(double seconds) { m_delay = seconds; return *this; }
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { m_loops = loops; m_loopType = type; return *this; }
    Tween& SetUpdate(TimeMode mode) { m_timeMode = mode; return *this; }
    Tween& OnComplete(std::function<void()> callback) { m_onComplete = std::move(callback); return *this; }
    Tween& OnUpdate(std::function<void()> callback) { m_onUpdate = std::move(callback); return *this; }

    // Ends the tween where it stands; completion callbacks never run on a kill.
    void Kill() { m_killed = true; }
    void Pause() { m_paused = true; }
    void Play() { m_paused = false; }
    bool IsActive() const { return !m_killed && !m_completed; }
    bool IsPlaying() const { return IsActive() && !m_paused; }
    bool IsComplete() const { return m_completed; }
    double Duration() const { return m_duration; }
    double Elapsed() const { return m_elapsed; }
    ObjectId TargetId() const { return m_target.Id(); }
    // Back to the start, delay included, and paused there.
    void Rewind();

private:
    friend class TweenManager;
    Tween(TweenTarget target, double duration, Apply apply, int64_t createdFrame)
        : m_target(std::move(target)), m_duration(duration), m_apply(std::move(apply)), m_createdFrame(createdFrame) {}

    void Advance(double dt);

    TweenTarget m_target;
    double m_duration;
    Apply m_apply;
    int64_t m_createdFrame;
    Ease m_ease = kDefaultEase;
    double m_delay = 0.0;
    int m_loops = 1;  // -1 = forever
    LoopType m_loopType = LoopType::Restart;
    TimeMode m_timeMode = TimeMode::Scaled;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    double m_elapsed = 0.0;  // including the delay
    bool m_started = false;
    bool m_killed = false;
    bool m_completed = false;
    bool m_paused = false;
    bool m_completionPending = false;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace platform
