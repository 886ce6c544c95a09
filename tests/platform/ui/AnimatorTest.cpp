/*
 * Checks the animator's state changes and the particle system's emission by advancing engine time
 * in known steps. The animator fixture has an Idle state and a Reward state that scales its target
 * and then leads to Idle, and it records the name of each state entered. The particle test
 * compares counts that follow from rate, lifetime and duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ParticleSystem.h"

using namespace platform;

namespace {

class AnimatorTest : public testing_support::UiFixture {
protected:
    // The listener is added before the first frame, so entering the default state is recorded too
    // and the list begins with Idle.
    void SetUp() override {
        UiFixture::SetUp();
        target = &Child(*canvas, {100, 100}, {}, "Gift");
        animator = &target->gameObject().AddComponent<Animator>();
        animator->AddState("Idle", 1.0f, true);
        AnimatorState& reward = animator->AddState("Reward", 0.5f);
        reward.next = "Idle";
        // The key gets the normalized time, so the scale grows from 1 to 2 over the state.
        reward.keys.push_back([this](float t) { target->localScale = {1 + t, 1 + t}; });
        animator->defaultState = "Idle";
        animator->onStateEntered.AddListener([this](const std::string& s) { entered.push_back(s); }).Detach();
        Frames(1);
    }
    RectTransform* target = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, PlayingTheCurrentStateAgainStartsItOver) {
    animator->Play("Reward");
    EXPECT_FLOAT_EQ(target->localScale.x, 1.0f);
    Frames(1);  // the first update after Play still shows the start
    EXPECT_FLOAT_EQ(animator->GetCurrentState().normalizedTime, 0.0f);
    // A quarter second of the 0.5 s state is half, which the key turns into a scale of 1.5.
    Advance(0.25);
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.5f, 1e-4);
    EXPECT_NEAR(target->localScale.x, 1.5f, 1e-4);

    animator->Play("Reward");
    EXPECT_TRUE(animator->GetCurrentState().IsName("Reward"));
    EXPECT_FLOAT_EQ(animator->GetCurrentState().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(target->localScale.x, 1.0f);
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Reward", "Reward"}));
}

TEST_F(AnimatorTest, AStateEndsOnItsLastKeyAndHandsOverToTheNextOne) {
    animator->Play("Reward");
    Frames(1);
    Advance(0.5);
    EXPECT_TRUE(animator->GetCurrentState().IsName("Idle"));
    // The last key is applied before the hand-over, and Idle has no keys, so the scale stays at 2.
    EXPECT_FLOAT_EQ(target->localScale.x, 2.0f);
    EXPECT_EQ(entered.back(), "Idle");
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndDisablingForgetsTheState) {
    animator->Play("Reward");
    animator->Play("Missing");
    EXPECT_TRUE(animator->GetCurrentState().IsName("Reward"));
    EXPECT_TRUE(log().Contains("no state named \"Missing\""));
    // Disabling drops Reward, and enabling begins again from the default state.
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_TRUE(animator->GetCurrentState().IsName("Idle"));
}

TEST_F(AnimatorTest, TimeStandsStillAtTimeScaleZeroUnlessUnscaled) {
    animator->Play("Reward");
    engine().SetTimeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(animator->GetCurrentState().normalizedTime, 0.0f);
    // Switching the mode mid-state is enough to get time moving, though the scale is still 0.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Advance(0.25);
    EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.5f, 1e-4);
}

class ParticleSystemTest : public testing_support::UiFixture {};

TEST_F(ParticleSystemTest, EmitsWhilePlayingAndParticlesDieAfterTheirLifetime) {
    GameObject& object = Child(*canvas, {10, 10}).gameObject();
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.Stop();
    particles.emissionRate = 60;
    particles.startLifetime = 0.5f;
    particles.loop = false;
    particles.duration = 1.0f;
    Frames(5);
    EXPECT_EQ(particles.emittedCount(), 0);

    particles.Play();
    Advance(0.25);
    // 60 a second for 0.25 s gives 15.
    EXPECT_EQ(particles.emittedCount(), 15);
    EXPECT_EQ(particles.particleCount(), 15);
    Advance(1.0);
    EXPECT_FALSE(particles.isPlaying());  // a one-shot ends with its duration
    EXPECT_EQ(particles.emittedCount(), 60);
    // At 1.25 s only particles emitted after 0.75 s are younger than 0.5 s, and emission ended at
    // 1.0 s: 60 x 0.25 = 15.
    EXPECT_EQ(particles.particleCount(), 15);
    Advance(0.25);
    EXPECT_EQ(particles.particleCount(), 0);

    particles.loop = true;
    particles.Play();
    Advance(2.0);
    EXPECT_TRUE(particles.isPlaying());
    // The count carries on across Play: 60 from before plus 2 s at 60 a second.
    EXPECT_EQ(particles.emittedCount(), 180);
    particles.Stop();
    Advance(0.1);
    EXPECT_EQ(particles.emittedCount(), 180);
    // Stop ends emission but leaves live particles to age, and 0.1 s is less than their 0.5 s
    // life. Clear removes them at once.
    EXPECT_GT(particles.particleCount(), 0);
    particles.Clear();
    EXPECT_EQ(particles.particleCount(), 0);
}

}  // namespace
