/*
 * Turns elapsed seconds into calls on the animated value. Advance adds the frame's time, Render
 * works out which cycle that falls in and how far along, then Step eases it and hands it to the
 * apply function; the update callback follows, and the completion comes last. Step, ShowStart and
 * OnKilled are virtual, so a sequence reuses the same clock, loops and callbacks for a whole
 * timeline.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/FrameTime.h"

namespace platform {

std::shared_ptr<Anchor> OwnerAnchorOf(const Component& component) { return component.gameObject().SelfRef().GetAnchor(); }

void Tween::Kill() {
    if (m_killed) return;
    m_killed = true;
    OnKilled();
}

void Tween::Rewind() {
    if (m_killed) return;
    // Must come before m_started is cleared, because ShowStart does nothing for a tween that has
    // not started.
    ShowStart();
    m_elapsed = 0.0;
    m_started = false;
    m_completed = false;
    m_paused = true;
}

double Tween::Span() const {
    const int loops = m_loops < 0 ? 1 : std::max(1, m_loops);
    return m_delay + m_duration * loops;
}

void Tween::Advance(double dt) {
    if (!IsPlaying()) return;
    m_elapsed += dt;
    Render();
}

void Tween::Render() {
    if (m_elapsed + kTimeEpsilon < m_delay) {
        // A sequence running backwards into a child's delay shows the child's start.
        if (m_nested && m_started) Step(0.0, 0, false, false);
        return;
    }
    const double position = std::max(0.0, m_elapsed - m_delay);
    const bool first = !m_started;
    m_started = true;

    bool finished = false;
    double local = 1.0;
    int64_t cycle = 0;
    if (m_duration <= 0.0) {
        finished = true;
    } else {
        const double cycles = position / m_duration;
        const int loops = std::max(1, m_loops);
        if (m_loops >= 0 && cycles + kTimeEpsilon >= loops) {
            finished = true;
            cycle = loops - 1;
        } else {
            // With delay 1, duration 2 and 3 loops, elapsed 6 is position 5 and 2.5 cycles: cycle
            // 2, local 0.5. The epsilon can push whole just above cycles, and the clamp turns that
            // small negative into 0.
            const double whole = std::floor(cycles + kTimeEpsilon);
            local = std::clamp(cycles - whole, 0.0, 1.0);
            cycle = static_cast<int64_t>(whole);
        }
    }
    const bool backwards = m_loopType == LoopType::Yoyo && cycle % 2 == 1;
    Step(local, cycle, backwards, first);
    // The apply function may have killed the tween, after which neither callback may run.
    if (m_killed) return;
    if (m_onUpdate) m_onUpdate();
    if (finished && !m_completed) {
        // Set before the callback, so that a Rewind made inside it is not undone.
        m_completed = true;
        RunCompletion();
    }
}

void Tween::Step(double local, int64_t /*cycle*/, bool backwards, bool firstStep) {
    double eased = Evaluate(m_ease, local);
    if (backwards) eased = 1.0 - eased;
    if (m_apply) m_apply(eased, firstStep);
}

void Tween::ShowStart() {
    if (m_started && m_apply) m_apply(0.0, false);
}

void Tween::RunCompletion() {
    if (!m_onComplete) return;
    // A tween that can play again keeps its completion; one that is done with gives it up,
    // which also breaks the cycle of a callback that holds the tween's own handle.
    const bool again = m_autoKill == AutoKill::No || m_nested;
    auto callback = again ? m_onComplete : std::move(m_onComplete);
    callback();
}

}  // namespace platform
