/*
 * Drives tween sequences through the engine's own frames and checks the order, timing and final
 * values of their steps. The tweens read and write two floats on a small component, and callbacks
 * made by Mark append "name@frame" to a shared list, so one comparison covers both order and time.
 * Begin has to run before the frames that are counted. Simulated time passes through Advance,
 * Frames or a direct Tick, and the expected frame numbers rest on 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

// Two plain floats for tweens to change, on a real component, so that it can also be the target a
// tween is bound to and be destroyed with its object.
class Holder : public Component {
    DECLARE_COMPONENT("Tests.Holder")
public:
    float a = 0.0f;
    float b = 0.0f;
};

// Records what ran and at which frame, so order and timing can be checked together.
class SequenceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { holder = &LoadScene().CreateObject("H").AddComponent<Holder>(); }

    TweenManager& tweens() { return engine().Tweens(); }
    TweenHandle TweenA(float end, double duration) {
        // The lambdas look up `holder` again on each call, and its SelfRef is passed as the
        // tween's target, which is what pausing by id goes by.
        return tweens().To([this] { return holder->a; }, [this](float v) { holder->a = v; }, end, duration, holder->SelfRef());
    }
    TweenHandle TweenB(float end, double duration) {
        return tweens().To([this] { return holder->b; }, [this](float v) { holder->b = v; }, end, duration, holder->SelfRef());
    }
    // The name is copied into the callback, but the frame is worked out when it runs, relative to
    // the startFrame set by Begin.
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(engine().Time().frameCount - startFrame)); };
    }
    void Begin() { startFrame = engine().Time().frameCount; }

    Holder* holder = nullptr;
    std::vector<std::string> events;
    int64_t startFrame = 0;
};

TEST_F(SequenceTest, RunsItsStepsInOrderWithTheirIntervals) {
    Begin();
    SequenceHandle sequence = tweens().CreateSequence();
    TweenHandle fadeIn = TweenA(1.0f, 0.1);
    fadeIn->OnComplete(Mark("fade in"));
    TweenHandle fadeOut = TweenA(0.0f, 0.1);
    fadeOut->OnComplete(Mark("fade out"));
    // The length is 0.1 + 0.5 + 0.1 = 0.7 s, as callbacks take no time. At 60 frames a second the
    // first fade ends at frame 6, the pause at 36 and the second fade at 42, where the sequence
    // completes after its last step.
    sequence->Append(fadeIn).AppendCallback(Mark("text")).AppendInterval(0.5).AppendCallback(Mark("after pause")).Append(fadeOut);
    sequence->OnComplete(Mark("done"));
    EXPECT_DOUBLE_EQ(sequence->Duration(), 0.7);

    Advance(0.05);
    EXPECT_GT(holder->a, 0.0f) << "the first step runs with the sequence";
    Advance(1.0);
    const std::vector<std::string> expected{"fade in@6", "text@6", "after pause@36", "fade out@42", "done@42"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(holder->a, 0.0f);
}

TEST_F(SequenceTest, AppendedTweensWaitForTheSequenceAndJoinedOnesPlayTogether) {
    SequenceHandle sequence = tweens().CreateSequence();
    // Join starts its tween together with the one appended last, at 0.5 s, and adds no length
    // while it is the shorter one. So b ends at 0.75 s, when a is still moving, and a ends at 1.0
    // s.
    sequence->AppendInterval(0.5).Append(TweenA(1.0f, 0.5)).Join(TweenB(1.0f, 0.25));
    EXPECT_EQ(sequence->Duration(), 1.0);
    Advance(0.45);
    EXPECT_EQ(holder->a, 0.0f);
    EXPECT_EQ(holder->b, 0.0f);
    Advance(0.3);
    EXPECT_GT(holder->a, 0.0f);
    EXPECT_EQ(holder->b, 1.0f);
    Advance(0.25);
    EXPECT_EQ(holder->a, 1.0f);
    EXPECT_FALSE(sequence);  // ended and let go
}

TEST_F(SequenceTest, OneLongFrameStillRunsEveryStepInOrder) {
    Begin();
    SequenceHandle sequence = tweens().CreateSequence();
    TweenHandle first = TweenA(1.0f, 0.2);
    first->OnComplete(Mark("first"));
    TweenHandle second = TweenA(0.5f, 0.2);
    second->OnComplete(Mark("second"));
    sequence->Append(first).AppendCallback(Mark("between")).Append(second);
    Frames(1);
    // A single frame of 5 s covers all 0.4 s of steps. Each one still has to finish in turn, so
    // `second` starts from the 1.0 that `first` left and the last value written is 0.5.
    engine().Tick(5.0);
    const std::vector<std::string> expected{"first@2", "between@2", "second@2"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(holder->a, 0.5f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsEveryStepAndRunsNoCompletion) {
    SequenceHandle sequence = tweens().CreateSequence();
    TweenHandle step = TweenA(1.0f, 0.5);
    step->OnComplete(Mark("step"));
    sequence->Append(step).AppendCallback(Mark("callback")).Append(TweenB(1.0f, 0.5));
    sequence->OnComplete(Mark("sequence"));
    Advance(0.25);
    // Remembers where the kill caught the value: a killed step neither jumps to its end nor
    // returns to its start.
    const float aAt = holder->a;
    sequence->Kill();
    EXPECT_FALSE(step->IsActive());
    Advance(2.0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(holder->a, aAt);
    EXPECT_EQ(holder->b, 0.0f);
}

TEST_F(SequenceTest, TweensInsideASequenceFollowTheSequenceNotTheirOwnTarget) {
    SequenceHandle sequence = tweens().CreateSequence();
    sequence->Append(TweenA(1.0f, 0.5));
    EXPECT_EQ(tweens().Pause(holder->Id()), 0) << "a nested tween is not controlled on its own";
    // The nested tween is not counted by itself; the sequence is the one active entry.
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    sequence->Pause();
    Advance(1.0);
    EXPECT_EQ(holder->a, 0.0f);
    sequence->Play();
    Advance(0.5);
    EXPECT_EQ(holder->a, 1.0f);
}

TEST_F(SequenceTest, LoopsReplayTheStepsAndTheirCallbacks) {
    struct Case {
        const char* name;
        LoopType type;
        float mid, end;
        int callbacks;
    };
    // A fifth into the second pass: the first step again, or the second step backwards.
    const Case cases[] = {{"restart", LoopType::Restart, 0.64f, 0.5f, 2}, {"yoyo", LoopType::Yoyo, 0.58f, 0.0f, 1}};
    // Each pass lasts 0.5 s, so 0.6 s is 0.1 s into the second. Restart: the first step is at 0.4,
    // eased by the default OutQuad to 1 - 0.6^2 = 0.64. Yoyo: running back, the second step is at
    // 0.6, eased to 0.84, and 1 - 0.5 * 0.84 = 0.58. The backward pass does not run the callback,
    // hence 1 instead of 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves its own end value in a, and the first step starts from whatever
        // it finds there.
        holder->a = 0.0f;
        int callbacks = 0, completions = 0;
        SequenceHandle sequence = tweens().CreateSequence();
        sequence->Append(TweenA(1.0f, 0.25)).AppendCallback([&] { ++callbacks; }).Append(TweenA(0.5f, 0.25));
        sequence->SetLoops(2, c.type).OnComplete([&] { ++completions; });
        Advance(0.6);
        EXPECT_NEAR(holder->a, c.mid, 1e-4f);
        EXPECT_EQ(callbacks, 1);
        Advance(0.4);
        EXPECT_EQ(holder->a, c.end);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SequenceTest, RewindPutsEveryStepBackToItsStartIncludingTheDelay) {
    holder->a = 0.3f;
    SequenceHandle sequence = tweens().CreateSequence();
    sequence->Append(TweenA(1.0f, 0.25)).Append(TweenA(0.0f, 0.25)).Append(TweenB(1.0f, 0.25));
    sequence->SetDelay(0.25);
    // With the delay the steps end at 0.5, 0.75 and 1.0 s, so at 0.9 s two are finished and the
    // third is under way. The rewind then has to undo both finished steps on a, back to 0.3 and
    // not to the 1.0 where the second began.
    Advance(0.9);
    ASSERT_GT(holder->b, 0.0f);
    sequence->Rewind();
    EXPECT_EQ(holder->a, 0.3f);
    EXPECT_EQ(holder->b, 0.0f);
    sequence->Play();
    Advance(0.2);
    EXPECT_EQ(holder->a, 0.3f);
    Advance(0.8);
    EXPECT_EQ(holder->a, 0.0f);
    EXPECT_EQ(holder->b, 1.0f);
}

TEST_F(SequenceTest, ASequenceBoundToADestroyedObjectEndsWithoutItsCallbacks) {
    // Bound to the holder as a whole, so destroying that object ends the sequence even though it
    // contains no tween.
    SequenceHandle sequence = tweens().CreateSequence(holder->SelfRef());
    sequence->AppendInterval(0.5).AppendCallback(Mark("callback"));
    sequence->OnComplete(Mark("done"));
    Advance(0.25);
    engine().Destroy(holder->gameObject());
    Advance(1.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sequence);
}

}  // namespace
}  // namespace platform
