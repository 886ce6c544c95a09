/*
 * Checks how tweens and delayed calls run, complete, pause, rewind, loop and get killed, using
 * float values on a small component. Tests start tweens, often through Fade, move engine time with
 * Advance or Frames, then compare the value, the callbacks that ran and the manager's counts. A
 * handle goes empty once its tween has ended and been let go, so tests dereference one only while
 * the tween should exist. End values are compared exactly, while values partway through are given
 * a range or a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class Target : public Component {
    DECLARE_COMPONENT("Tests.Target")
public:
    float value = 0.0f;
};

class TweenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        scene = &LoadScene();
        target = &scene->CreateObject("T").AddComponent<Target>();
    }
    // Ties the tween to the component through SelfRef, which is what lets Kill, Pause, Play and
    // Rewind find it by id. It starts from whatever the value holds, so a test that needs another
    // start sets it first.
    TweenHandle Fade(float end, double duration) {
        return engine().Tweens().To([this] { return target->value; }, [this](float v) { target->value = v; }, end, duration,
                                    target->SelfRef());
    }
    Scene* scene = nullptr;
    Target* target = nullptr;
};

TEST_F(TweenTest, LandsExactlyOnTheEndValueAfterItsDurationAndCompletesOnce) {
    int completions = 0;
    Fade(0.93f, 6.0)->OnComplete([&] { ++completions; });
    Advance(3.0);
    // Half of 0.93 is 0.465, so being above 0.5 halfway shows that the default ease is ahead of
    // linear.
    EXPECT_GT(target->value, 0.5f);
    EXPECT_LT(target->value, 0.93f);
    Advance(3.0);
    EXPECT_EQ(target->value, 0.93f);
    EXPECT_EQ(completions, 1);
    Advance(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationShowsTheEndValueAtOnceAndCompletesOnTheNextStep) {
    bool completed = false;
    Fade(1.0f, 0.0)->OnComplete([&] { completed = true; });
    // No frame has run yet: the end value is already written, while the completion waits for a
    // step, which leaves time to attach OnComplete.
    EXPECT_EQ(target->value, 1.0f);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, KillNeverRunsTheCompletionAndKillAllTakesDelayedCallsToo) {
    bool completed = false, called = false;
    TweenHandle fade = Fade(1.0f, 1.0);
    fade->OnComplete([&] { completed = true; });
    engine().Tweens().DetachedDelayedCall(0.5, [&] { called = true; });
    Advance(0.2);
    fade->Kill();
    fade->Kill();
    EXPECT_FALSE(fade->IsActive());
    Fade(1.0f, 1.0)->OnComplete([&] { completed = true; });
    // Counts the new fade and the delayed call; the fade killed above is no longer included.
    EXPECT_EQ(engine().Tweens().KillAll(), 2);
    Advance(2.0);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, TheLaterOfTwoTweensOnOneValueWinsEachFrame) {
    Fade(1.0f, 0.3);
    // Both tweens write the value in each frame and the one created second writes last, so its end
    // of 0 remains.
    Fade(0.0f, 0.3);
    Advance(0.3);
    EXPECT_EQ(target->value, 0.0f);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensWithoutCompletion) {
    bool completed = false;
    Fade(1.0f, 0.5)->OnComplete([&] { completed = true; });
    // The accessors reach into the component, so the tween must stop with its object. Its
    // completion is dropped, not run early.
    engine().Destroy(target->gameObject());
    Advance(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallsRunOnRealOrScaledTimeAsAsked) {
    engine().SetTimeScale(0.5);
    bool real = false, scaled = false;
    engine().Tweens().DetachedDelayedCall(
        1.0, [&] { real = true; }, TimeMode::Unscaled);
    engine().Tweens().DetachedDelayedCall(
        1.0, [&] { scaled = true; }, TimeMode::Scaled);
    // At scale 0.5 this is 1.05 s of real time but 0.525 s of scaled time, so only the unscaled
    // call is due. The second Advance brings scaled time to 1.025 s.
    Advance(1.05);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Advance(1.0);
    EXPECT_TRUE(scaled);
}

TEST_F(TweenTest, ADelayedCallDiesWithItsTargetUnlessDetachedAndHandlesReadEmptyOnceItEnds) {
    GameObject& creator = scene->CreateObject("Creator");
    Target& owner = creator.AddComponent<Target>();
    std::vector<std::string> ran;
    // The three calls differ in what they are tied to: a component, its game object, or nothing.
    TweenHandle bound = engine().Tweens().DelayedCall(owner.SelfRef(), 0.5, [&] { ran.push_back("bound"); });
    TweenHandle byObject = engine().Tweens().DelayedCall(creator.SelfRef(), 0.5, [&] { ran.push_back("object"); });
    TweenHandle detached = engine().Tweens().DetachedDelayedCall(0.5, [&] { ran.push_back("detached"); });
    engine().Destroy(creator);
    Frames(2);  // the destroy lands at the end of the first frame, the tweens let go on the next
    EXPECT_FALSE(bound);
    EXPECT_FALSE(byObject);
    ASSERT_TRUE(detached);
    EXPECT_TRUE(detached->IsPlaying());
    Advance(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"detached"}));
    EXPECT_FALSE(detached);
    EXPECT_EQ(detached.Get(), nullptr);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    // Each loop takes 0.5 s, so 0.75 s in total is halfway back, at 0.5 on the linear ease.
    Fade(1.0f, 0.5)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Advance(0.5);
    EXPECT_NEAR(target->value, 1.0f, 1e-4);
    Advance(0.25);
    EXPECT_NEAR(target->value, 0.5f, 0.02);
    Advance(0.25);
    EXPECT_EQ(target->value, 0.0f);
}

TEST_F(TweenTest, EveryEaseLandsExactlyOnAwkwardEndValues) {
    struct Case {
        float start, end;
        Ease ease;
        double duration;
    };
    // Values such as 0.1 and 0.93 have no exact float form, so computing start plus difference
    // could miss the end by a rounding error. The test accepts no such miss.
    const Case cases[] = {{0.1f, 0.93f, Ease::OutQuad, 0.3},
                          {0.37f, 1.0f, Ease::OutBack, 0.1f},
                          {0.0f, 1.0f, Ease::OutElastic, 0.7},
                          {0.9f, 0.0f, Ease::InOutExpo, 0.25},
                          {0.2f, 1.0f, Ease::InOutBounce, 1.0 / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        target->value = c.start;
        Fade(c.end, c.duration)->SetEase(c.ease);
        Advance(c.duration);
        EXPECT_EQ(target->value, c.end);
    }
}

TEST_F(TweenTest, OvershootingEasesOvershootBeforeTheEnd) {
    float highest = 0.0f;
    // The peak has to be sampled during the run, as the value is back at exactly 1 when the tween
    // ends.
    Fade(1.0f, 1.0)->SetEase(Ease::OutBack).OnUpdate([&] { highest = std::max(highest, target->value); });
    Advance(1.0);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(target->value, 1.0f);
}

TEST_F(TweenTest, KillByTargetReachesTweensThroughTheirObjectAndSparesOthers) {
    Target& other = scene->CreateObject("Other").AddComponent<Target>();
    bool completed = false;
    Fade(1.0f, 0.5)->OnComplete([&] { completed = true; });
    engine().Tweens().To([&] { return other.value; }, [&](float v) { other.value = v; }, 1.0f, 0.5, other.SelfRef());
    Advance(0.1);
    const float stoppedAt = target->value;
    // The fade is tied to the component, yet the object's id finds it. The result counts what was
    // killed, so a repeat gives 0.
    EXPECT_EQ(engine().Tweens().Kill(target->gameObject().Id()), 1);
    EXPECT_EQ(engine().Tweens().Kill(target->gameObject().Id()), 0);
    Advance(0.5);
    EXPECT_EQ(target->value, stoppedAt);
    EXPECT_FALSE(completed);
    EXPECT_EQ(other.value, 1.0f);
}

TEST_F(TweenTest, KillAllStopsFadesInFlightSequencesAndDelayedCallsOfEveryTarget) {
    Target& other = scene->CreateObject("Other").AddComponent<Target>();
    std::vector<const char*> ran;
    Fade(1.0f, 1.0)->OnComplete([&] { ran.push_back("fade"); });
    SequenceHandle sequence = engine().Tweens().CreateSequence();
    TweenHandle step = engine().Tweens().To([&] { return other.value; }, [&](float v) { other.value = v; }, 1.0f, 0.5);
    sequence->Append(step).AppendCallback([&] { ran.push_back("sequence step"); });
    sequence->OnComplete([&] { ran.push_back("sequence"); });
    engine().Tweens().DelayedCall(other.SelfRef(), 0.3, [&] { ran.push_back("delayed"); });
    engine().Tweens().DetachedDelayedCall(
        3.0, [&] { ran.push_back("late"); }, TimeMode::Scaled);
    // Nothing has ended yet; the first due is the delayed call at 0.3 s.
    Advance(0.25);
    // Counts the fade, the sequence and the two delayed calls. The step inside the sequence isn't
    // counted separately, though its handle goes empty too.
    EXPECT_EQ(engine().Tweens().KillAll(), 4);
    const float fadeAt = target->value, stepAt = other.value;
    Advance(4.0);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(target->value, fadeAt);
    EXPECT_EQ(other.value, stepAt);
    EXPECT_FALSE(step);
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllFromInsideADelayedCallStopsWhatWouldHaveEndedInTheSameFrame) {
    bool completed = false;
    // Created before the fade and due at the same 0.5 s, so KillAll runs in the middle of the
    // manager's update. The fade must then not take its final step.
    engine().Tweens().DetachedDelayedCall(
        0.5, [&] { engine().Tweens().KillAll(); }, TimeMode::Scaled);
    Fade(1.0f, 0.5)->OnComplete([&] { completed = true; });
    Advance(1.0);
    EXPECT_FALSE(completed);
    EXPECT_LT(target->value, 1.0f);
}

TEST_F(TweenTest, PausedTweensKeepTheirStateUntilPlayedAgain) {
    Fade(1.0f, 1.0)->SetEase(Ease::Linear);
    Advance(0.5);
    // Returns how many tweens were paused. A paused tween keeps its progress but doesn't count as
    // tweening.
    EXPECT_EQ(engine().Tweens().Pause(target->Id()), 1);
    EXPECT_FALSE(engine().Tweens().IsTweening(target->Id()));
    const float pausedAt = target->value;
    Advance(2.0);
    EXPECT_EQ(target->value, pausedAt);
    engine().Tweens().Play(target->Id());
    // Half a second before the pause plus 0.25 s gives 0.75; the 2 s spent paused add nothing.
    Advance(0.25);
    EXPECT_NEAR(target->value, 0.75f, 0.02f);
    Advance(0.25);
    EXPECT_EQ(target->value, 1.0f);
}

TEST_F(TweenTest, RewindGoesBackToTheStartValuesAndReplaysTheDelay) {
    target->value = 0.2f;
    bool completed = false;
    Fade(1.0f, 0.5)->SetDelay(0.5).OnComplete([&] { completed = true; });
    Advance(0.75);
    ASSERT_GT(target->value, 0.2f);
    EXPECT_EQ(engine().Tweens().Rewind(target->gameObject().Id()), 1);
    EXPECT_EQ(target->value, 0.2f);
    Advance(1.0);
    EXPECT_EQ(target->value, 0.2f) << "rewound tweens wait, paused, at the start";
    engine().Tweens().Play(target->Id());
    // Still inside the 0.5 s delay. The next 0.55 s completes the 1.0 s that delay and fade take
    // together.
    Advance(0.45);
    EXPECT_EQ(target->value, 0.2f) << "the delay runs again";
    Advance(0.55);
    EXPECT_EQ(target->value, 1.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, RewindWhereTwoTweensDriveOneValueRestoresTheEarliestStart) {
    target->value = 0.1f;
    Fade(0.5f, 1.0);
    Advance(0.1);
    Fade(1.0f, 1.0);
    Advance(0.1);
    // The second fade began from a value the first had already moved, so the first one's start of
    // 0.1 has to win over the second's.
    engine().Tweens().Rewind(target->Id());
    EXPECT_EQ(target->value, 0.1f);
}

TEST_F(TweenTest, LoopsEndWhereTheirCountSays) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float end;
    };
    // With yoyo an even count ends back at the start and an odd one at the end value; restart ends
    // at the end value.
    const Case cases[] = {
        {"two yoyo", 2, LoopType::Yoyo, 0.0f}, {"three yoyo", 3, LoopType::Yoyo, 1.0f}, {"three restart", 3, LoopType::Restart, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->value = 0.0f;
        int completions = 0;
        Fade(1.0f, 0.25)->SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        // Stops 0.05 s short of the last loop's end, such as 0.70 s of 0.75 s for three loops, to
        // show that finishing an earlier loop completes nothing.
        Advance(0.25 * c.loops - 0.05);
        EXPECT_EQ(completions, 0);
        Advance(0.05);
        EXPECT_EQ(target->value, c.end);
        EXPECT_EQ(completions, 1);
        Advance(0.5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoTurnsAtEachEndUntilKilled) {
    bool completed = false;
    Fade(1.0f, 0.5)->SetEase(Ease::Linear).SetLoops(kInfiniteLoops, LoopType::Yoyo).OnComplete([&] { completed = true; });
    for (int turn = 1; turn <= 6; ++turn) {
        Advance(0.5);
        EXPECT_NEAR(target->value, turn % 2 == 1 ? 1.0f : 0.0f, 1e-4f) << "turn " << turn;
    }
    EXPECT_EQ(engine().Tweens().ActiveCount(), 1u);
    engine().Tweens().Kill(target->Id());
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0u);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ATweenKeptAfterItsEndCanBeRewoundAndPlayedAgain) {
    int completions = 0;
    TweenHandle fade = Fade(1.0f, 0.2);
    // Without auto-kill a finished tween stops playing but stays active, so the handle remains
    // usable. The completion callback is kept as well and runs again after the replay.
    fade->SetAutoKill(AutoKill::No).OnComplete([&] { ++completions; });
    Advance(0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(fade->IsActive());
    EXPECT_FALSE(fade->IsPlaying());
    fade->Rewind();
    EXPECT_EQ(target->value, 0.0f);
    fade->Play();
    Advance(0.2);
    EXPECT_EQ(target->value, 1.0f);
    EXPECT_EQ(completions, 2);
    fade->Kill();
    Frames(1);
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace platform
