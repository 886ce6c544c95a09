/*
 * Checks the rule that at most one toggle of a group is on, and which change events reach
 * listeners while the group enforces it. The fixture builds three toggles in one row under a
 * ToggleGroup and records their events as strings in one shared list, so the tests can compare the
 * order across toggles as well as the final states. Tests that look only at a later step clear
 * that list first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace platform;

namespace {

class ToggleTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform& row = Child(*canvas, {900, 100});
        group = &row.gameObject().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            RectTransform& rt = Child(row, {100, 100}, {}, "t" + std::to_string(i));
            Toggle& t = rt.gameObject().AddComponent<Toggle>();
            t.graphic = Child(rt, {50, 50}).gameObject().AddComponent<Image>().SelfRef<Graphic>();
            t.SetGroup(group);
            // The index is captured by value because the listener outlives this loop pass; the
            // recorded text then names the toggle that sent it, such as "t1 off".
            t.onValueChanged.AddListener([this, i](bool on) { events.push_back("t" + std::to_string(i) + (on ? " on" : " off")); })
                .Detach();
            toggles.push_back(&t);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (Toggle* t : toggles) s.push_back(t->isOn());
        return s;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffAndSameValueSendsNothing) {
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The second SetIsOn(true) on t0 adds no entry, and t0 reports off before t2 reports on.
    EXPECT_EQ(events, (std::vector<std::string>{"t0 on", "t0 off", "t2 on"}));
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[2]->graphic->enabled());
}

TEST_F(ToggleTest, TheChoiceCannotBeClearedUnlessTheGroupAllowsSwitchingOff) {
    toggles[1]->SetIsOn(true);
    events.clear();
    PointerEventData click = PointerAt({540, 960});
    // The handler is called on the toggle directly, so the event's position does not choose which
    // toggle is clicked.
    toggles[1]->OnPointerClick(click);
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(events.empty());

    group->allowSwitchOff = true;
    toggles[1]->OnPointerClick(click);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(events, (std::vector<std::string>{"t1 off"}));
}

TEST_F(ToggleTest, HiddenTogglesLeaveTheGroupAndDestroyedOnesAreForgotten) {
    toggles[0]->SetIsOn(true);
    toggles[0]->gameObject().SetActive(false);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->isOn());  // not in the group while hidden
    engine().DestroyImmediate(toggles[2]->gameObject());
    // The last pointer now refers to a destroyed toggle, and States() reads through every pointer
    // in the list, so it must go before the next call.
    toggles.pop_back();
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    // Shown again while on, it takes the choice.
    toggles[0]->gameObject().SetActive(true);
    // Two states remain after the pop: t0, shown again while on, has turned t1 off.
    EXPECT_EQ(States(), (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, WithoutNotifyChangesTheValueSilentlyButKeepsTheGroupRule) {
    toggles[0]->SetIsOn(true);
    events.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(events.empty());
}

}  // namespace
