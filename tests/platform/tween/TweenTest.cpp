#include <gtest/gtest.h>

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
    void SetUp() override { target = &LoadScene().CreateObject("T").AddComponent<Target>(); }
    TweenHandle Fade(float end, double duration) {
        return engine().Tweens().To([this] { return target->value; }, [this](float v) { target->value = v; }, end, duration,
                                    target->SelfRef());
    }
    Target* target = nullptr;
};

TEST_F(TweenTest, LandsExactlyOnTheEndValueAfterItsDurationAndCompletesOnce) {
    int completions = 0;
    Fade(0.93f, 6.0)->OnComplete([&] { ++completions; });
    Advance(3.0);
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
    EXPECT_EQ(target->value, 1.0f);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, KillNeverRunsTheCompletionAndKillAllTakesDelayedCallsToo) {
    bool completed = false, called = false;
    TweenHandle fade = Fade(1.0f, 1.0);
    fade->OnComplete([&] { completed = true; });
    engine().Tweens().DelayedCall(0.5, [&] { called = true; });
    Advance(0.2);
    fade->Kill();
    fade->Kill();
    EXPECT_FALSE(fade->IsActive());
    Fade(1.0f, 1.0)->OnComplete([&] { completed = true; });
    EXPECT_EQ(engine().Tweens().KillAll(), 2);
    Advance(2.0);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, TheLaterOfTwoTweensOnOneValueWinsEachFrame) {
    Fade(1.0f, 0.3);
    Fade(0.0f, 0.3);
    Advance(0.3);
    EXPECT_EQ(target->value, 0.0f);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensWithoutCompletion) {
    bool completed = false;
    Fade(1.0f, 0.5)->OnComplete([&] { completed = true; });
    engine().Destroy(target->gameObject());
    Advance(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallsRunOnRealOrScaledTimeAsAsked) {
    engine().SetTimeScale(0.5);
    bool real = false, scaled = false;
    engine().Tweens().DelayedCall(1.0, [&] { real = true; }, TimeMode::Unscaled);
    engine().Tweens().DelayedCall(1.0, [&] { scaled = true; }, TimeMode::Scaled);
    Advance(1.05);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    Advance(1.0);
    EXPECT_TRUE(scaled);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    Fade(1.0f, 0.5)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Advance(0.5);
    EXPECT_NEAR(target->value, 1.0f, 1e-4);
    Advance(0.25);
    EXPECT_NEAR(target->value, 0.5f, 0.02);
    Advance(0.25);
    EXPECT_EQ(target->value, 0.0f);
}

}  // namespace
}  // namespace platform
