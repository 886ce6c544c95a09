#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

class TweenManager;
class Sequence;
class GameObject;

enum class TimeMode { Scaled, Unscaled };
enum class LoopType { Restart, Yoyo };
// A tween that is not auto-killed stays registered once complete, so it can be rewound
// and played again.
enum class AutoKill { Yes, No };

inline constexpr int kInfiniteLoops = -1;

// The anchor of the object a component sits on, so that a tween bound to a component can
// also be found (killed, paused) through its object.
std::shared_ptr<Anchor> OwnerAnchorOf(const Component& component);

// What a tween animates: a component (with its object) or an object. A tween whose target
// is destroyed ends without completing.
struct TweenTarget {
    std::shared_ptr<Anchor> anchor;
    std::shared_ptr<Anchor> owner;

    TweenTarget() = default;
    explicit TweenTarget(std::shared_ptr<Anchor> a) : anchor(std::move(a)) {}
    template <typename T>
    TweenTarget(const Ref<T>& ref) : anchor(ref.GetAnchor()) {
        if constexpr (std::is_base_of_v<Component, T>)
            if (const T* target = ref.Get()) owner = OwnerAnchorOf(*target);
    }
    ObjectId Id() const { return anchor ? anchor->id : 0; }
    bool Matches(ObjectId id) const { return id != 0 && (Id() == id || (owner && owner->id == id)); }
    bool Alive() const { return (!anchor || anchor->alive) && (!owner || owner->alive); }
};

// One running tween, sequence or delayed call. Created through TweenManager; settings chain:
// `tweens.To(...)->SetEase(Ease::Linear).OnComplete(done);`.
class Tween {
public:
    using Apply = std::function<void(double easedProgress, bool firstStep)>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease) {
        m_ease = ease;
        return *this;
    }
    Tween& SetDelay(double seconds) {
        m_delay = seconds;
        return *this;
    }
    // `loops` cycles in all (kInfiniteLoops = until killed); a yoyo cycle runs backwards
    // every second time, so an even count ends where it started.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        m_loops = loops;
        m_loopType = type;
        return *this;
    }
    Tween& SetUpdate(TimeMode mode) {
        m_timeMode = mode;
        return *this;
    }
    Tween& SetAutoKill(AutoKill autoKill) {
        m_autoKill = autoKill;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        m_onComplete = std::move(callback);
        return *this;
    }
    Tween& OnUpdate(std::function<void()> callback) {
        m_onUpdate = std::move(callback);
        return *this;
    }

    // Ends the tween where it stands; completion callbacks never run on a kill. Killing a
    // sequence kills everything in it.
    void Kill();
    void Pause() { m_paused = true; }
    void Play() { m_paused = false; }
    // Back to the start values, delay included, and paused there.
    void Rewind();

    bool IsActive() const { return !m_killed && !(m_completed && m_autoKill == AutoKill::Yes); }
    bool IsPlaying() const { return IsActive() && !m_paused && !m_completed; }
    bool IsComplete() const { return m_completed; }
    bool IsNested() const { return m_nested; }
    double Duration() const { return m_duration; }
    double Delay() const { return m_delay; }
    // Seconds played, the delay included.
    double Elapsed() const { return m_elapsed; }
    ObjectId TargetId() const { return m_target.Id(); }
    const TweenTarget& Target() const { return m_target; }

protected:
    Tween(TweenTarget target, double duration, Apply apply, int64_t createdFrame)
        : m_target(std::move(target)), m_duration(duration), m_apply(std::move(apply)), m_createdFrame(createdFrame) {}

    // Shows one point of a cycle: `local` is linear progress 0..1 in cycle `cycle`, which
    // runs backwards for the odd cycles of a yoyo.
    virtual void Step(double local, int64_t cycle, bool backwards, bool firstStep);
    // Puts the start values back, for Rewind.
    virtual void ShowStart();
    virtual void OnKilled() {}

    // Length of one pass through everything, delay and finite loops included.
    double Span() const;
    // Shows the state at m_elapsed; runs the completion when the end is reached.
    void Render();

    void RunCompletion();

    TweenTarget m_target;
    double m_duration;
    Apply m_apply;
    int64_t m_createdFrame;
    Ease m_ease = kDefaultEase;
    double m_delay = 0.0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    TimeMode m_timeMode = TimeMode::Scaled;
    AutoKill m_autoKill = AutoKill::Yes;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    double m_elapsed = 0.0;  // including the delay
    bool m_started = false;
    bool m_killed = false;
    bool m_completed = false;
    bool m_paused = false;
    bool m_nested = false;  // owned and driven by a sequence

private:
    friend class TweenManager;
    friend class Sequence;
    void Advance(double dt);
};

// Non-owning handle of a tween, sequence or delayed call, like a routine handle: the
// TweenManager (or the sequence it sits in) owns the tween, and the handle reads empty
// once the manager has let go of it, on the tween step after it was killed or ended.
// Check it before use when it was kept across frames:
// `if (m_fade) m_fade->Kill();`.
template <typename T>
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(std::nullptr_t) {}
    explicit TweenRef(const std::shared_ptr<T>& tween) : m_tween(tween) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*> TweenRef(const TweenRef<U>& other) : m_tween(other.m_tween) {}

        // The manager keeps the tween alive while the handle's caller runs on the main thread.
        T* Get() const { return m_tween.lock().get(); }
        T* operator->() const { return Get(); }
        T& operator*() const { return *Get(); }
        explicit operator bool() const { return !m_tween.expired(); }
        void Reset() { m_tween.reset(); }
        // The owning pointer, for a sequence taking the tween in.
        std::shared_ptr<T> Lock() const { return m_tween.lock(); }

        friend bool operator==(const TweenRef& a, const TweenRef& b) { return a.Get() == b.Get(); }

    private:
        template <typename U>
        friend class TweenRef;
        std::weak_ptr<T> m_tween;
};

using TweenHandle = TweenRef<Tween>;

}  // namespace platform
