#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// A timeline of tweens, callbacks and pauses that plays, pauses, loops and dies as one
// tween. Appended tweens stop running by themselves: the sequence drives them, they
// capture their start values when the timeline reaches them, and their own completions
// run when they end inside it. Killing the sequence kills them and runs no completion.
// Build it before its first step (the frame it was created on); an endless child plays
// a single cycle in a sequence.
class Sequence : public Tween {
public:
    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the last appended tween, so both play together.
    Sequence& Join(const TweenHandle& tween);
    // At `time` seconds from the start of the timeline.
    Sequence& Insert(double time, const TweenHandle& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double time, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(TweenTarget target, int64_t createdFrame) : Tween(std::move(target), 0.0, nullptr, createdFrame) {}

    struct Item {
        double start = 0.0;
        std::shared_ptr<Tween> tween;    // empty for a callback
        std::function<void()> callback;  // runs once per pass
        bool fired = false;
        bool rewound = false;  // driven back to its start by a backward pass
    };

    void Step(double local, int64_t cycle, bool backwards, bool firstStep) override;
    void ShowStart() override;
    void OnKilled() override;

    void Add(double start, const TweenHandle& tween);
    void DriveForward(double position);
    void DriveBackward(double position);
    void ResetPass();

    std::vector<Item> m_items;
    double m_lastAppendStart = 0.0;
    int64_t m_cycle = 0;
    bool m_cycleBackwards = false;
};

using SequenceHandle = TweenRef<Sequence>;

}  // namespace platform
