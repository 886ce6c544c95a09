/*
 * Builds columns, rows and a grid of rects under one canvas, runs frames and compares the
 * positions and sizes the layout groups write with sums worked out by hand. Layout happens late in
 * a frame and only for what reported a change, so tests alter an input, run a frame and then read,
 * except where a rebuild is forced. Text measuring belongs to the same pass, and some tests
 * install their own measure to see when it is called. Positions are centres in the parent's space,
 * with y pointing up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Engine.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;
using testing_support::ExpectNear;

namespace {

// Has no behaviour of its own; it is there so a routine can be started on it.
class Host : public Component {
    DECLARE_COMPONENT("Tests.LayoutHost")
};

// A 600 x 1000 column in the screen centre; its local space has y from -500 to 500.
class LayoutTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        column = &Child(*canvas, {600, 1000}, {}, "Column");
        group = &column->gameObject().AddComponent<VerticalLayoutGroup>();
        // Without forced expansion the spare space of the column is not shared out, so rows stay
        // packed from the top.
        group->childForceExpandWidth = false;
        group->childForceExpandHeight = false;
    }
    // Rows are 200 wide, so one at the left edge of the 600 column has its centre at -300 + 100 =
    // -200, the x expected throughout.
    RectTransform& Row(RectTransform& parent, float height, const std::string& name) { return Child(parent, {200, height}, {}, name); }
    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
};

TEST_F(LayoutTest, ColumnStacksActiveChildrenInSiblingOrderWithNegativeSpacing) {
    group->padding = RectOffset{.top = 10};
    group->spacing = -50;
    RectTransform& a = Row(*column, 200, "a");
    RectTransform& hidden = Row(*column, 200, "hidden");
    RectTransform& b = Row(*column, 200, "b");
    RectTransform& c = Row(*column, 100, "c");
    hidden.gameObject().SetActive(false);
    // Added last but moved to the front, so the stacking order is c, a, b while the inactive row
    // takes no space.
    c.gameObject().SetAsFirstSibling();
    Frames(1);
    // Tops at 10, 60, 210 from the column's top edge (500), centres half a row lower.
    ExpectNear(c.anchoredPosition, {-200, 500 - 10 - 50});
    ExpectNear(a.anchoredPosition, {-200, 500 - 60 - 100});
    ExpectNear(b.anchoredPosition, {-200, 500 - 210 - 100});

    hidden.gameObject().SetActive(true);
    Frames(1);
    ExpectNear(hidden.anchoredPosition, {-200, 500 - 210 - 100});
    // Once shown, the row takes the place b had, at 210, and pushes b to 210 + 200 - 50 = 360.
    ExpectNear(b.anchoredPosition, {-200, 500 - 360 - 100});
}

TEST_F(LayoutTest, RowControlsWidthsFromLayoutElementsAndAlignsTheBlock) {
    RectTransform& rowRect = Child(*canvas, {1000, 300}, {}, "Row");
    auto& row = rowRect.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = -220;
    row.childControlWidth = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.childAlignment = TextAnchor::MiddleCenter;
    std::vector<RectTransform*> cards;
    for (float width : {300.0f, 400.0f, 300.0f}) {
        // The width of 10 is only a start value: with childControlWidth on, the row overwrites it
        // with the preferred width.
        RectTransform& card = Child(rowRect, {10, 100});
        card.gameObject().AddComponent<LayoutElement>().preferredWidth = width;
        cards.push_back(&card);
    }
    RectTransform& ignored = Child(rowRect, {50, 50}, {123, 45});
    // Keeps its own position and adds nothing to the width of the block.
    ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    Frames(1);
    // 300 + 400 + 300 - 2 * 220 = 560 wide, centred in 1000: starts at -280.
    EXPECT_FLOAT_EQ(cards[0]->size().x, 300);
    EXPECT_FLOAT_EQ(cards[1]->size().x, 400);
    ExpectNear(cards[0]->anchoredPosition, {-280 + 150, 0});
    // Each card starts one width minus 220 after the one before: the second at -280 + 80 = -200,
    // the third at -200 + 180 = -20. Adding half a width gives the centres.
    ExpectNear(cards[1]->anchoredPosition, {-280 + 80 + 200, 0});
    ExpectNear(cards[2]->anchoredPosition, {-280 + 260 + 150, 0});
    ExpectNear(ignored.anchoredPosition, {123, 45});
}

TEST_F(LayoutTest, LayoutIsDoneBeforeEndOfFrameWaitsResume) {
    Host& host = canvas->gameObject().AddComponent<Host>();
    Frames(1);
    RectTransform& first = Row(*column, 100, "first");
    RectTransform& second = Row(*column, 100, "second");
    std::vector<float> seen;
    // The captures live in the lambda object, not in the coroutine's own frame, so the lambda is
    // kept in a named local that outlives the routine.
    auto reader = [&]() -> Routine {
        co_await EndOfFrame;
        seen.push_back(second.anchoredPosition.y);
    };
    host.StartRoutine(reader());
    EXPECT_EQ(second.anchoredPosition.y, 0);  // not laid out before the frame runs
    Frames(1);
    // The routine resumes within the same frame and must already see the row below the first one,
    // with its centre at 350.
    EXPECT_EQ(seen, (std::vector<float>{500 - 100 - 50}));
    EXPECT_FLOAT_EQ(first.anchoredPosition.y, 450);
}

TEST_F(LayoutTest, PositionsSetByTheAppStayUntilTheLayoutsInputsChange) {
    RectTransform& a = Row(*column, 100, "a");
    Frames(1);
    a.anchoredPosition = {77, 88};
    // No input of the layout changes in these frames, so it must not run again and overwrite the
    // position.
    Frames(3);
    ExpectNear(a.anchoredPosition, {77, 88});
    LayoutRebuilder::MarkLayoutForRebuild(a);
    Frames(1);
    ExpectNear(a.anchoredPosition, {-200, 450});

    a.anchoredPosition = {77, 88};
    RectOffset padding = group->padding;
    padding.left = 20;
    // The padding is copied, edited and assigned back as a whole; the assignment alone has to
    // trigger the layout. A left padding of 20 moves the row from -200 to -180.
    group->padding = padding;
    Frames(1);
    ExpectNear(a.anchoredPosition, {-180, 450});
}

TEST_F(LayoutTest, ForcedRebuildLaysOutAtOnceButLineCountsComeFromTheFramesPass) {
    auto& fitter = column->gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    column->pivot = {0.5f, 1};  // grows downwards from its top
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    group->spacing = 10;
    Text& label = Child(*column, {10, 10}, {}, "Label").gameObject().AddComponent<Text>();
    label.fontSize = 40;
    label.text = std::string(30, 'x');  // 600 wide at 20 per character: one line
    RectTransform& footer = Row(*column, 10, "Footer");
    // Since the group controls heights, this 50 replaces the 10 the row was created with.
    footer.gameObject().AddComponent<LayoutElement>().preferredHeight = 50;

    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    // One line is 48 high at font size 40, then come the spacing of 10 and the footer of 50: 108
    // in all.
    EXPECT_FLOAT_EQ(column->size().y, 48 + 10 + 50);
    EXPECT_FLOAT_EQ(RectOf(label.gameObject()).size().x, 600);
    // A forced rebuild sizes the label but leaves its line count alone; that is written only when
    // a frame runs.
    EXPECT_EQ(label.lastLineCount, 0);
    Frames(1);
    EXPECT_EQ(label.lastLineCount, 1);

    // 45 characters at 20 each are 900 wide, more than the column's 600, so the label grows to 96.
    label.text = std::string(45, 'x');  // wraps to two lines
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    EXPECT_FLOAT_EQ(column->size().y, 96 + 10 + 50);
    EXPECT_EQ(label.lastLineCount, 1);
    EXPECT_FLOAT_EQ(footer.position().y, 960 - 96 - 10 - 25);  // the column hangs from the screen centre
    Frames(1);
    EXPECT_EQ(label.lastLineCount, 2);
}

TEST_F(LayoutTest, AnInstalledTextMeasureReplacesTheEstimateAndRelaysEverything) {
    auto& fitter = column->gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    group->childControlWidth = true;
    Text& label = Child(*column, {10, 10}).gameObject().AddComponent<Text>();
    label.text = "<color=red>ab</color><sprite=0>";
    label.fontSize = 40;
    Frames(1);
    EXPECT_FLOAT_EQ(column->size().x, 3 * 20);  // two letters and a sprite

    // Neither the label nor the group is touched, so installing the measure must itself cause a
    // new layout. The width becomes 40 * 7 = 280.
    SetTextMeasure(engine(), [](const Text& text, float) { return TextMetrics{{text.fontSize * 7, 10}, 3}; });
    Frames(1);
    EXPECT_FLOAT_EQ(column->size().x, 280);
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
    // Removed at once, so that the column is not laid out by two groups. The fixture's group
    // pointer is dead from here on.
    engine().DestroyImmediate(*group);
    auto& grid = column->gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {200, 100};
    grid.spacing = {10, 20};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    std::vector<RectTransform*> cells;
    cells.reserve(5);
    for (int i = 0; i < 5; ++i) cells.push_back(&Child(*column, {1, 1}));
    Frames(1);
    ExpectNear(cells[0]->anchoredPosition, {-300 + 100, 500 - 50});
    ExpectNear(cells[1]->anchoredPosition, {-300 + 310, 500 - 50});
    // The fifth cell opens the third row, two steps of 100 + 20 below the first. Columns step by
    // 200 + 10, which puts the second cell at 310 from the left edge.
    ExpectNear(cells[4]->anchoredPosition, {-300 + 100, 500 - 240 - 50});
    ExpectNear(cells[4]->size(), {200, 100});
}

}  // namespace

namespace {

TEST_F(LayoutTest, OnlyChangedLabelsAreMeasuredAgainAndTheirLayoutFollowsInTheSameFrame) {
    std::vector<std::string> measured;
    // Notes the label's name and then returns the usual estimate, so the layout comes out as if no
    // measure were installed.
    SetTextMeasure(engine(), [&measured](const Text& text, float wrapWidth) {
        measured.push_back(text.gameObject().name());
        return EstimateText(text, wrapWidth);
    });
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    std::vector<Text*> labels;
    for (const char* name : {"a", "b", "c"}) {
        Text& label = Child(*column, {10, 10}, {}, name).gameObject().AddComponent<Text>();
        label.fontSize = 40;
        label.text = std::string(10, 'x');
        labels.push_back(&label);
    }
    // A label outside any layout gets its line count from the same phase.
    Text& loner = Child(*canvas, {200, 100}, {}, "loner").gameObject().AddComponent<Text>();
    loner.fontSize = 40;
    // Eleven characters are 220 wide, just over the 200 of the rect, so the text breaks at the
    // space.
    loner.text = "xxxxx xxxxx";
    Frames(1);
    EXPECT_EQ(loner.lastLineCount, 2);
    EXPECT_EQ(labels[1]->lastLineCount, 1);
    const float thirdTop = RectOf(labels[2]->gameObject()).anchoredPosition.y;

    measured.clear();
    Frames(3);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(measured.empty()) << measured.front();

    labels[1]->text = std::string(45, 'x');  // 900 wide: two lines in the 600 column
    Frames(1);
    EXPECT_FALSE(measured.empty());
    // Compares names instead of a count, because one layout may measure the same label more than
    // once.
    for (const std::string& name : measured) EXPECT_EQ(name, "b");
    EXPECT_EQ(labels[1]->lastLineCount, 2);
    // The second label gained one line, so the third moves down by 48 without being measured
    // itself.
    EXPECT_FLOAT_EQ(RectOf(labels[2]->gameObject()).anchoredPosition.y, thirdTop - 48);

    // A new width is a change too, even with the same text.
    measured.clear();
    RectOf(loner.gameObject()).sizeDelta.x = 600;
    Frames(1);
    EXPECT_EQ(measured, (std::vector<std::string>{"loner"}));
    EXPECT_EQ(loner.lastLineCount, 1);
    EXPECT_FLOAT_EQ(loner.lastTextSize.x, 11 * 20);
}

}  // namespace

namespace {

// Each write a layout reads must reach the layout of the same frame, however the change
// is made: the phase only lays out what reported a change.
TEST_F(LayoutTest, EveryChangeALayoutReadsIsLaidOutInTheSameFrame) {
    struct Case {
        const char* name;
        std::function<void(RectTransform& a, RectTransform& b)> change;
        float lastRowTop;  // in the column's space, which runs from 500 down to -500
    };
    // Three rows of 100 put the top of the last one at 300 before each change. Spacing of 10
    // counts twice, giving 280; hiding or removing a row lifts it to 400. The added row comes
    // after the last one, so there the expected value stays at 300. The lambdas capture the
    // fixture and read group when they run, so they act on the column of the current case.
    const Case cases[] = {
        {"a row grows", [](RectTransform& a, RectTransform&) { a.sizeDelta.y = 200; }, 500 - 200 - 100},
        {"the spacing", [this](RectTransform&, RectTransform&) { group->spacing = 10; }, 500 - 220},
        {"the padding", [this](RectTransform&, RectTransform&) { group->padding = RectOffset{.top = 30}; }, 500 - 30 - 200},
        {"a row hidden", [](RectTransform& a, RectTransform&) { a.gameObject().SetActive(false); }, 500 - 100},
        {"a row left out of the layout",
         [](RectTransform& a, RectTransform&) { a.gameObject().AddComponent<LayoutElement>().ignoreLayout = true; }, 500 - 100},
        {"a row's element switched off",
         [this](RectTransform& a, RectTransform&) {
             a.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
             // The ignored row is laid out once, so that switching its element off is the only
             // change left for the frame under test.
             Frames(1);
             a.gameObject().GetComponent<LayoutElement>()->SetEnabled(false);
         },
         500 - 200},
        {"rows reordered", [](RectTransform&, RectTransform& b) { b.gameObject().SetSiblingIndex(2); }, 500 - 100},
        {"a row added", [this](RectTransform&, RectTransform& b) { Row(b.parentRect() ? *b.parentRect() : b, 50, "new"); }, 500 - 200},
        {"a row moved out", [this](RectTransform& a, RectTransform&) { a.gameObject().SetParent(&canvas->gameObject()); }, 500 - 100},
        {"a row destroyed",
         [this](RectTransform& a, RectTransform&) {
             engine().Destroy(a.gameObject());
             Frames(1);
         },
         500 - 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The column of the case before is hidden and replaced, so no case inherits settings or
        // rows from another.
        column->gameObject().SetActive(false);
        column = &Child(*canvas, {600, 1000}, {}, "Column");
        group = &column->gameObject().AddComponent<VerticalLayoutGroup>();
        group->childForceExpandWidth = false;
        group->childForceExpandHeight = false;
        RectTransform& a = Row(*column, 100, "a");
        RectTransform& b = Row(*column, 100, "b");
        RectTransform& last = Row(*column, 100, "last");
        Frames(2);
        // Adding 50 turns the row's centre into its top edge. Confirming the start at 300 shows
        // that a later value comes from the change.
        ASSERT_FLOAT_EQ(last.anchoredPosition.y + 50, 500 - 200);
        c.change(a, b);
        Frames(1);
        EXPECT_FLOAT_EQ(last.anchoredPosition.y + 50, c.lastRowTop);
    }
}

TEST_F(LayoutTest, AColumnStretchedOverTheScreenIsLaidOutAgainWhenTheScreenChanges) {
    column->StretchToParent();
    // Aligned to the bottom, the row rests on the column's lower edge, so its own bottom shows how
    // tall the column is: half of 1920 below the centre.
    group->childAlignment = TextAnchor::LowerLeft;
    RectTransform& row = Row(*column, 100, "row");
    Frames(2);
    EXPECT_FLOAT_EQ(row.anchoredPosition.y - 50, -960);

    // Half as wide: the canvas keeps its reference width, so it is twice as tall.
    engine().services().screen->width = 540;
    Frames(1);
    // 540 pixels for a reference width of 1080 is a scale of 0.5, so 1920 pixels become 3840
    // units, half of them below the centre.
    EXPECT_FLOAT_EQ(row.anchoredPosition.y - 50, -1920);
}

}  // namespace
