#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Tween::Rewind() {
    m_elapsed = 0.0;
    m_started = false;
    m_completionPending = false;
    if (m_apply) m_apply(0.0, true);
    m_paused = true;
}

void Tween::Advance(double dt) {
    if (!IsActive() || m_paused) return;
    m_elapsed += dt;
    if (m_elapsed + kTimeEpsilon < m_delay) return;
    const double position = std::max(0.0, m_elapsed - m_delay);
    const bool first = !m_started;
    m_started = true;

    bool finished = false;
    double local = 0.0;
    bool backwards = false;
    if (m_duration <= 0.0) {
        local = 1.0;
        finished = true;
    } else {
        const double cycles = position / m_duration;
        const bool endless = m_loops < 0;
        const double loops = endless ? 0 : std::max(1, m_loops);
        if (!endless && cycles + kTimeEpsilon >= loops) {
            finished = true;
            local = 1.0;
            backwards = m_loopType == LoopType::Yoyo && static_cast<int>(loops) % 2 == 0;
        } else {
            const double whole = std::floor(cycles + kTimeEpsilon);
            local = std::clamp(cycles - whole, 0.0, 1.0);
            backwards = m_loopType == LoopType::Yoyo && static_cast<long long>(whole) % 2 == 1;
        }
    }
    double eased = Evaluate(m_ease, local);
    if (backwards) eased = 1.0 - eased;
    if (m_apply) m_apply(eased, first);
    if (m_onUpdate) m_onUpdate();
    if (finished) {
        m_completed = true;
        if (m_onComplete) {
            auto callback = std::move(m_onComplete);
            callback();
        }
    }
}

TweenHandle TweenManager::Create(TweenTarget target, double duration, Tween::Apply apply) {
    TweenHandle tween(new Tween(std::move(target), std::max(0.0, duration), std::move(apply), m_time.frameCount));
    if (tween->m_duration <= 0.0 && tween->m_apply) {
        // A 0-second tween shows its end value at once; its completion comes with the
        // next tween step, after the caller has had the chance to attach it.
        tween->m_apply(0.0, true);
        tween->m_apply(1.0, false);
        tween->m_started = true;
    }
    m_tweens.push_back(tween);
    return tween;
}

TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, double duration,
                             TweenTarget target) {
    auto start = std::make_shared<float>(0.0f);
    return Create(std::move(target), duration, [getter = std::move(getter), setter = std::move(setter), start, end](double t, bool first) {
        if (first) *start = getter();
        setter(t >= 1.0 ? end : static_cast<float>(*start + (end - *start) * t));
    });
}

TweenHandle TweenManager::DelayedCall(double delay, std::function<void()> callback, TimeMode mode, TweenTarget target) {
    TweenHandle tween = Create(std::move(target), 0.0, nullptr);
    tween->SetDelay(delay).SetUpdate(mode).OnComplete(std::move(callback));
    return tween;
}

int TweenManager::Kill(ObjectId target) {
    int count = 0;
    for (auto& tween : m_tweens)
        if (tween->IsActive() && tween->TargetId() == target && target != 0) {
            tween->Kill();
            ++count;
        }
    return count;
}

int TweenManager::KillAll() {
    int count = 0;
    for (auto& tween : m_tweens)
        if (tween->IsActive()) {
            tween->Kill();
            ++count;
        }
    return count;
}

int TweenManager::Pause(ObjectId target) {
    int count = 0;
    for (auto& tween : m_tweens)
        if (tween->IsActive() && tween->TargetId() == target) {
            tween->Pause();
            ++count;
        }
    return count;
}

int TweenManager::Play(ObjectId target) {
    int count = 0;
    for (auto& tween : m_tweens)
        if (tween->IsActive() && tween->TargetId() == target) {
            tween->Play();
            ++count;
        }
    return count;
}

int TweenManager::Rewind(ObjectId target) {
    int count = 0;
    for (auto& tween : m_tweens)
        if (tween->IsActive() && tween->TargetId() == target) {
            tween->Rewind();
            ++count;
        }
    return count;
}

bool TweenManager::IsTweening(ObjectId target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const TweenHandle& t) { return t->IsPlaying() && t->TargetId() == target; });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const TweenHandle& t) { return t->IsActive(); }));
}

void TweenManager::Run() {
    ++m_iterating;
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenHandle tween = m_tweens[i];
        if (!tween->IsActive()) continue;
        if (!tween->m_target.Alive()) {
            tween->Kill();
            continue;
        }
        if (tween->m_duration <= 0.0 && tween->m_delay <= 0.0 && tween->m_started) {
            // The immediate tween's value is already in place; only its completion is left.
            tween->m_completed = true;
            if (tween->m_onComplete) {
                auto callback = std::move(tween->m_onComplete);
                callback();
            }
            continue;
        }
        // A tween starts moving on the frame after it was created.
        if (tween->m_createdFrame >= m_time.frameCount) continue;
        tween->Advance(tween->m_timeMode == TimeMode::Scaled ? m_time.deltaTime : m_time.unscaledDeltaTime);
    }
    --m_iterating;
    if (m_iterating == 0) std::erase_if(m_tweens, [](const TweenHandle& t) { return !t->IsActive(); });
}

}  // namespace platform
