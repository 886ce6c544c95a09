/*
 * Places tweens and callbacks on one timeline and drives them from the sequence's own progress.
 * The building calls add items and stretch the duration; Step() then turns progress into a
 * position and passes it to a forward or backward drive, which sets each child's elapsed time and
 * renders it. Flags on the items and children keep finished steps from running twice, and they are
 * cleared between passes. Callbacks fire only while driving forward.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/time/FrameTime.h"

namespace platform {

Sequence& Sequence::Append(const TweenHandle& tween) {
    // Noted before Add() stretches the duration. After Append of 1 s and Join of 2 s, both start
    // at 0 and the next Append starts at 2. An interval does not move this mark.
    m_lastAppendStart = m_duration;
    Add(m_duration, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    Add(m_lastAppendStart, tween);
    return *this;
}

Sequence& Sequence::Insert(double time, const TweenHandle& tween) {
    Add(std::max(0.0, time), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    m_duration += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) { return InsertCallback(m_duration, std::move(callback)); }

Sequence& Sequence::InsertCallback(double time, std::function<void()> callback) {
    time = std::max(0.0, time);
    m_items.push_back(Item{time, nullptr, std::move(callback), false, false});
    m_duration = std::max(m_duration, time);
    return *this;
}

void Sequence::Add(double start, const TweenHandle& handle) {
    std::shared_ptr<Tween> tween = handle.Lock();
    // A tween can sit in one sequence only, and only once; otherwise two items would set its
    // elapsed time. Refused tweens are skipped silently.
    if (!tween || tween.get() == this || tween->m_nested || !tween->IsActive()) return;
    tween->m_nested = true;
    // An endless child would have no finite span to add to the duration.
    if (tween->m_loops < 0) tween->m_loops = 1;
    m_items.push_back(Item{start, tween, nullptr, false, false});
    m_duration = std::max(m_duration, start + tween->Span());
}

void Sequence::Step(double local, int64_t cycle, bool backwards, bool firstStep) {
    // In a 4 s timeline, progress 0.25 is position 1 forwards and 3 backwards.
    const double position = (backwards ? 1.0 - local : local) * m_duration;
    if (firstStep) {
        m_cycle = cycle;
        m_cycleBackwards = backwards;
    }
    if (cycle != m_cycle) {
        // Finish the pass that was running before the next one begins.
        if (m_cycleBackwards) DriveBackward(0.0);
        else DriveForward(m_duration);
        // A callback run just above may have killed this sequence.
        if (m_killed) return;
        if (m_loopType == LoopType::Restart) {
            for (size_t i = m_items.size(); i-- > 0;)
                if (std::shared_ptr<Tween> child = m_items[i].tween; child && !child->m_killed) child->ShowStart();
        }
        // A backward pass keeps the flags, as it has to take back what the forward pass has shown.
        if (!backwards) ResetPass();
        m_cycle = cycle;
        m_cycleBackwards = backwards;
    }
    if (backwards) DriveBackward(position);
    else DriveForward(position);
}

void Sequence::DriveForward(double position) {
    // By index: a callback may append to this sequence.
    for (size_t i = 0; i < m_items.size() && !m_killed; ++i) {
        // Items stand in the order they were added, not by start time, so a later one may already
        // be due and the loop cannot stop here.
        if (position + kTimeEpsilon < m_items[i].start) continue;
        if (!m_items[i].tween) {
            if (m_items[i].fired) continue;
            // Set before the call, so a callback that drives this sequence again does not run
            // twice.
            m_items[i].fired = true;
            // Called through a copy, because appending inside the callback can move the items in
            // memory while it runs.
            auto callback = m_items[i].callback;
            if (callback) callback();
            continue;
        }
        std::shared_ptr<Tween> child = m_items[i].tween;
        if (child->m_killed || child->m_completed) continue;
        if (!child->m_target.Alive()) {
            child->Kill();
            continue;
        }
        // A child starting at 1 with a span of 0.5 gets 0.5 at position 1.7, so a long frame still
        // lands on its end.
        child->m_elapsed = std::clamp(position - m_items[i].start, 0.0, child->Span());
        child->Render();
    }
}

void Sequence::DriveBackward(double position) {
    // The mirror of a forward pass: a step is reached once the position falls below its
    // end, and left alone once it has been taken back to its start.
    // By index: an update callback may append to this sequence.
    for (size_t i = m_items.size(); i-- > 0 && !m_killed;) {
        std::shared_ptr<Tween> child = m_items[i].tween;
        const double start = m_items[i].start;
        // A child that has not started has shown nothing to take back.
        if (!child || child->m_killed || !child->m_started || m_items[i].rewound) continue;
        if (position + kTimeEpsilon >= start + child->Span()) continue;
        if (!child->m_target.Alive()) {
            child->Kill();
            continue;
        }
        child->m_elapsed = std::clamp(position - start, 0.0, child->Span());
        child->Render();
        // Once back at its start a child is not rendered again in this pass, so it cannot
        // overwrite an earlier step that drives the same value.
        m_items[i].rewound = child->m_elapsed <= 0.0;
    }
}

// Resets only the bookkeeping; no value on screen changes until the next drive.
void Sequence::ResetPass() {
    for (Item& item : m_items) {
        item.fired = false;
        item.rewound = false;
        if (item.tween) {
            item.tween->m_completed = false;
            item.tween->m_elapsed = 0.0;
        }
    }
}

void Sequence::ShowStart() {
    // Backwards, so that where two steps drive one value the first step's start wins.
    for (size_t i = m_items.size(); i-- > 0;) {
        std::shared_ptr<Tween> child = m_items[i].tween;
        if (!child || child->m_killed) continue;
        child->ShowStart();
        // Makes DriveBackward() pass over the child until it has been started anew.
        child->m_started = false;
    }
    ResetPass();
    m_cycle = 0;
    m_cycleBackwards = false;
}

void Sequence::OnKilled() {
    for (Item& item : m_items)
        if (item.tween) item.tween->Kill();
}

}  // namespace platform
