/*
 * Checks the helpers that tween UI properties such as alpha, colour, position, scale and size,
 * along with shakes, paths and scrolling. The fixture puts an item with several components under
 * an offset panel and a label on an object of its own, so ending the item's tweens can be told
 * apart from ending all of them. Tests pass the engine's tween manager to a helper, advance time
 * and compare the field it drives. Where the motion itself matters, an OnUpdate callback samples
 * it along the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class UiTweensTest : public testing_support::EngineFixture {
protected:
    // Start values differ from the end values used in the binding cases, so a helper that does
    // nothing is noticed. The panel's offset helps keep the item's world position distinct from
    // its anchored one.
    void SetUp() override {
        Scene& scene = LoadScene();
        GameObject& parent = scene.CreateObject("Panel");
        RectOf(parent).anchoredPosition = {300, 200};
        RectOf(parent).sizeDelta = {400, 400};
        object = &scene.CreateObject("Item", &parent);
        rect = &RectOf(*object);
        rect->anchoredPosition = {10, 20};
        image = &object->AddComponent<Image>();
        image->color = {1, 1, 1, 0.25f};
        image->fillAmount = 0.0f;
        group = &object->AddComponent<CanvasGroup>();
        group->alpha = 0.0f;
        slider = &object->AddComponent<Slider>();
        text = &scene.CreateObject("Label", &parent).AddComponent<Text>();
        text->color = {0, 0, 0, 1};
    }
    TweenManager& tweens() { return engine().Tweens(); }

    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    Slider* slider = nullptr;
    Text* text = nullptr;
};

TEST_F(UiTweensTest, EachBindingLandsExactlyOnItsEndValue) {
    // Starting is wrapped in a function so that each tween begins only when its case runs, after
    // the earlier ones have finished.
    struct Case {
        const char* name;
        std::function<TweenHandle()> start;
        std::function<bool()> atEnd;
    };
    // The world move is the one case compared within 1e-3; the others must match exactly.
    const Vector2 marker{517.3f, 911.9f};
    const Case cases[] = {
        {"canvas group fade", [&] { return FadeTo(tweens(), *group, 1.0f, 0.3); }, [&] { return group->alpha == 1.0f; }},
        {"image fade", [&] { return FadeTo(tweens(), *image, 1.0f, 0.1); }, [&] { return image->color.a == 1.0f; }},
        {"text fade", [&] { return FadeTo(tweens(), *text, 0.0f, 0.1); },
         [&] {
             // The whole colour is compared, so a fade that changed red, green or blue would fail
             // too.
             return text->color == Color{0, 0, 0, 0};
         }},
        {"colour",
         [&] {
             return ColorTo(tweens(), *image, {0.3f, 0.6f, 0.9f, 1}, 0.5);
         },
         [&] {
             return image->color == Color{0.3f, 0.6f, 0.9f, 1};
         }},
        {"uniform scale", [&] { return ScaleTo(tweens(), *rect, 1.1f, 0.2); },
         [&] {
             return rect->localScale == Vector2{1.1f, 1.1f};
         }},
        {"vector scale",
         [&] {
             return ScaleTo(tweens(), *rect, Vector2{0.8f, 1.3f}, 0.2);
         },
         [&] {
             return rect->localScale == Vector2{0.8f, 1.3f};
         }},
        {"rotate", [&] { return RotateTo(tweens(), *rect, 90.0f, 0.2); }, [&] { return rect->localRotation == 90.0f; }},
        {"world move", [&] { return MoveTo(tweens(), *rect, marker, 0.5); },
         [&] { return std::abs(rect->position().x - marker.x) < 1e-3f && std::abs(rect->position().y - marker.y) < 1e-3f; }},
        {"anchored move",
         [&] {
             return AnchorMoveTo(tweens(), *rect, {0, 50}, 0.1);
         },
         [&] {
             return rect->anchoredPosition == Vector2{0, 50};
         }},
        {"anchored x", [&] { return AnchorMoveXTo(tweens(), *rect, -200, 0.75); },
         [&] {
             return rect->anchoredPosition == Vector2{-200, 20};
         }},
        {"anchored y", [&] { return AnchorMoveYTo(tweens(), *rect, 1200, 0.1); },
         [&] {
             return rect->anchoredPosition == Vector2{10, 1200};
         }},
        {"size",
         [&] {
             return SizeTo(tweens(), *rect, {240, 60}, 0.5);
         },
         [&] {
             return rect->sizeDelta == Vector2{240, 60};
         }},
        {"fill", [&] { return FillTo(tweens(), *image, 1.0f, 0.3); }, [&] { return image->fillAmount == 1.0f; }},
        {"slider", [&] { return ValueTo(tweens(), *slider, 0.93f, 6.0); }, [&] { return slider->value() == 0.93f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The single-axis cases expect the other coordinate untouched, y at 20 or x at 10, so the
        // moves made by earlier cases must be undone.
        rect->anchoredPosition = {10, 20};
        TweenHandle tween = c.start();
        // Read before time moves on, because the handle is empty once the tween has completed.
        const double duration = tween->Duration();
        Advance(duration / 2);
        EXPECT_FALSE(c.atEnd()) << "still moving halfway";
        Advance(duration / 2);
        EXPECT_TRUE(c.atEnd());
        EXPECT_FALSE(tween);  // completed and let go
    }
}

TEST_F(UiTweensTest, AZeroSecondFadeIsSeenInTheSameFrame) {
    FadeTo(tweens(), *group, 1.0f, 0.0);
    FadeTo(tweens(), *image, 0.0f, 0.0);
    // No time has passed since the calls, so a zero duration has to write its end value
    // immediately.
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(UiTweensTest, KillingTheObjectsTweensStopsEveryBindingOnIt) {
    bool completed = false;
    FadeTo(tweens(), *group, 1.0f, 1.0)->OnComplete([&] { completed = true; });
    FillTo(tweens(), *image, 1.0f, 1.0)->OnComplete([&] { completed = true; });
    AnchorMoveTo(tweens(), *rect, {0, 0}, 1.0)->OnComplete([&] { completed = true; });
    FadeTo(tweens(), *text, 0.0f, 0.5);
    Advance(0.1);
    // Counts the tweens on the canvas group, image and rect transform, all found through their
    // object's id. The label's fade is on another object and runs to its end.
    EXPECT_EQ(tweens().Kill(object->Id()), 3);
    Advance(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(text->color.a, 0.0f);
}

TEST_F(UiTweensTest, DestroyingTheObjectEndsItsTweensAndLeavesOthersRunning) {
    bool completed = false;
    FadeTo(tweens(), *image, 1.0f, 0.5)->OnComplete([&] { completed = true; });
    FadeTo(tweens(), *text, 0.0f, 0.5);
    Advance(0.1);
    // The label's fade has 0.4 s left, so the next 0.5 s finishes it and a count above zero would
    // mean an item tween was left behind.
    engine().Destroy(*object);
    Advance(0.5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(text->color.a, 0.0f);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(UiTweensTest, HintBlinkGoesBackAndForthEveryHalfSecondUntilKilled) {
    const Color start = image->color, hint{1, 0.8f, 0, 1};
    TweenHandle blink = BlinkColor(tweens(), *image, hint);
    for (int turn = 1; turn <= 8; ++turn) {
        Advance(0.5);
        // A turn lasts 0.5 s, so odd turns end on the hint and even ones on the start colour.
        // Exact equality also rules out drift over the eight turns.
        EXPECT_EQ(image->color, turn % 2 ? hint : start) << "turn " << turn;
    }
    EXPECT_TRUE(blink->IsPlaying());
    // Stops partway through a turn; killing freezes the colour there and doesn't restore the
    // start.
    Advance(0.25);
    blink->Kill();
    const Color stopped = image->color;
    Advance(1.0);
    EXPECT_EQ(image->color, stopped);
}

TEST_F(UiTweensTest, ShakesStayWithinTheirStrengthAndReturnExactlyToTheStart) {
    const Vector2 start = rect->anchoredPosition;
    float largest = 0.0f;
    TweenHandle shake = ShakePosition(tweens(), *rect, {.duration = 0.5, .strength = 100, .vibrato = 10, .randomness = 90});
    // The end position alone would also fit a shake that never moved, so the largest distance is
    // recorded. It must pass 30 and stay within the strength of 100, with 1e-3 allowed for
    // rounding.
    shake->OnUpdate([&] { largest = std::max(largest, (rect->anchoredPosition - start).Length()); });
    Advance(0.5);
    EXPECT_GT(largest, 30.0f);
    EXPECT_LE(largest, 100.0f + 1e-3f);
    EXPECT_EQ(rect->anchoredPosition, start);
    EXPECT_FALSE(shake);
}

TEST_F(UiTweensTest, ScaleShakeFadesOutAndEndsOnTheStartScale) {
    rect->localScale = {1.2f, 1.2f};
    float early = 0.0f, late = 0.0f;
    ShakeScale(tweens(), *rect, {.duration = 1.0, .strength = 0.1f, .vibrato = 10, .randomness = 90})->OnUpdate([&] {
        const float offset = (rect->localScale - Vector2{1.2f, 1.2f}).Length();
        // Engine time serves as the shake's own time, which works because the shake starts as the
        // test begins. The peak of the first 0.3 s is compared with that of the last 0.2 s.
        const double t = engine().Time().time;
        if (t < 0.3) early = std::max(early, offset);
        if (t > 0.8) late = std::max(late, offset);
    });
    Advance(1.0);
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(late, early / 2);
    EXPECT_EQ(rect->localScale, (Vector2{1.2f, 1.2f}));
}

TEST_F(UiTweensTest, ShakesWithOneSeedRepeatAndDifferentSeedsDiffer) {
    // Runs one whole shake and returns the positions seen. They include the start, so it is reset
    // each time to make runs comparable. The shake ends inside Advance, before the vector its
    // callback fills goes out of scope.
    auto trace = [&](uint32_t seed) {
        rect->anchoredPosition = {0, 0};
        std::vector<Vector2> positions;
        ShakePosition(tweens(), *rect, {.duration = 0.5, .strength = 50, .seed = seed})->OnUpdate([&] {
            positions.push_back(rect->anchoredPosition);
        });
        Advance(0.5);
        return positions;
    };
    const auto first = trace(7), again = trace(7), other = trace(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(UiTweensTest, PathsReachTheLastWaypointAtConstantSpeed) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        SCOPED_TRACE(static_cast<int>(type));
        rect->anchoredPosition = {0, 0};
        // The start isn't listed: the path runs from {0, 0} through both points, in two legs of
        // about 100 each.
        const std::vector<Vector2> waypoints{{100, 0}, {100, 100}};
        float closestToCorner = 1e9f;
        PathTo(tweens(), *rect, waypoints, 1.0, type, PathSpace::Anchored)->SetEase(Ease::Linear).OnUpdate([&] {
            // Keeps the smallest distance to the middle waypoint, which would stay large if the
            // path cut the corner.
            closestToCorner = std::min(closestToCorner, (rect->anchoredPosition - Vector2{100, 0}).Length());
        });
        Advance(0.5);
        // Both legs are about as long, so halfway is about the middle waypoint.
        EXPECT_LT((rect->anchoredPosition - Vector2{100, 0}).Length(), 12.0f);
        Advance(0.5);
        EXPECT_EQ(rect->anchoredPosition, (Vector2{100, 100}));
        EXPECT_LT(closestToCorner, 5.0f) << "the path passes through its waypoints";
    }
}

TEST_F(UiTweensTest, AWorldPathStartsWhereTheObjectStands) {
    const Vector2 from = rect->position();
    // Half of 0.4 s on a linear ease must put the object 100 to the right of where it stood, with
    // y unchanged.
    PathTo(tweens(), *rect, {{from.x + 200, from.y}}, 0.4)->SetEase(Ease::Linear);
    Advance(0.2);
    EXPECT_NEAR(rect->position().x, from.x + 100, 1.0f);
    EXPECT_NEAR(rect->position().y, from.y, 1e-3f);
    Advance(0.2);
    EXPECT_NEAR(rect->position().x, from.x + 200, 1e-3f);
}

TEST_F(UiTweensTest, AScrollPositionTweensThroughItsAccessorsAndCompletes) {
    float normalized = 0.8f;
    bool done = false;
    // The tween drives a plain local float through the two accessors; the image is only the object
    // it is tied to.
    ScrollTo(
        tweens(), [&] { return normalized; }, [&](float v) { normalized = v; }, 0.0f, 0.5, image->SelfRef())
        ->OnComplete([&] { done = true; });
    Advance(0.5);
    EXPECT_EQ(normalized, 0.0f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace platform
