/*
 * Checks how buttons, selection and sliders respond to input and report it to listeners. Tests
 * build controls on the fixture's canvas, call the pointer handlers directly with a made-up event,
 * and compare what the listeners recorded. A listener lives as long as its Subscription unless
 * that is detached, so tests either hold the Subscription or detach it. Several cases change the
 * listeners or destroy the button while a click is being delivered, which fixes the rules for
 * that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selection.h"
#include "platform/ui/Slider.h"

using namespace platform;
using testing_support::ExpectNear;

namespace {

class ControlsTest : public testing_support::UiFixture {};

// Records select/deselect calls on its object.
class SelectProbe : public Component, public ISelectHandler, public IDeselectHandler {
    DECLARE_COMPONENT("Tests.SelectProbe")
public:
    // Borrowed from the test. It must be set before the object can be selected, since the handlers
    // use it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnSelect(BaseEventData&) override { log->push_back("select " + gameObject().name()); }
    void OnDeselect(BaseEventData&) override { log->push_back("deselect " + gameObject().name()); }
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileItAndEveryGroupAboveLetInputThrough) {
    RectTransform& panel = Child(*canvas, {500, 500});
    CanvasGroup& outer = panel.gameObject().AddComponent<CanvasGroup>();
    RectTransform& inner = Child(panel, {400, 400});
    inner.gameObject().AddComponent<CanvasGroup>();
    Button& button = Child(inner, {100, 50}).gameObject().AddComponent<Button>();
    int clicks = 0;
    // Held for the whole test, because a Subscription that goes out of scope takes its listener
    // with it.
    const Subscription clicked = button.onClick.AddListener([&] { ++clicks; });
    PointerEventData click = PointerAt({540, 960});

    button.OnPointerClick(click);
    EXPECT_EQ(clicks, 1);
    outer.interactable = false;  // the nearest group is still interactable itself
    button.OnPointerClick(click);
    EXPECT_EQ(clicks, 1);
    outer.interactable = true;
    button.interactable = false;
    button.OnPointerClick(click);
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    button.gameObject().SetActive(false);
    button.OnPointerClick(click);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ListenersLeaveWithTheirSubscriptionAtOnceAndOnesAddedDuringAClickWaitForTheNextOne) {
    Button& button = Child(*canvas, {100, 50}).gameObject().AddComponent<Button>();
    std::vector<std::string> calls;
    Subscription second;
    Subscription added;
    // The callback refers to second and added before they are assigned. That works because they
    // are captured by reference and used only once a click arrives.
    Subscription first = button.onClick.AddListener([&] {
        calls.push_back("first");
        second.Cancel();  // its owner is going: not even this click reaches it
        added = button.onClick.AddListener([&] { calls.push_back("added"); });
    });
    second = button.onClick.AddListener([&] { calls.push_back("second"); });
    PointerEventData click = PointerAt({540, 960});

    button.OnPointerClick(click);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // The move hands the listener to an object whose scope ends at once, which removes it. The
    // second listener was cancelled during the first click, so the next click reaches just the
    // added one.
    calls.clear();
    { Subscription moved = std::move(first); }
    EXPECT_FALSE(first.Active());  // NOLINT(bugprone-use-after-move): what a move leaves behind is the point
    button.OnPointerClick(click);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
    button.onClick.RemoveAllListeners();
    calls.clear();
    button.OnPointerClick(click);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button.onClick.listenerCount(), 0u);
}

TEST_F(ControlsTest, ButtonThatDestroysItselfOnClickStillCallsTheOtherListeners) {
    GameObject& object = Child(*canvas, {100, 50}).gameObject();
    Button& button = object.AddComponent<Button>();
    // A Ref reads empty after its component is destroyed, so it can be tested after the click,
    // when the plain reference must no longer be used.
    Ref<Button> ref = button.SelfRef<Button>();
    int later = 0;
    const Subscription destroying = button.onClick.AddListener([&] { engine().DestroyImmediate(object); });
    const Subscription counting = button.onClick.AddListener([&] { ++later; });
    PointerEventData click = PointerAt({540, 960});
    // The destroyed button's event is gone; the copy being called is not.
    button.OnPointerClick(click);
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(ref);
}

TEST_F(ControlsTest, SelectionSendsDeselectToTheOldObjectThenSelectToTheNew) {
    std::vector<std::string> log;
    // The object's name ends up in the log entries, and the probe gets its log before anything is
    // selected.
    auto make = [&](const std::string& name) -> Button& {
        GameObject& o = Child(*canvas, {100, 50}, {}, name).gameObject();
        o.AddComponent<SelectProbe>().log = &log;
        return o.AddComponent<Button>();
    };
    Button& tabA = make("tabA");
    Button& tabB = make("tabB");
    Selection& selection = Selection::Of(engine());

    tabA.Select();
    tabA.Select();  // already selected: nothing sent
    tabB.Select();
    EXPECT_TRUE(tabB.IsSelected());
    // Clearing the selection sends a deselect as well, the last entry expected below.
    selection.SetSelected(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"select tabA", "deselect tabA", "select tabB", "deselect tabB"}));

    tabA.Select();
    // Destroying the selected object must clear the selection, so that it keeps no pointer to it.
    engine().DestroyImmediate(tabA.gameObject());
    EXPECT_EQ(selection.current(), nullptr);
    tabB.Select();  // the destroyed object gets nothing
    EXPECT_EQ(log.back(), "select tabB");
}

class SliderTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        // Runs first because the bar is attached to the canvas it sets up.
        UiFixture::SetUp();
        // A 400-wide bar centred on the screen: x from 340 to 740.
        RectTransform& bar = Child(*canvas, {400, 40});
        slider = &bar.gameObject().AddComponent<Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
        // Its size doesn't matter here; the slider shows its value by moving the fill's anchorMax.
        fill = &Child(bar, {0, 0});
        slider->fillRect = fill->SelfRef<RectTransform>();
        // Detached because no Subscription is kept here, and a dropped one would remove the
        // listener straight away.
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); }).Detach();
        slider->onEndDrag.AddListener([this] { ++endDrags; }).Detach();
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> values;
    int endDrags = 0;
};

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointerAndReleaseReportsTheEnd) {
    // x = 440 is 100 into the 400-wide bar that begins at 340, so the fraction is 0.25 and the
    // value on the 0 to 10 range is 2.5.
    PointerEventData event = PointerAt({440, 960});
    slider->OnPointerDown(event);
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    event.position = {1000, 960};  // beyond the end clamps
    slider->OnDrag(event);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    slider->OnDrag(event);  // same value: no second event
    slider->OnEndDrag(event);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_EQ(endDrags, 1);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointerAndWholeNumbersRound) {
    // A slider that isn't interactable ignores the press, the drag and the release, so not even
    // onEndDrag fires.
    slider->interactable = false;
    PointerEventData event = PointerAt({440, 960});
    slider->OnPointerDown(event);
    slider->OnDrag(event);
    slider->OnEndDrag(event);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(endDrags, 0);

    slider->interactable = true;
    slider->wholeNumbers = true;
    // A third of the way along gives about 3.3 on the 0 to 10 range, which whole numbers round to
    // 3.
    event.position = {340 + 400 * 0.33f, 960};
    slider->OnPointerDown(event);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // NaN is refused and the old value stays. Ordering comparisons with NaN are false, so it needs
    // care of its own beside the range limits.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

}  // namespace
