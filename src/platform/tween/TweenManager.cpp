/*
 * Creates tweens, keeps them alive in one list and moves them forward. Run visits the list in
 * creation order, kills tweens whose target is gone, advances the others, and then drops what is
 * finished, killed or taken over by a sequence. Calls that work on a target never remove list
 * entries but leave that to Run, so they do not disturb its loop when made from a tween callback.
 * Nested tweens are skipped throughout, since their sequence drives them.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace platform {

namespace {

float Mix(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
Vector2 Mix(Vector2 a, Vector2 b, double t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Color Mix(Color a, Color b, double t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)}; }

// Interpolation would land a few ulps off the ends, and callers compare end values with
// `==`; overshooting eases still pass through.
template <typename T>
Tween::Apply ValueApply(std::function<T()> getter, std::function<void(T)> setter, T end) {
    // The start sits behind a shared pointer because the lambda's own captures are const, and
    // copies of the apply function then see the same captured start.
    auto start = std::make_shared<T>();
    return [getter = std::move(getter), setter = std::move(setter), start, end](double t, bool first) {
        if (first) *start = getter();
        setter(t == 1.0 ? end : t == 0.0 ? *start : Mix(*start, end, t));
    };
}

}  // namespace

TweenHandle TweenManager::Create(TweenTarget target, double duration, Tween::Apply apply) {
    std::shared_ptr<Tween> tween(new Tween(std::move(target), std::max(0.0, duration), std::move(apply), m_time.frameCount));
    if (tween->m_duration <= 0.0 && tween->m_apply) {
        // A 0-second tween shows its end value at once; its completion comes with the
        // next tween step, after the caller has had the chance to attach it.
        tween->m_apply(0.0, true);
        tween->m_apply(1.0, false);
        // Tells Run that the value is already in place, so with no delay it goes straight to the
        // completion; otherwise the apply function would run again and capture the end value as
        // its start.
        tween->m_started = true;
    }
    m_tweens.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration,
                             TweenTarget target) {
    return Create(std::move(target), duration, ValueApply(std::move(getter), std::move(setter), end));
}

TweenHandle TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, double duration,
                             TweenTarget target) {
    return Create(std::move(target), duration, ValueApply(std::move(getter), std::move(setter), end));
}

TweenHandle TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, double duration,
                             TweenTarget target) {
    return Create(std::move(target), duration, ValueApply(std::move(getter), std::move(setter), end));
}

SequenceHandle TweenManager::CreateSequence(TweenTarget target) {
    std::shared_ptr<Sequence> sequence(new Sequence(std::move(target), m_time.frameCount));
    m_tweens.push_back(sequence);
    return SequenceHandle(sequence);
}

TweenHandle TweenManager::DelayedCall(TweenTarget target, double delay, std::function<void()> callback, TimeMode mode) {
    // With no apply function m_started stays false, so even a delay of 0 waits for a later frame
    // and completes through Render.
    TweenHandle tween = Create(std::move(target), 0.0, nullptr);
    tween->SetDelay(delay).SetUpdate(mode).OnComplete(std::move(callback));
    return tween;
}

TweenHandle TweenManager::DetachedDelayedCall(double delay, std::function<void()> callback, TimeMode mode) {
    return DelayedCall(TweenTarget{}, delay, std::move(callback), mode);
}

template <typename Fn>
int TweenManager::ForEachOf(ObjectId target, Fn fn) {
    int count = 0;
    // The index and the local shared_ptr stay valid if fn makes the list grow, where iterators
    // might not.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        const std::shared_ptr<Tween> tween = m_tweens[i];
        if (tween->IsActive() && !tween->m_nested && tween->m_target.Matches(target)) {
            fn(*tween);
            ++count;
        }
    }
    return count;
}

int TweenManager::Kill(ObjectId target) {
    return ForEachOf(target, [](Tween& t) { t.Kill(); });
}

int TweenManager::KillAll() {
    int count = 0;
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        const std::shared_ptr<Tween> tween = m_tweens[i];
        if (tween->IsActive() && !tween->m_nested) {
            tween->Kill();
            ++count;
        }
    }
    return count;
}

int TweenManager::Pause(ObjectId target) {
    return ForEachOf(target, [](Tween& t) { t.Pause(); });
}

int TweenManager::Play(ObjectId target) {
    return ForEachOf(target, [](Tween& t) { t.Play(); });
}

int TweenManager::Rewind(ObjectId target) {
    // Latest first, so that where two tweens drive one value the earliest start wins.
    std::vector<std::shared_ptr<Tween>> matched;
    for (const std::shared_ptr<Tween>& tween : m_tweens)
        if (tween->IsActive() && !tween->m_nested && tween->m_target.Matches(target)) matched.push_back(tween);
    // If A started at 0 and B later at 5 on the same value, B puts back 5 and then A puts back 0.
    // The separate list also keeps the walk intact if a setter creates tweens.
    for (auto it = matched.rbegin(); it != matched.rend(); ++it) (*it)->Rewind();
    return static_cast<int>(matched.size());
}

bool TweenManager::IsTweening(ObjectId target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [&](const std::shared_ptr<Tween>& t) { return t->IsPlaying() && !t->m_nested && t->m_target.Matches(target); });
}

// Counts paused tweens too, and completed ones kept by AutoKill::No, both of which IsTweening
// leaves out.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const std::shared_ptr<Tween>& t) { return t->IsActive() && !t->m_nested; }));
}

// Each scrambling step is reversible in 32 bits, so counter values 1, 2, 3 and on give distinct
// seeds until the counter wraps. Starting at 1 also avoids 0, which would scramble to 0, the value
// ShakeOptions uses to ask for the next seed.
uint32_t TweenManager::NextSeed() {
    // SplitMix-style scrambling of a counter: the same seeds in every run.
    uint32_t z = (++m_seedCounter) * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

void TweenManager::Run() {
    ++m_iterating;
    // Fixed up front, so tweens created by callbacks during the loop wait for the next Run.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> tween = m_tweens[i];
        if (!tween->IsPlaying() || tween->m_nested) continue;
        // Checked ahead of the completion below, so a call bound to a destroyed object does not
        // fire.
        if (!tween->m_target.Alive()) {
            tween->Kill();
            continue;
        }
        if (tween->m_duration <= 0.0 && tween->m_delay <= 0.0 && tween->m_started) {
            // The immediate tween's value is already in place; only its completion is left.
            tween->m_completed = true;
            tween->RunCompletion();
            continue;
        }
        // An empty sequence has duration 0 and would complete on its first step; skipping the
        // creation frame gives the caller time to fill it.
        if (tween->m_createdFrame >= m_time.frameCount) continue;
        tween->Advance(tween->m_timeMode == TimeMode::Scaled ? m_time.deltaTime : m_time.unscaledDeltaTime);
    }
    --m_iterating;
    // If a callback calls Run again, the counter is still above 0 when that inner call ends, so
    // erasing waits for the outermost Run and the outer loop's indices stay valid.
    if (m_iterating == 0) std::erase_if(m_tweens, [](const std::shared_ptr<Tween>& t) { return !t->IsActive() || t->m_nested; });
}

}  // namespace platform
