/*
 * Injects touches, runs the frames that deliver them, and checks which objects on a canvas are
 * told, and in what order. Handler components write "object:event" strings into one journal held
 * by the fixture, so a single comparison covers the order across objects as well as each object's
 * own events. A test builds its boxes and runs a frame before the first touch; from then on each
 * press, move or release takes a frame of its own. Selection tests also call the event system
 * directly and read back what it holds as selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// The journal belongs to the fixture and is only pointed to here. Note() dereferences it
// unchecked, so a recorder has to be attached through Record(), which sets the pointer before any
// event can arrive.
class Recorder : public Component {
    DECLARE_COMPONENT("Test.Recorder")
public:
    Journal* journal = nullptr;

protected:
    void Note(const char* what) const { journal->push_back(gameObject().name() + ":" + what); }
};

class ButtonLike : public Recorder, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData& e) override {
        Note("down");
        // The touch phase has to be sampled inside the callback, because the test is about the
        // frame in which the press is delivered and could not recover that afterwards.
        downPhase = Input::Of(engine()).GetTouch(0).phase;
        pressPosition = e.pressPosition;
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    // Starts at a value other than the expected Began, so a press that never arrives cannot pass
    // the check.
    TouchPhase downPhase = TouchPhase::Canceled;
    Vector2 pressPosition;
};

// Handles drags but neither presses nor clicks, so a button inside it keeps the press while the
// drag goes to this object.
class ScrollLike : public Recorder,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init-drag"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        deltas.push_back(e.delta);
        lastPosition = e.position;
    }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
    std::vector<Vector2> deltas;
    Vector2 lastPosition;
};

class TabLike : public Recorder, public ISelectHandler, public IDeselectHandler {
public:
    void OnSelect(BaseEventData&) override {
        Note("select");
        // Off by default. When set, it asks for a selection change in the middle of one, which the
        // event system is expected to refuse.
        if (reselectOnSelect) EventSystem::Of(engine()).SetSelectedGameObject(nullptr);
    }
    void OnDeselect(BaseEventData&) override { Note("deselect"); }
    // With interactable false the object can still be touched but declines to become the
    // selection.
    bool SelectsOnPress() const override { return interactable; }
    bool interactable = true;
    bool reselectOnSelect = false;
};

class EventSystemTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        canvas = &engine().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        RectOf(*canvas);
        canvas->AddComponent<GraphicRaycaster>();
    }
    // The position is the offset of the box's centre from its parent's centre, so a box on the
    // canvas at {0, 500} is touched at kCentre + {0, 500}. The Image gives the raycaster something
    // to hit; an object without a graphic would let the touch pass.
    GameObject& Box(GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
        GameObject& object = parent.scene().CreateObject(name, &parent);
        RectOf(object).sizeDelta = size;
        RectOf(object).anchoredPosition = position;
        object.AddComponent<Image>();
        return object;
    }
    template <typename T>
    T& Record(GameObject& object) {
        T& recorder = object.AddComponent<T>();
        recorder.journal = &journal;
        return recorder;
    }
    Input& input() { return Input::Of(engine()); }
    // Injecting only queues the touch; the frame that follows delivers it, so the journal is up to
    // date when this returns. Moves and releases work the same way.
    void Down(Vector2 p, int finger = 0) {
        input().InjectPointerDown(finger, p);
        Frames(1);
    }
    void MoveTo(Vector2 p, int finger = 0) {
        input().InjectPointerMove(finger, p);
        Frames(1);
    }
    void Up(Vector2 p, int finger = 0) {
        input().InjectPointerUp(finger, p);
        Frames(1);
    }
    void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    EventSystem& events() { return EventSystem::Of(engine()); }

    GameObject* canvas = nullptr;
    Journal journal;
};

// The middle of a 1080 x 1920 screen, where a box without an offset is centred.
constexpr Vector2 kCentre{540, 960};

TEST_F(EventSystemTest, DownArrivesInTheFrameTheTouchBegins) {
    auto& button = Record<ButtonLike>(Box(*canvas, "button", {200, 100}));
    Frames(1);
    // The offset of {3, 4} tells the real press position apart from the button's centre.
    input().InjectPointerDown(0, kCentre + Vector2{3, 4});
    Frames(1);
    EXPECT_EQ(journal, (Journal{"button:down"}));
    EXPECT_EQ(button.downPhase, TouchPhase::Began);
    EXPECT_EQ(button.pressPosition, (kCentre + Vector2{3, 4}));
}

TEST_F(EventSystemTest, UpGoesToThePressedObjectAndClickOnlyWhenReleasedOverIt) {
    GameObject& left = Box(*canvas, "left", {200, 200}, {-300, 0});
    Record<ButtonLike>(left);
    Box(left, "icon", {50, 50});  // no handler: its presses belong to the button
    Record<ButtonLike>(Box(*canvas, "right", {200, 200}, {300, 0}));
    Box(*canvas, "empty", {100, 100}, {0, 500});
    Frames(1);
    const Vector2 leftCentre = kCentre + Vector2{-300, 0}, rightCentre = kCentre + Vector2{300, 0};

    struct Case {
        const char* name;
        Vector2 press, release;
        Journal expected;
    };
    // A release 80 px right and up of the left button's centre is outside the icon, which reaches
    // 25 px, but inside the button, which reaches 100 px, so the click is judged by the button
    // that took the press. The "empty" box and its canvas have no handler, so a press there leaves
    // the journal blank even when released over a button.
    const Case cases[] = {
        {"tap on the icon clicks the button", leftCentre, leftCentre + Vector2{80, 80}, {"left:down", "left:up", "left:click"}},
        {"released over another button", leftCentre, rightCentre, {"left:down", "left:up"}},
        {"released over nothing", leftCentre, kCentre + Vector2{0, 700}, {"left:down", "left:up"}},
        {"pressed on an empty graphic", kCentre + Vector2{0, 500}, leftCentre, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Down(c.press);
        // The first case travels about 113 px and still clicks: without a drag handler on the
        // object or above it, distance alone does not cancel a click.
        MoveTo(c.release);
        Up(c.release);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EventSystemTest, ADragPastTheThresholdGoesToTheScrollAndCancelsTheClick) {
    GameObject& list = Box(*canvas, "list", {800, 1200});
    auto& scroll = Record<ScrollLike>(list);
    Record<ButtonLike>(Box(list, "row", {600, 200}));
    Frames(1);

    Down(kCentre);
    // One press reaches two objects: the row takes the down, and the list above it in the
    // hierarchy is told that a drag may follow.
    EXPECT_EQ(journal, (Journal{"row:down", "list:init-drag"}));
    MoveTo(kCentre + Vector2{0, 9.5f});
    EXPECT_EQ(journal.size(), 2u) << "below the threshold nothing drags";
    MoveTo(kCentre + Vector2{0, 15});
    MoveTo(kCentre + Vector2{0, 40});
    Up(kCentre + Vector2{0, 40});
    // When the drag starts, the row gets its up at once, before the first drag event. The real
    // release then brings it neither a second up nor a click.
    EXPECT_EQ(journal, (Journal{"row:down", "list:init-drag", "list:begin-drag", "row:up", "list:drag", "list:drag", "list:end-drag"}));
    // Deltas are counted from the previous event, not from the press: 15 - 9.5 = 5.5, then 40 - 15
    // = 25. The first 9.5 px are not made up for.
    EXPECT_EQ(scroll.deltas, (std::vector<Vector2>{{0, 5.5f}, {0, 25}}));

    // A release that moves in the same event still drags before it ends.
    journal.clear();
    scroll.deltas.clear();
    Down(kCentre);
    Up(kCentre + Vector2{-30, 0});
    EXPECT_EQ(journal, (Journal{"row:down", "list:init-drag", "list:begin-drag", "row:up", "list:drag", "list:end-drag"}));
    EXPECT_EQ(scroll.deltas, (std::vector<Vector2>{{-30, 0}}));
    EXPECT_EQ(scroll.lastPosition, (kCentre + Vector2{-30, 0}));
}

TEST_F(EventSystemTest, AnEventTriggerOnlyTakesTheEventsItHasEntriesFor) {
    GameObject& list = Box(*canvas, "list", {800, 1200});
    Record<ScrollLike>(list);
    // The list can take every kind of event recorded here, so whatever the row's trigger leaves
    // alone shows up under the list's name.
    Record<ButtonLike>(list);
    GameObject& row = Box(list, "row", {600, 200});
    auto& trigger = row.AddComponent<EventTrigger>();
    trigger.AddListener(EventTriggerType::PointerDown, [this](PointerEventData& e) {
        journal.push_back("trigger:down");
        EXPECT_EQ(e.position, kCentre);
    });
    Frames(1);

    Tap(kCentre);
    // The down stops at the trigger. The list still gets the click, since the row has no entry for
    // it, but no up, because that goes to the object that took the press.
    EXPECT_EQ(journal, (Journal{"trigger:down", "list:init-drag", "list:click"}));

    journal.clear();
    trigger.AddListener(EventTriggerType::Drag, [this](PointerEventData&) { journal.push_back("trigger:drag"); });
    Down(kCentre);
    MoveTo(kCentre + Vector2{20, 0});
    Up(kCentre + Vector2{20, 0});
    // With a Drag entry the row becomes the drag target, so the list no longer hears of init,
    // begin or end. The 20 px move is past the threshold, which also costs the list its click.
    EXPECT_EQ(journal, (Journal{"trigger:down", "trigger:drag"}));
}

TEST_F(EventSystemTest, ADisabledRaycasterLetsTouchesReachTheCanvasBelow) {
    Record<ButtonLike>(Box(*canvas, "page", {1080, 1920}));
    GameObject& popupCanvas = engine().CreateObject("Popup");
    // The higher order puts the dialog in front of the page, so the first tap must not reach the
    // page although it lies under the same point.
    popupCanvas.AddComponent<Canvas>().sortingOrder = 1;
    RectOf(popupCanvas);
    auto& popupInput = popupCanvas.AddComponent<GraphicRaycaster>();
    Record<ButtonLike>(Box(popupCanvas, "dialog", {400, 400}));
    Frames(1);

    Tap(kCentre);
    popupInput.SetEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(journal, (Journal{"dialog:down", "dialog:up", "dialog:click", "page:down", "page:up", "page:click"}));
}

TEST_F(EventSystemTest, PressingASelectableMovesTheSelectionAndEmptySpaceKeepsIt) {
    auto& home = Record<TabLike>(Box(*canvas, "home", {200, 100}, {-300, -800}));
    Record<TabLike>(Box(*canvas, "game", {200, 100}, {300, -800}));
    GameObject& locked = Box(*canvas, "locked", {200, 100}, {0, -800});
    Record<TabLike>(locked).interactable = false;
    Record<ButtonLike>(Box(*canvas, "plain", {200, 100}, {0, 0}));
    Frames(1);

    Tap(kCentre + Vector2{-300, -800});
    Tap(kCentre + Vector2{300, -800});
    Tap(kCentre + Vector2{0, 500});   // nothing there
    Tap(kCentre + Vector2{0, -800});  // a selectable that refuses
    journal.clear();
    Tap(kCentre);  // a control with no selection handler
    EXPECT_EQ(journal, (Journal{"plain:down", "plain:up", "plain:click"}));
    ASSERT_NE(events().currentSelectedGameObject(), nullptr);
    // Three taps since then, on nothing, on the refusing tab and on the plain button, have left
    // the selection where it was.
    EXPECT_EQ(events().currentSelectedGameObject()->name(), "game");

    journal.clear();
    events().SetSelectedGameObject(&home.gameObject());
    events().SetSelectedGameObject(&home.gameObject());  // already selected: no second round
    EXPECT_EQ(journal, (Journal{"game:deselect", "home:select"}));

    // Changing the selection from inside a select callback is refused, not reordered.
    journal.clear();
    home.reselectOnSelect = true;
    // Home is already selected, so it is cleared first; selecting it again would otherwise be no
    // change and OnSelect would not run.
    events().SetSelectedGameObject(nullptr);
    events().SetSelectedGameObject(&home.gameObject());
    EXPECT_EQ(journal, (Journal{"home:deselect", "home:select"}));
    // The callback asked for no selection at all, yet home stays selected and the journal shows no
    // second deselect.
    EXPECT_EQ(events().currentSelectedGameObject(), &home.gameObject());
    EXPECT_TRUE(log().Contains("selection changed from inside OnSelect"));

    engine().Destroy(home.gameObject());
    Frames(1);
    // The selection must read as null once its object is destroyed, not as a pointer to it.
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, TheFirstTapsSelectInOrder) {
    Record<TabLike>(Box(*canvas, "home", {200, 100}, {-300, 0}));
    Record<TabLike>(Box(*canvas, "game", {200, 100}, {300, 0}));
    Frames(1);
    Tap(kCentre + Vector2{-300, 0});
    Tap(kCentre + Vector2{0, 500});
    Tap(kCentre + Vector2{300, 0});
    // The tap on empty space changes nothing, so home is deselected only by the tap on game, just
    // before game is selected.
    EXPECT_EQ(journal, (Journal{"home:select", "home:deselect", "game:select"}));
}

class SelfDestroying : public ButtonLike {
public:
    void OnPointerUp(PointerEventData& e) override {
        ButtonLike::OnPointerUp(e);
        // The base call comes first because it needs the game object's name. After this line the
        // component itself is gone, so nothing of it may be used.
        engine().DestroyImmediate(gameObject());
    }
};

TEST_F(EventSystemTest, AButtonThatDestroysItselfOnUpGetsNoClick) {
    Record<SelfDestroying>(Box(*canvas, "close", {200, 200}));
    Record<ButtonLike>(Box(*canvas, "second", {200, 200}, {0, 400}));
    Frames(1);
    // Two fingers at once: each finger's press and release stay its own.
    Down(kCentre, 0);
    Down(kCentre + Vector2{0, 400}, 1);
    Up(kCentre, 0);
    Up(kCentre + Vector2{0, 400}, 1);
    // Up and click are delivered one after the other, so the click must notice that its target
    // vanished during the up. The second finger's press is untouched by that.
    EXPECT_EQ(journal, (Journal{"close:down", "second:down", "close:up", "second:up", "second:click"}));
    Tap(kCentre);
    // Nothing is left where the closed button was, so the last tap adds no entry to the five.
    EXPECT_EQ(journal.size(), 5u);
}

}  // namespace
