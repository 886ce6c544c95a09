/*
 * Tests the two components that play tweens on an object: a path through waypoints and an
 * animation of a single property. Both are set up through their fields and start from their first
 * frame, which is why many tests run Frames(1) before they measure time. Time is then advanced by
 * hand and the object's rect, canvas group or image is read directly. The shared `ends` counter
 * shows whether the end event was raised, which must happen for a natural end and not after Kill
 * or the object's destruction.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/TweenPath.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class TweenPlayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        object = &LoadScene().CreateObject("Pen");
        rect = &RectOf(*object);
    }
    // The object starts at {0, 0}, so the path has two legs of equal length, up to {0, 100} and
    // across to {100, 100}. With linear easing over 1 s it stands exactly on the first waypoint at
    // 0.5 s, which the tests use as their midpoint.
    TweenPath& AddPath(bool autoPlay) {
        auto& path = object->AddComponent<TweenPath>();
        path.waypoints = {{0, 100}, {100, 100}};
        path.space = PathSpace::Anchored;
        path.duration = 1.0;
        path.ease = Ease::Linear;
        path.autoPlay = autoPlay;
        path.onComplete.push_back([this] { ++ends; });
        return path;
    }

    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    int ends = 0;
};

TEST_F(TweenPlayerTest, APathPlaysByItselfToItsLastWaypointAndRaisesItsEndEventOnce) {
    AddPath(true);
    Frames(1);  // Start plays it; it moves from the next frame on
    Advance(0.5);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 100}));
    Advance(0.5);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{100, 100}));
    EXPECT_EQ(ends, 1);
    Advance(1.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenPlayerTest, PlayWhilePlayingChangesNothingAndPlayAfterPauseResumes) {
    TweenPath& path = AddPath(false);
    Advance(0.5);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 0})) << "waits for Play";
    path.Play();
    Advance(0.25);
    // If this second Play started the path over, the position 0.25 s later would be {0, 50}
    // instead of the first waypoint.
    path.Play();
    Advance(0.25);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 100}));
    path.Pause();
    Advance(1.0);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 100}));
    path.Play();
    // The half second left after the pause is enough to finish, so the paused time was not
    // counted.
    Advance(0.5);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{100, 100}));
    EXPECT_EQ(ends, 1);
    path.Play();
    Advance(1.0);
    EXPECT_EQ(ends, 1) << "a finished path stays finished until rewound";
}

TEST_F(TweenPlayerTest, KillStopsWithoutEndEventsAndRewindGoesBackIncludingTheDelay) {
    TweenPath& path = AddPath(true);
    // Set after the component is added but before its first frame, so it is in place when the path
    // starts. Of the 1.0 s below, 0.5 goes to the delay and 0.5 brings the path to its first
    // waypoint.
    path.delay = 0.5;
    Frames(1);
    Advance(1.0);
    EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, 100.0f, 1e-3f);
    path.Rewind();
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 0}));
    EXPECT_FALSE(path.IsPlaying());
    path.Play();
    Advance(0.5);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 0})) << "the delay runs again";
    // The delay is used up by now, so this stops the path in the middle of its first leg, a place
    // it could not hold by having ended or gone back.
    Advance(0.25);
    path.Kill();
    const Vector2 stopped = rect->anchoredPosition;
    Advance(2.0);
    EXPECT_EQ(rect->anchoredPosition, stopped);
    EXPECT_EQ(ends, 0);
}

TEST_F(TweenPlayerTest, RestartAfterTheEndPlaysAgainFromTheStart) {
    TweenPath& path = AddPath(true);
    Frames(1);
    Advance(1.0);
    ASSERT_EQ(ends, 1);
    path.Restart();
    // Restart moves the object back at once, without waiting for a frame.
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 0}));
    Advance(1.0);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{100, 100}));
    EXPECT_EQ(ends, 2);
}

TEST_F(TweenPlayerTest, DestroyingTheObjectMidwayRaisesNoEndEvent) {
    AddPath(true);
    Frames(1);  // Start plays it; it moves from the next frame on
    Advance(0.5);
    engine().Destroy(*object);
    Advance(1.0);
    EXPECT_EQ(ends, 0);
    // The tween has to leave the manager as well; a silent end event alone would not show that.
    EXPECT_EQ(engine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenPlayerTest, AnimationsOfEachKindReachTheirEndValue) {
    struct Case {
        const char* name;
        TweenAnimationType type;
        std::function<bool()> atEnd;
    };
    CanvasGroup& group = object->AddComponent<CanvasGroup>();
    // Starts away from the fade's end value of 1. The object has both a group and an image, and
    // the fade is expected to act on the group.
    group.alpha = 0.0f;
    Image& image = object->AddComponent<Image>();
    // The same end fields are set for each kind, and the kind decides which is used: the vector
    // for moves and scale, the float for fade and rotation, the colour for colour.
    const Case cases[] = {
        {"anchor move", TweenAnimationType::AnchorMove,
         [&] {
             return rect->anchoredPosition == Vector2{0, 240};
         }},
        {"local move", TweenAnimationType::LocalMove,
         [&] {
             return rect->localPosition() == Vector2{0, 240};
         }},
        {"move", TweenAnimationType::Move,
         [&] {
             return rect->position() == Vector2{0, 240};
         }},
        {"scale", TweenAnimationType::Scale,
         [&] {
             return rect->localScale == Vector2{0, 240};
         }},
        {"fade", TweenAnimationType::Fade, [&] { return group.alpha == 1.0f; }},
        {"rotate", TweenAnimationType::Rotate, [&] { return rect->localRotation == 1.0f; }},
        {"colour", TweenAnimationType::Color,
         [&] {
             return image.color == Color{1, 0, 0, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the object back off target; otherwise the second and third move would pass on the
        // position the first one left.
        rect->anchoredPosition = {5, 5};
        auto& animation = object->AddComponent<TweenAnimation>();
        animation.animationType = c.type;
        animation.endVector = {0, 240};
        animation.endFloat = 1.0f;
        animation.endColor = {1, 0, 0, 1};
        animation.duration = 0.5;
        animation.onComplete.push_back([this] { ++ends; });
        Frames(1);
        Advance(0.5);
        EXPECT_TRUE(c.atEnd());
        EXPECT_TRUE(animation.IsComplete());
        // Removed at once rather than at a later frame, so that no finished animation is still on
        // the object when the next is added.
        engine().DestroyImmediate(animation);
    }
    // One end event for each of the seven kinds.
    EXPECT_EQ(ends, 7);
}

TEST_F(TweenPlayerTest, AnAnimationWithNothingToAnimateLogsAndStaysIdle) {
    auto& animation = object->AddComponent<TweenAnimation>();
    // This object has nothing but its rect, so the fade finds no target, and without a tween the
    // end event must not be raised either.
    animation.animationType = TweenAnimationType::Fade;
    animation.onComplete.push_back([this] { ++ends; });
    Advance(2.0);
    EXPECT_TRUE(log().Contains("has no canvas group or graphic"));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(animation.IsPlaying());
    // With no tween behind the component, these calls must simply do nothing, so callers need not
    // check first.
    animation.Restart();
    animation.Kill();
    animation.Rewind();
}

TEST_F(TweenPlayerTest, AKeptAnimationLoopsAndCanBeRewoundAfterItsEnd) {
    auto& animation = object->AddComponent<TweenAnimation>();
    animation.animationType = TweenAnimationType::AnchorMove;
    animation.endVector = {0, -300};
    animation.duration = 0.25;
    // Two yoyo passes of 0.25 s go out to -300 and back to 0, and the end event comes once, after
    // both. Turning autoKill off keeps the finished tween alive.
    animation.loops = 2;
    animation.loopType = LoopType::Yoyo;
    animation.autoKill = false;
    animation.onComplete.push_back([this] { ++ends; });
    Frames(1);
    Advance(0.25);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, -300}));
    Advance(0.25);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(ends, 1);
    ASSERT_NE(animation.tween(), nullptr);
    EXPECT_TRUE(animation.tween()->IsActive()) << "kept for a rewind";
    // Replays both passes, 0.5 s in all, on the kept tween and raises the end event a second time.
    animation.Restart();
    Advance(0.5);
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace platform
