/*
 * Checks the easing curves by evaluating them at chosen points. One test runs each curve in the
 * table through the same end-point rules, and the other compares selected curves with values
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace platform {
namespace {

// The end-point test sees just the curves listed here, so a new one has to be added by hand.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,
    Ease::OutQuint,  Ease::InOutQuint, Ease::InExpo,      Ease::OutExpo,   Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,
    Ease::InOutCirc, Ease::InBack,     Ease::OutBack,     Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousNearItsEnds) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0.0), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.0), 1.0);
        // Progress outside 0 to 1 is clamped, so an overlong frame cannot carry a value past its
        // end.
        EXPECT_EQ(Evaluate(ease, -0.5), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.5), 1.0);
        // Expo's textbook form jumps by 2^-10 at its ends; anything larger is a wrong formula.
        EXPECT_NEAR(Evaluate(ease, 1e-6), 0.0, 2e-3);
        EXPECT_NEAR(Evaluate(ease, 1 - 1e-6), 1.0, 2e-3);
    }
}

TEST(EaseTest, CurvesHaveTheirKnownShape) {
    struct Case {
        Ease ease;
        double t, expected;
    };
    // The values follow from the usual formulas. InExpo at 0.5 is 2^(5 - 10) = 0.03125, InCirc at
    // 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125.
    const Case cases[] = {
        {Ease::InQuad, 0.5, 0.25},     {Ease::OutQuad, 0.5, 0.75},       {Ease::InCubic, 0.5, 0.125},       {Ease::InQuart, 0.5, 0.0625},
        {Ease::InQuint, 0.5, 0.03125}, {Ease::OutQuint, 0.5, 0.96875},   {Ease::InOutQuart, 0.25, 0.03125}, {Ease::InOutSine, 0.5, 0.5},
        {Ease::InOutCirc, 0.5, 0.5},   {Ease::InExpo, 0.5, 0.03125},     {Ease::OutExpo, 0.5, 0.96875},     {Ease::InCirc, 0.6, 0.2},
        {Ease::OutCirc, 0.4, 0.8},     {Ease::OutBounce, 1 / 2.75, 1.0}, {Ease::InOutBounce, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-9);
    }
    // Back and elastic curves leave the range 0 to 1 between their ends, so results must not be
    // clamped.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2), 0.0);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.2), 1.0);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace platform
