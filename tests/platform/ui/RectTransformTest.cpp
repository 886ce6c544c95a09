/*
 * Checks how anchors, pivot, scale and rotation combine into screen positions, and how screen
 * points map back into a rect. Results are read straight after the writes, with no frame run in
 * between.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class RectTransformTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        GameObject& canvasObject = engine().CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        canvas = &RectOf(canvasObject);
    }
    RectTransform& Child(RectTransform& parent, Vector2 size, Vector2 position) {
        GameObject& object = parent.gameObject().scene().CreateObject("child", &parent.gameObject());
        RectTransform& rt = RectOf(object);
        rt.sizeDelta = size;
        rt.anchoredPosition = position;
        return rt;
    }
    RectTransform* canvas = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(RectTransformTest, RootCanvasMapsReferenceResolutionOntoTheScreen) {
    ExpectNear(canvas->size(), {1080, 1920});
    ExpectNear(canvas->position(), {540, 960});

    // At half the reference size one canvas unit is half a pixel, so the offset (100, -200)
    // becomes (50, -100). The 200 x 100 button covers 100 x 50 pixels around (320, 380), which
    // puts 49 to the right inside and 51 outside.
    engine().services().screen->width = 540;
    engine().services().screen->height = 960;
    RectTransform& button = Child(*canvas, {200, 100}, {100, -200});
    ExpectNear(button.position(), {270 + 50, 480 - 100});
    EXPECT_TRUE(button.ContainsScreenPoint({320 + 49, 380 + 24}));
    EXPECT_FALSE(button.ContainsScreenPoint({320 + 51, 380}));
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentAndNestingComposes) {
    RectTransform& panel = Child(*canvas, {400, 400}, {-100, 0});
    panel.localScale = {2, 2};
    RectTransform& fill = Child(panel, {}, {});
    // The margin is taken off both sides, 400 - 2 * 10 = 380. The panel's scale does not enter
    // into size(), which stays in local units.
    fill.StretchToParent(10);
    ExpectNear(fill.size(), {380, 380});

    RectTransform& corner = Child(panel, {10, 10}, {0, 0});
    corner.anchorMin = corner.anchorMax = {1, 1};
    // Top-right of a 400 box scaled by 2 around the panel's centre at (440, 960).
    ExpectNear(corner.position(), {440 + 400, 960 + 400});
    // Four pixels to the right are two local units under the panel's scale of 2.
    ExpectNear(corner.ScreenPointToLocalPoint({840 + 4, 1360}), {2, 0});

    corner.SetPosition({540, 960});
    ExpectNear(corner.position(), {540, 960});
}

TEST_F(RectTransformTest, RotationTurnsTheRectAboutItsPivot) {
    RectTransform& bar = Child(*canvas, {200, 20}, {});
    // The 200 x 20 bar now reaches 100 up and down but only 10 to each side.
    bar.localRotation = 90;
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 960 + 90}));
    EXPECT_FALSE(bar.ContainsScreenPoint({540 + 90, 960}));
}

}  // namespace
