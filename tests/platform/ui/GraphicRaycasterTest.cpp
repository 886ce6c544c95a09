/*
 * Asks which graphics lie under a screen point and checks the answer by name, front to back.
 * Scenes are built from canvases with their own raycasters and boxes with images; most checks go
 * through the event system, which merges the hits of the canvases, and one asks a single raycaster
 * directly. Further tests cover what hides a graphic from input, and the conversion of screen
 * points into a rect's local space. Points are given relative to the screen centre, where boxes
 * without an offset sit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RaycastUtility.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class GraphicRaycasterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { LoadScene(); }

    GameObject& MakeCanvas(const char* name, int sortingOrder) {
        GameObject& object = engine().CreateObject(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        RectOf(object);
        object.AddComponent<GraphicRaycaster>();
        return object;
    }
    GameObject& Box(GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
        GameObject& object = parent.scene().CreateObject(name, &parent);
        RectTransform& rect = RectOf(object);
        rect.sizeDelta = size;
        rect.anchoredPosition = position;
        object.AddComponent<Image>();
        return object;
    }
    // Keeps the order of the hits, so element 0 is the object that would be touched first.
    std::vector<std::string> NamesAt(Vector2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : EventSystem::Of(engine()).RaycastAll(point)) names.push_back(hit.gameObject->name());
        return names;
    }
};

constexpr Vector2 kCentre{540, 960};

TEST_F(GraphicRaycasterTest, HitsComeFrontToBackBySiblingOrderThenCanvasOrder) {
    GameObject& back = MakeCanvas("Back", 0);
    GameObject& panel = Box(back, "panel", {600, 600});
    Box(panel, "first", {200, 200});
    Box(panel, "second", {200, 200});
    GameObject& front = MakeCanvas("Front", 5);
    Box(front, "overlay", {100, 100});
    // Made later but sorted lower: stays behind everything of "Back".
    GameObject& under = MakeCanvas("Under", -1);
    Box(under, "floor", {1080, 1920});
    Frames(1);

    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"overlay", "second", "first", "panel", "floor"}));
    // At 150 px to the right the point is past the 200 px boxes, which reach 100, and past the
    // overlay, which reaches 50, but inside the panel, which reaches 300.
    EXPECT_EQ(NamesAt(kCentre + Vector2{150, 0}), (std::vector<std::string>{"panel", "floor"}));

    // Child 0 is "first"; as last sibling it is drawn over "second". It is expected at index 1
    // because the overlay still leads. No frame runs in between, so the query has to see the new
    // order at once.
    panel.GetChild(0).SetAsLastSibling();
    EXPECT_EQ(NamesAt(kCentre)[1], "first");
    // An order of -2 puts the canvas even below "Under" at -1, so the overlay drops from first to
    // last.
    front.GetComponent<Canvas>()->sortingOrder = -2;
    EXPECT_EQ(NamesAt(kCentre).back(), "overlay");
}

TEST_F(GraphicRaycasterTest, OnlyVisibleInputTargetsInsideTheirRectAndMasksAreHit) {
    struct Case {
        const char* name;
        std::function<void(GameObject& box, GameObject& holder)> setUp;
        const char* expectedTop;
    };
    // Every case asks 80 px right of the centre, where the plain box reaches 100. Turned by 90
    // degrees it reaches only half its height, 50, and at half width also 50; the narrow mask ends
    // at 50 as well, while the wide one reaches 200. "floor" on top means the box was passed over.
    // A group with alpha 0 still blocks, since only blocksRaycasts decides that.
    const Case cases[] = {
        {"plain box", [](GameObject&, GameObject&) {}, "box"},
        {"inactive object", [](GameObject& box, GameObject&) { box.SetActive(false); }, "floor"},
        {"disabled graphic", [](GameObject& box, GameObject&) { box.GetComponent<Image>()->SetEnabled(false); }, "floor"},
        {"not a raycast target", [](GameObject& box, GameObject&) { box.GetComponent<Image>()->raycastTarget = false; }, "floor"},
        {"hidden group still blocks", [](GameObject& box, GameObject&) { box.AddComponent<CanvasGroup>().alpha = 0; }, "box"},
        {"group passes through", [](GameObject& box, GameObject&) { box.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "floor"},
        {"parent group passes through", [](GameObject&, GameObject& holder) { holder.AddComponent<CanvasGroup>().blocksRaycasts = false; },
         "floor"},
        {"rotated away from the point", [](GameObject& box, GameObject&) { RectOf(box).localRotation = 90; }, "floor"},
        {"scaled down away from the point",
         [](GameObject& box, GameObject&) {
             RectOf(box).localScale = {0.5f, 1};
         },
         "floor"},
        {"clipped by a narrow mask", [](GameObject&, GameObject& holder) { holder.AddComponent<Mask>(); }, "floor"},
        {"inside a wide mask",
         [](GameObject&, GameObject& holder) {
             RectOf(holder).sizeDelta = {400, 400};
             holder.AddComponent<Mask>();
         },
         "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the boxes of the case before from being hit.
        LoadScene();
        GameObject& canvas = MakeCanvas("Canvas", 0);
        Box(canvas, "floor", {1080, 1920});
        // A holder without a graphic, narrower than the box it holds.
        GameObject& holder = canvas.scene().CreateObject("holder", &canvas);
        RectOf(holder).sizeDelta = {100, 100};
        GameObject& box = Box(holder, "box", {200, 100});
        c.setUp(box, holder);
        Frames(1);
        // 80 px right of the centre: inside the plain box, outside its half-size forms.
        const std::vector<std::string> names = NamesAt(kCentre + Vector2{80, 0});
        // Stops here on an empty list, because front() below would be undefined.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), c.expectedTop);
    }
}

TEST_F(GraphicRaycasterTest, ADisabledRaycasterTurnsOnlyItsCanvasOff) {
    GameObject& back = MakeCanvas("Back", 0);
    Box(back, "page", {1080, 1920});
    GameObject& popup = MakeCanvas("Popup", 1);
    Box(popup, "dialog", {400, 400});
    // A nested canvas with its own raycaster is switched on its own.
    GameObject& nested = Box(popup, "nested", {100, 100});
    nested.AddComponent<Canvas>();
    nested.AddComponent<GraphicRaycaster>();
    Frames(1);
    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"nested", "dialog", "page"}));

    // The nested canvas is a child of the popup but keeps its own hits; only the dialog
    // disappears.
    popup.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"nested", "page"}));
    nested.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"page"}));
    popup.GetComponent<GraphicRaycaster>()->SetEnabled(true);
    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"dialog", "page"}));

    // Asked directly, one raycaster reports only its own canvas.
    std::vector<RaycastResult> own;
    back.GetComponent<GraphicRaycaster>()->Raycast(kCentre, own);
    // The dialog is also under this point and its raycaster is on, so a single entry shows that no
    // other canvas was asked.
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].gameObject->name(), "page");
}

TEST_F(GraphicRaycasterTest, ScreenPointsConvertIntoARotatedScaledRect) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    RectTransform& rect = RectOf(Box(canvas, "box", {200, 100}, {100, 0}));
    rect.localRotation = 90;
    rect.localScale = {2, 2};
    // The box centre is at kCentre + {100, 0}, so the point is {0, 40} away from it. Undoing the
    // 90 degree turn gives {40, 0}, and undoing the scale of 2 gives {20, 0}.
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, kCentre + Vector2{100, 40});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 20, 1e-3f);
    EXPECT_NEAR(local->y, 0, 1e-3f);
    // An offset of {0, 190} becomes {95, 0}, inside the half width of 100. The next point, {110,
    // 0} away, becomes {0, -55}, beyond the half height of 50.
    EXPECT_TRUE(RectangleContainsScreenPoint(rect, kCentre + Vector2{100, 190}));
    EXPECT_FALSE(RectangleContainsScreenPoint(rect, kCentre + Vector2{210, 0}));

    rect.localScale = {0, 0};
    // A scale of zero cannot be undone, so the result is an empty optional instead of a division
    // by zero.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(rect, kCentre));
    EXPECT_EQ(WorldToScreenPoint(rect.position()), rect.position());
}

}  // namespace

namespace {

// A list scrolled under a 400 x 300 mask: rows outside it can be neither seen nor tapped.
TEST_F(GraphicRaycasterTest, RowsScrolledOutOfTheMaskNeverTakeAClick) {
    GameObject& canvas = MakeCanvas("C", 0);
    GameObject& viewport = Box(canvas, "viewport", {400, 300});
    viewport.AddComponent<Mask>();
    // The viewport's image lies under every row; left as a target it would appear in each result
    // and the empty checks would fail.
    viewport.GetComponent<Image>()->raycastTarget = false;
    GameObject& content = viewport.scene().CreateObject("content", &viewport);
    RectOf(content).sizeDelta = {400, 1000};
    // Row centres run from 450 down to -450 in steps of 100. Rows are 90 high, which leaves gaps
    // of 10.
    for (int i = 0; i < 10; ++i) Box(content, ("row" + std::to_string(i)).c_str(), {400, 90}, {0, 450 - 100.0f * static_cast<float>(i)});
    // Scrolled up by 50: row 5 in the middle, rows 4 and 6 beside it, 3 and 7 just outside.
    RectOf(content).anchoredPosition = {0, 50};
    Frames(1);

    // Row 5 sits at 450 - 500 + 50 = 0. Row 4 is at 100 and covers 55 to 145, so the point at 120
    // meets it inside the mask, which ends at 150.
    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"row5"}));
    EXPECT_EQ(NamesAt(kCentre + Vector2{0, 120}), (std::vector<std::string>{"row4"}));
    // Row 3 lies right above the mask, still on the screen.
    EXPECT_TRUE(NamesAt(kCentre + Vector2{0, 200}).empty());
    // Row 9 is centred exactly here, at 450 - 900 + 50 = -400, so only the mask keeps it from
    // being hit.
    EXPECT_TRUE(NamesAt(kCentre - Vector2{0, 400}).empty());
}

}  // namespace
