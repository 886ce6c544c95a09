/*
 * Checks how a RatioFitter turns an aspect ratio into a size, both at once from its setters and
 * later in the frame's layout pass. A 200 x 150 picture sits inside a 400 x 300 frame at the
 * canvas centre. The tests change the fitter or the frame and compare the picture's rect with
 * sizes worked out by hand.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/RatioFitter.h"

using namespace platform;
using testing_support::ExpectNear;

namespace {

class RatioFitterTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        frame = &Child(*canvas, {400, 300}, {}, "Frame");
        picture = &Child(*frame, {200, 150}, {}, "Picture");
        fitter = &picture->gameObject().AddComponent<RatioFitter>();
    }
    RectTransform* frame = nullptr;
    RectTransform* picture = nullptr;
    RatioFitter* fitter = nullptr;
};

TEST_F(RatioFitterTest, EachModeSizesTheRectAtOnce) {
    struct Case {
        const char* name;
        AspectMode mode;
        float ratio;
        Vector2 size;
    };
    // The ratio is width / height. At ratio 2 in the 400 x 300 frame, fitting takes the full width
    // and gets 400 / 2 = 200 high; enveloping takes the full height and gets 300 * 2 = 600 wide,
    // since 400 x 200 would leave part of the frame uncovered.
    const Case cases[] = {
        {"none", AspectMode::None, 2, {200, 150}},
        {"width controls height", AspectMode::WidthControlsHeight, 2, {200, 100}},
        {"height controls width", AspectMode::HeightControlsWidth, 2, {300, 150}},
        {"fit wide", AspectMode::FitInParent, 2, {400, 200}},
        {"fit tall", AspectMode::FitInParent, 0.5f, {150, 300}},
        {"envelope wide", AspectMode::EnvelopeParent, 2, {600, 300}},
        {"envelope tall", AspectMode::EnvelopeParent, 0.5f, {400, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture->anchorMin = picture->anchorMax = {0.5f, 0.5f};
        picture->anchoredPosition = {};
        picture->sizeDelta = {200, 150};
        // The mode is None while the ratio changes, so the previous case's mode cannot resize the
        // rect just put back to 200 x 150.
        fitter->SetAspectMode(AspectMode::None);
        fitter->SetAspectRatio(c.ratio);
        fitter->SetAspectMode(c.mode);
        ExpectNear(picture->size(), c.size);
        ExpectNear(picture->position(), {540, 960});
    }
}

TEST_F(RatioFitterTest, LayoutPassFollowsAParentResizeAndBadRatiosAreRefused) {
    fitter->SetAspectRatio(16.0f / 9.0f);
    fitter->SetAspectMode(AspectMode::FitInParent);
    Frames(1);
    frame->sizeDelta = {1600, 1800};
    Frames(1);
    // The width is the limit here: 1600 / (16 / 9) = 900, well under the frame's 1800.
    ExpectNear(picture->size(), {1600, 900});

    fitter->SetAspectRatio(0);
    fitter->SetAspectRatio(std::nanf(""));
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 16.0f / 9.0f);
    EXPECT_EQ(log().Count("ignored aspect ratio"), 2u);
    ExpectNear(picture->size(), {1600, 900});
}

}  // namespace
