/*
 * Builds small scenes and checks the draw list made from them: which items it holds, in what
 * order, and with which colour, clip and text layout. The fixture's helpers create, place and
 * colour the objects, and BuildDrawList then turns the whole scene into a list. Frames(1) runs
 * where a test needs the layout phase, which writes a label's line count. Pictures are told apart
 * by their colour or their place in the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class DrawListTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { LoadScene(); }
    GameObject& Canvas(const char* name, int order) {
        GameObject& object = engine().CreateObject(name);
        // Inside this class Canvas names the helper above, so the component type needs its
        // namespace.
        object.AddComponent<platform::Canvas>().sortingOrder = order;
        RectOf(object);
        return object;
    }
    // Positions count from the parent's centre with y pointing up: {100, 0} below a canvas is
    // centred at (640, 960) on the 1080 x 1920 screen.
    GameObject& Child(GameObject& parent, const char* name, Vector2 size = {100, 100}, Vector2 position = {}) {
        GameObject& object = parent.scene().CreateObject(name, &parent);
        RectOf(object).sizeDelta = size;
        RectOf(object).anchoredPosition = position;
        return object;
    }
    Image& ImageOn(GameObject& object, Color color) {
        Image& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }
};

TEST_F(DrawListTest, CanvasesBySortingOrderThenSiblingsDepthFirst) {
    // Front is created first but has the higher order, so creation order cannot pass for sorting
    // order.
    GameObject& front = Canvas("Front", 5);
    GameObject& back = Canvas("Back", -1);
    GameObject& a = Child(back, "a");
    ImageOn(a, {1, 0, 0, 1});
    // A child comes after its parent but before the parent's next sibling: red, this green, then
    // blue, and yellow last from the front canvas.
    ImageOn(Child(a, "a1"), {0, 1, 0, 1});
    ImageOn(Child(back, "b"), {0, 0, 1, 1});
    ImageOn(Child(front, "f"), {1, 1, 0, 1});
    // An inactive object and a disabled component are two separate ways to be left out, so black
    // and cyan are both missing below.
    GameObject& hidden = Child(back, "hidden");
    ImageOn(hidden, {0, 0, 0, 1});
    hidden.SetActive(false);
    ImageOn(Child(back, "disabled"), {0, 1, 1, 1}).SetEnabled(false);

    const DrawList list = BuildDrawList(engine());
    std::vector<Color> colors;
    for (const DrawItem& item : list.items) colors.push_back(item.color);
    EXPECT_EQ(colors, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}}));
}

TEST_F(DrawListTest, NestedGroupsMultiplyUnlessIgnoringParents) {
    GameObject& canvas = Canvas("C", 0);
    GameObject& outer = Child(canvas, "outer");
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = Child(outer, "inner");
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    // 0.5 from outer, 0.5 from inner and the picture's own 0.8 multiply to 0.2.
    ImageOn(inner, {1, 1, 1, 0.8f});
    GameObject& loner = Child(outer, "loner");
    auto& group = loner.AddComponent<CanvasGroup>();
    group.alpha = 0.9f;
    // Without this the result would be 0.5 x 0.9 = 0.45 instead of 0.9.
    group.ignoreParentGroups = true;
    ImageOn(loner, {1, 1, 1, 1});

    const DrawList list = BuildDrawList(engine());
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list.items[1].color.a, 0.9f);
}

// A faded-out screen gives no items, except below a group that ignores the groups above
// it, however deep.
TEST_F(DrawListTest, AFadedOutSubtreeGivesNothingButWhatIgnoresItsGroups) {
    GameObject& canvas = Canvas("C", 0);
    GameObject& screen = Child(canvas, "screen");
    screen.AddComponent<CanvasGroup>().alpha = 0;
    ImageOn(screen, {1, 1, 1, 1});
    ImageOn(Child(screen, "row"), {1, 0, 0, 1});
    // The walk cannot drop a subtree as soon as its alpha reaches 0, since this popup three levels
    // down still has to be found.
    GameObject& deep = Child(Child(Child(screen, "a"), "b"), "popup");
    auto& group = deep.AddComponent<CanvasGroup>();
    group.alpha = 0.7f;
    group.ignoreParentGroups = true;
    ImageOn(deep, {0, 0, 1, 1});

    DrawList list = BuildDrawList(engine());
    std::vector<float> seen;
    // Items with alpha 0 are passed over here; the last check of the test is the strict one and
    // wants no items at all.
    for (const DrawItem& item : list.items)
        if (item.color.a > 0) seen.push_back(item.color.a);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 0.7f);
    // Now the popup's 0.7 is multiplied by the screen's 0.
    group.ignoreParentGroups = false;
    list = BuildDrawList(engine());
    EXPECT_TRUE(list.items.empty());
}

TEST_F(DrawListTest, MaskCutsItsSubtreeToItsScreenBox) {
    GameObject& canvas = Canvas("C", 0);
    GameObject& viewport = Child(canvas, "viewport", {200, 100}, {100, 0});
    viewport.AddComponent<Mask>();
    ImageOn(viewport, {1, 1, 1, 1});
    GameObject& inner = Child(viewport, "inner", {50, 50});
    inner.AddComponent<Mask>();
    // Larger than both masks, so the clip checked below can only come from them.
    ImageOn(Child(inner, "deep", {400, 400}), {1, 0, 0, 1});

    const DrawList list = BuildDrawList(engine());
    // The inner mask has no picture of its own: it adds to the clip but gives no item.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_FALSE(list.items[0].clip.has_value());  // the mask's own picture is not cut
    ASSERT_TRUE(list.items[1].clip.has_value());
    // Both masks apply: the inner 50 x 50 box centred at (640, 960).
    EXPECT_EQ(*list.items[1].clip, (Rect{615, 935, 50, 50}));
}

TEST_F(DrawListTest, TextsGetTheirLineCountInTheFrameAndRawImagesKeepTheirMaterial) {
    GameObject& canvas = Canvas("C", 0);
    Text& text = Child(canvas, "label", {300, 200}).AddComponent<Text>();
    text.text = "one two three four five six seven";
    text.fontSize = 40;
    RawImage& raw = Child(canvas, "preview").AddComponent<RawImage>();
    // Both values are set by name and come out as fields of the item: the rotation unchanged, the
    // scale of -1 as mirrored.
    raw.SetFloat("_Rotation", 1.5f);
    raw.SetFloat("_Scale", -1);

    // Drawing only reads: the count comes from the frame's layout phase.
    const DrawList list = BuildDrawList(engine());
    EXPECT_EQ(text.lastLineCount, 0);
    ASSERT_EQ(list.items.size(), 2u);
    ASSERT_NE(list.items[0].text(), nullptr);
    EXPECT_GT(list.items[0].text()->layout->lines.size(), 1u);
    ASSERT_NE(list.items[1].rawImage(), nullptr);
    EXPECT_FLOAT_EQ(list.items[1].rawImage()->rotation, 1.5f);
    EXPECT_TRUE(list.items[1].rawImage()->mirrored);

    Frames(1);
    // The list from before the frame still holds its layout, so what was drawn and what the frame
    // counted must agree.
    EXPECT_EQ(text.lastLineCount, static_cast<int>(list.items[0].text()->layout->lines.size()));
    // Wrapping must not write line breaks into the text itself.
    EXPECT_EQ(text.text, "one two three four five six seven");
    // A changed text has to be laid out again, or the old count would stay.
    text.text = "one";
    Frames(1);
    EXPECT_EQ(text.lastLineCount, 1);
}

TEST_F(DrawListTest, SliderFillFollowsTheValue) {
    GameObject& canvas = Canvas("C", 0);
    GameObject& bar = Child(canvas, "bar", {800, 40});
    auto& slider = bar.AddComponent<Slider>();
    GameObject& fill = Child(bar, "Fill");
    // The fill starts as wide as the bar, so the width of 200 below comes from the slider: 0.25 x
    // 800.
    RectOf(fill).StretchToParent();
    ImageOn(fill, {1, 1, 0, 1});
    slider.fillRect = RectOf(fill).SelfRef<RectTransform>();
    slider.SetValue(0.25f);

    const DrawList list = BuildDrawList(engine());
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_FLOAT_EQ(item.rect.width, 200.0f);
    // The fill starts at the bar's left edge, 400 left of the centre of a 1080 wide screen.
    EXPECT_FLOAT_EQ(item.toWorld.Apply(item.rect.min()).x, 540.0f - 400.0f);
}

}  // namespace

namespace {

TEST_F(DrawListTest, WhatLiesOutsideTheScreenOrItsMaskIsNotDrawn) {
    GameObject& canvas = Canvas("C", 0);
    GameObject& viewport = Child(canvas, "viewport", {400, 300});
    viewport.AddComponent<Mask>();
    GameObject& content = Child(viewport, "content", {400, 1000}, {0, 50});
    for (int i = 0; i < 10; ++i) {
        // Row i is centred at 500 - 100 i from the viewport's centre and reaches 45 each way,
        // while the mask shows -150 to 150. Row 3 ends at 155, just outside; row 4 spans 55 to
        // 145, inside.
        GameObject& row = Child(content, "row", {400, 90}, {0, 450 - 100.0f * static_cast<float>(i)});
        ImageOn(row, {1, 1, 1, 1});
        Text& label = Child(row, "label", {400, 90}).AddComponent<Text>();
        label.text = "row";
    }
    // Beside the screen, and a mask that shows nothing.
    ImageOn(Child(canvas, "offscreen", {100, 100}, {900, 0}), {1, 0, 0, 1});
    // The picture below this mask lies in the middle of the screen, so only the empty clip can
    // keep it out.
    GameObject& closed = Child(canvas, "closed", {0, 0});
    closed.AddComponent<Mask>();
    ImageOn(Child(closed, "inside", {100, 100}), {1, 0, 0, 1});
    // A long label spilling out of a small rect on screen still draws.
    Text& spill = Child(canvas, "spill", {10, 10}, {0, -700}).AddComponent<Text>();
    // Keeps the label on one line, so that it runs out of its rect sideways.
    spill.wordWrap = false;
    spill.text = "a label far wider than its rect";
    // The rect spans -15 to -5 on the screen's x axis, wholly outside. Only the extent of the text
    // can keep this label in the list.
    Child(canvas, "edge", {10, 10}, {-540 - 10, 600}).AddComponent<Text>().text = "hanging in from the left";
    Frames(1);

    const DrawList list = BuildDrawList(engine());
    int rows = 0, labels = 0;
    for (const DrawItem& item : list.items) {
        // Red marks the two pictures that must be left out.
        EXPECT_NE(item.color, (Color{1, 0, 0, 1}));
        if (item.image()) ++rows;
        if (item.text()) ++labels;
    }
    // Rows 4, 5 and 6 (the mask's own object has no picture), and the two spilling labels.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(labels, 3 + 2);
}

}  // namespace

namespace {

// The walk passes over rows it last found out of sight; whatever brings one into sight
// must show it in the next list.
TEST_F(DrawListTest, WhatComesIntoSightIsDrawnInTheNextList) {
    struct Rows {
        GameObject& viewport;
        GameObject& content;
        GameObject& far;  // green, 2000 below the 400 x 300 viewport
    };
    struct Case {
        const char* name;
        std::function<void(Rows&)> change;
    };
    // The far row spans -2050 to -1950 and the viewport ends at -150. Each change must bring
    // something green into view; scrolling the content up by 2000, for one, puts the row at 0.
    const Case cases[] = {
        {"the list scrolled", [](Rows& r) { RectOf(r.content).anchoredPosition.y = 2000; }},
        {"the row moved",
         [](Rows& r) {
             RectOf(r.far).anchoredPosition = {0, 0};
         }},
        {"the row grown", [](Rows& r) { RectOf(r.far).sizeDelta.y = 4000; }},
        {"the row scaled",
         [](Rows& r) {
             // 100 x 50 makes the row 5000 high, from -4500 to 500. The grown row above, 4000
             // high, just reaches 0.
             RectOf(r.far).localScale = {1, 50};
         }},
        {"a picture moved within it",
         [this](Rows& r) {
             // The list is built once with this picture out of sight, so that the walk has a
             // result to pass over before the move.
             GameObject& inner = Child(r.far, "inner", {100, 100});
             ImageOn(inner, {0, 1, 0, 1});
             (void)BuildDrawList(engine());
             // Only the inner picture comes into view, at -2000 + 2000 = 0. The row around it
             // stays outside, so its own rect is not enough to pass over the subtree.
             RectOf(inner).anchoredPosition.y = 2000;
         }},
        {"the row shown",
         [this](Rows& r) {
             GameObject& hidden = Child(r.content, "hidden", {100, 100});
             ImageOn(hidden, {0, 1, 0, 1});
             // Lies within the viewport from the start, so being inactive is all that keeps it out
             // of the first list.
             hidden.SetActive(false);
             (void)BuildDrawList(engine());
             hidden.SetActive(true);
         }},
        {"the row moved under a row in sight",
         [](Rows& r) {
             // Child 0 is the near row, which was created first and is in view.
             r.far.SetParent(&r.content.GetChild(0));
             RectOf(r.far).anchoredPosition = {0, 0};
         }},
        {"a label's lines spill into sight",
         [this](Rows& r) {
             Text& label = Child(r.content, "label", {400, 40}, {0, -250}).AddComponent<Text>();
             // The rect spans -270 to -230, below the viewport. With the text held to the bottom,
             // added lines grow upwards, past -150 and into view, while the rect stays where it
             // is.
             label.alignment = TextAlignment::BottomLeft;
             label.color = {0, 1, 0, 1};
             label.text = "word";
             Frames(1);
             (void)BuildDrawList(engine());
             std::string many;
             for (int i = 0; i < 100; ++i) many += "word ";
             label.text = many;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = Canvas("C", 0);
        GameObject& viewport = Child(canvas, "viewport", {400, 300});
        viewport.AddComponent<Mask>();
        GameObject& content = Child(viewport, "content", {400, 300});
        ImageOn(Child(content, "near", {400, 100}), {1, 1, 1, 1});
        GameObject& far = Child(content, "far", {400, 100}, {0, -2000});
        ImageOn(far, {0, 1, 0, 1});
        Rows rows{viewport, content, far};
        // Builds a new list on each call, so counting also makes the walk take fresh note of what
        // is out of sight.
        auto greens = [&] {
            int count = 0;
            for (const DrawItem& item : BuildDrawList(engine()).items) count += item.color == Color{0, 1, 0, 1} ? 1 : 0;
            return count;
        };
        Frames(1);
        // More than a check of the start: this is the list in which the far row is found out of
        // sight, before the change.
        ASSERT_EQ(greens(), 0);
        c.change(rows);
        Frames(1);
        EXPECT_GE(greens(), 1);
        // The count covers the whole engine, so green left from this case would make the next one
        // fail its first check.
        canvas.SetActive(false);
    }
}

}  // namespace
