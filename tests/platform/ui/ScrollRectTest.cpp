#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;
using testing_support::ExpectNear;

namespace {

// A 400 x 600 viewport in the screen centre over a 1500-high list whose top edge starts
// at the viewport's top: 900 units are hidden below.
class ScrollRectTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform& view = Child(*canvas, {400, 600}, {}, "Viewport");
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &Child(view, {400, 1500}, {}, "Content");
        content->anchorMin = content->anchorMax = {0.5f, 1};
        content->pivot = {0.5f, 1};
        scroll->content = content->SelfRef<RectTransform>();
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 v) { positions.push_back(v.y); }).Detach();
        Frames(1);
    }
    // Presses at the centre, then moves `steps` times by `dy` a frame, then releases.
    void Fling(float dy, int steps, float dx = 0) {
        PointerEventData event = PointerAt({540, 960});
        scroll->OnInitializePotentialDrag(event);
        scroll->OnBeginDrag(event);
        for (int i = 0; i < steps; ++i) {
            event.position = event.position + Vector2{dx, dy};
            scroll->OnDrag(event);
            Frames(1);
        }
        scroll->OnEndDrag(event);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 900, 1e-3);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 450, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
    scroll->SetVerticalNormalizedPosition(-3);  // clamped movement keeps it inside
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5);
    Frames(1);
    EXPECT_EQ(positions.size(), 1u);  // reported once, in the frame's late update

    // Content that fits in the viewport stands at the top and does not move.
    content->sizeDelta = {400, 300};
    content->anchoredPosition = {};
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(content->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingFollowsThePointerOnEnabledAxesAndStopsAtTheEdges) {
    Fling(100, 1, 50);
    ExpectNear(content->anchoredPosition, {0, 100});
    Fling(-300, 1);  // past the top edge
    ExpectNear(content->anchoredPosition, {0, 0});
    Fling(2000, 1);  // past the bottom edge
    ExpectNear(content->anchoredPosition, {0, 900});
    Frames(1);  // the release speed runs into the edge at once
    ExpectNear(content->anchoredPosition, {0, 900});
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRectTest, AFlingGlidesSlowerEachFrameUntilItStops) {
    Fling(10, 4);
    const float released = content->anchoredPosition.y;
    EXPECT_FLOAT_EQ(released, 40);
    EXPECT_GT(scroll->velocity().y, 0);
    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 600 && scroll->velocity().y != 0; ++i) {
        Frames(1);
        steps.push_back(content->anchoredPosition.y - last);
        last = content->anchoredPosition.y;
    }
    EXPECT_EQ(scroll->velocity().y, 0);
    ASSERT_GT(steps.size(), 10u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]) << i;
    EXPECT_GT(last, released);
    EXPECT_LT(last, 900);
    Frames(30);
    EXPECT_EQ(content->anchoredPosition.y, last);
    EXPECT_NEAR(positions.back(), scroll->verticalNormalizedPosition(), 1e-6);
}

TEST_F(ScrollRectTest, AGlideThatRunsIntoTheEdgeEndsThere) {
    scroll->SetVerticalNormalizedPosition(0.1f);
    Fling(40, 3);
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition.y, 900, 1e-3);
    EXPECT_EQ(scroll->velocity().y, 0);

    // Inertia off: the content stops at release.
    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(0.5f);
    Fling(-40, 3);
    const float released = content->anchoredPosition.y;
    Frames(10);
    EXPECT_EQ(content->anchoredPosition.y, released);
}

TEST_F(ScrollRectTest, GlideRunsOnScaledTime) {
    Fling(10, 4);
    const float released = content->anchoredPosition.y;
    engine().SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(content->anchoredPosition.y, released);
    EXPECT_GT(scroll->velocity().y, 0);
}

// A view at rest skips its bounds while nothing under it changed; each of these changes
// must still reach it in the next frames.
TEST_F(ScrollRectTest, AViewAtRestNoticesEveryChangeOfItsBounds) {
    struct Case {
        const char* name;
        std::function<void(ScrollRect&, RectTransform& view, RectTransform& content)> change;
        float contentY;    // where the content settles
        float normalized;  // where it is then, reported when that is not the bottom
    };
    const Case kCases[] = {
        {"the content shrinks below the view's bottom",
         [](ScrollRect&, RectTransform&, RectTransform& c) {
             c.sizeDelta = {400, 1000};
         },
         400, 0},
        {"the viewport grows",
         [](ScrollRect&, RectTransform& view, RectTransform&) {
             view.sizeDelta = {400, 900};
         },
         600, 0},
        {"the content is moved by code",
         [](ScrollRect&, RectTransform&, RectTransform& c) {
             c.anchoredPosition = {0, 450};
         },
         450, 0.5f},
        {"a speed is given",
         [](ScrollRect& s, RectTransform&, RectTransform&) {
             s.SetVelocity({0, -3000});
         },
         0, 1},
    };
    RectTransform& view = *scroll->gameObject().GetComponent<RectTransform>();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        content->sizeDelta = {400, 1500};
        view.sizeDelta = {400, 600};
        scroll->SetVerticalNormalizedPosition(0);
        Frames(5);  // at rest at the bottom
        positions.clear();
        c.change(*scroll, view, *content);
        Frames(120);
        EXPECT_NEAR(content->anchoredPosition.y, c.contentY, 0.5f);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-3f);
        if (c.normalized != 0) {
            ASSERT_FALSE(positions.empty());
            EXPECT_NEAR(positions.back(), c.normalized, 1e-3f);
        }
    }
}

TEST_F(ScrollRectTest, AListThatGrowsWithItsRowsScrollsOverItsNewLengthAndClipsItsRows) {
    content->sizeDelta = {400, 0};
    auto& column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    content->gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll->gameObject().AddComponent<Mask>();
    std::vector<RectTransform*> rows;
    rows.reserve(10);
    for (int i = 0; i < 10; ++i) rows.push_back(&Child(*content, {400, 150}));
    Frames(1);
    EXPECT_FLOAT_EQ(content->size().y, 1500);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 900, 1e-3);

    // The viewport spans y 660..1260 on screen; at the bottom only the last four rows show.
    const auto clip = Mask::ClipRectFor(rows[0]->gameObject());
    ASSERT_TRUE(clip.has_value());
    EXPECT_FLOAT_EQ(clip->y, 660);
    EXPECT_FLOAT_EQ(clip->height, 600);
    EXPECT_FALSE(clip->Contains(rows[5]->position()));
    EXPECT_TRUE(clip->Contains(rows[6]->position()));
    EXPECT_FALSE(Mask::ClipRectFor(canvas->gameObject()).has_value());
}

}  // namespace
