/*
 * Builds a tween on the first Play, reuses it while it is active, and remembers a finished one so
 * that Play stays idle until a rewind or kill.
 */
#include "platform/tween/TweenPlayer.h"

#include "platform/core/Engine.h"

namespace platform {

void TweenPlayer::Start() {
    if (autoPlay) Play();
}

void TweenPlayer::OnDestroy() {
    if (m_tween) m_tween->Kill();
}

void TweenPlayer::Play() {
    if (m_tween && m_tween->IsActive()) {
        // A completed tween that is not auto-killed is still active, and is left at its end.
        if (!m_tween->IsComplete()) m_tween->Play();
        return;
    }
    if (m_finished || IsDestroyed()) return;
    // Has to precede CreateTween, since a 0-second tween writes its end value during creation.
    CaptureStart();
    m_captured = true;
    m_tween = CreateTween(engine().Tweens());
    if (!m_tween) return;
    m_tween->SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUpdate(timeMode)
        .SetAutoKill(autoKill ? AutoKill::Yes : AutoKill::No);
    Ref<TweenPlayer> self = SelfRef<TweenPlayer>();
    m_tween->OnComplete([self] {
        if (!self) return;
        if (self->autoKill) self->m_finished = true;
        // Iterates over a copy, because a listener may edit the list or destroy this component.
        auto listeners = self->onComplete;
        for (auto& listener : listeners) {
            if (!self) return;
            if (listener) listener();
        }
    });
}

void TweenPlayer::Pause() {
    if (m_tween) m_tween->Pause();
}

void TweenPlayer::Kill() {
    if (m_tween) m_tween->Kill();
    m_tween.Reset();
    m_finished = false;
}

void TweenPlayer::Rewind() {
    if (m_tween && m_tween->IsActive()) {
        m_tween->Rewind();
        return;
    }
    if (m_finished && m_captured) {
        RestoreStart();
        m_finished = false;
        m_tween.Reset();
    }
}

void TweenPlayer::Restart() {
    Rewind();
    Play();
}

}  // namespace platform
