/*
 * Drives a scheduled call from the request screen to the ring by tapping the controls and moving
 * simulated time. The fixture starts on home, and OpenRequest leads to the request screen, where a
 * toggle or the two wheels set the delay. The call button then leads to the ring at once or
 * through the waiting screen. Tests of a delay stop just before and just after the due moment, so
 * an early or a late ring fails.
 */
#include <gtest/gtest.h>

#include "app/calls/CallAppFixture.h"
#include "calls/RequestUI.h"
#include "calls/WaitingUI.h"
#include "framework/EventDispatcherExtension.h"
#include "schedule/ItemMinute.h"
#include "schedule/ScheduleCaller.h"

namespace brondel {
namespace {

// The request screen, the waiting screen and the schedule wheels in the running call
// scene, the camera allowed and the user back on home.
class ScheduledCallTest : public testing::CallAppFixture {
protected:
    void SetUp() override {
        CallAppFixture::SetUp();
        AllowCameraFromHome();
        Hub().OpenHome();
        Advance(0.5);
    }
    RequestUI& Request() { return *Hub().Request; }
    WaitingUI& Waiting() { return *Hub().Waiting; }
    ScheduleCaller& Wheels() { return *Request().scheduleCaller; }
    void OpenRequest() {
        Tap(Home()->btnSchedule);
        Advance(0.5);
        ASSERT_TRUE(Shown(Request()));
    }
    // Compares with the hub's current screen, so a ringing screen that is merely still visible
    // does not count.
    bool Rings() { return Hub().current.Get() == static_cast<UIBase*>(&Ringing()); }
    // The rows of one wheel, top to bottom.
    std::vector<ItemMinute*> Rows(const platform::Ref<platform::RectTransform>& container) {
        std::vector<ItemMinute*> rows;
        for (size_t i = 0; i < container->gameObject().childCount(); ++i)
            if (auto* item = container->gameObject().GetChild(i).GetComponent<ItemMinute>()) rows.push_back(item);
        return rows;
    }
};

// The label is the whole seconds left plus one: 8.99 gives 8 + 1 = 00:09, exactly 9 gives 00:10,
// and 59 gives 60, carried over to 01:00.
TEST(WaitingLabel, ShowsTheSecondUnderWay) {
    // A wait has counted one frame down before it is first shown.
    const std::pair<float, const char*> cases[] = {{9.98f, "00:10"}, {9, "00:10"},  {8.99f, "00:09"}, {0.5f, "00:01"},
                                                   {0, "00:01"},     {59, "01:00"}, {299.5f, "05:00"}};
    for (const auto& [seconds, label] : cases) EXPECT_EQ(WaitingUI::FormatRemaining(seconds), label) << seconds;
}

TEST_F(ScheduledCallTest, TheStoredChoicesTurnOnTheirTogglesAndBackStoresTheNewOnes) {
    // Stored before the screen first starts, as a previous run would have left them.
    Restart();
    LoadScene("Loading");
    Advance(0.1);
    // The ids are stored while the loading scene is still up; the 7 s that follow let the hub come
    // up and read them. Time id 3 is the 60 s delay.
    User().SetUpUIAndTimeId(3, 2);
    Advance(7.0);
    ASSERT_TRUE(HUD::Initialized());
    EXPECT_TRUE(Request().ToggleTimeList[3]->isOn());
    EXPECT_TRUE(Request().ToggleAppList[2]->isOn());
    EXPECT_FLOAT_EQ(Request().TimeCountDown, 60);
    EXPECT_EQ(Request().timeId, 3);
    EXPECT_TRUE(log().Contains("Active i = 3"));

    settings().SetInt(kCamera, 0);
    Hub().OpenRequestScene();
    Advance(0.5);
    Tap(Request().ToggleTimeList[5]);
    Tap(Request().ToggleAppList[0]);
    EXPECT_FALSE(Request().ToggleTimeList[3]->isOn());
    Tap(Request().btnBack);
    Advance(1);
    EXPECT_EQ(User().DataSave().currentTimeId, 5);
    EXPECT_EQ(User().DataSave().currentAppId, 0);
    EXPECT_TRUE(Shown(*Home()));
}

TEST_F(ScheduledCallTest, NoDelayRingsAtOnceInTheChosenLook) {
    OpenRequest();
    Tap(Request().ToggleTimeList[0]);
    Tap(Request().ToggleAppList[2]);
    Tap(Request().btnCall);
    Advance(0.5);
    EXPECT_TRUE(Rings());
    EXPECT_EQ(Hub().currentAppId, 2);
    EXPECT_TRUE(Ringing().listUI[2]->canvasGroup->alpha > 0.5f);
    EXPECT_FALSE(Shown(Waiting()));
}

// The 10 s are split into 5 in front and 4.5 + 0.6 in the background. At 9.5 s the label reads
// 00:01 for the 0.5 s left; at 10.1 s the call is due. No time is added after the resume, so the
// paused time must have counted.
TEST_F(ScheduledCallTest, ADelayHoldsTheCallBackThroughTheWaitEvenInTheBackground) {
    OpenRequest();
    Tap(Request().ToggleTimeList[1]);  // 10 s
    Tap(Request().btnCall);
    EXPECT_EQ(Waiting().timeText->text, "00:10");
    Advance(5);
    EXPECT_NEAR(Waiting().Circle->fillAmount, 0.5f, 0.02f);
    engine().Pause(true);
    Advance(4.5);
    EXPECT_EQ(Waiting().timeText->text, "00:01");
    EXPECT_FALSE(Rings());
    Advance(0.6);
    engine().Pause(false);
    EXPECT_TRUE(Rings());
    Advance(1);
    EXPECT_FALSE(Shown(Waiting()));
}

TEST_F(ScheduledCallTest, QuittingDuringAWaitLeavesTheCallAsANotificationAtItsTime) {
    OpenRequest();
    Tap(Request().ToggleTimeList[2]);  // 30 s
    Tap(Request().btnCall);
    Advance(10);
    const std::string caller = Waiting().callerName->text;
    const platform::DateTime quitAt = calendar().Now();
    // Clears what was scheduled so far, so the one entry found below must have been added from
    // here on.
    notifications().CancelAllScheduled();
    Restart();
    const auto scheduled = notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].body, caller + " is calling you! Open the app to call back.");
    EXPECT_EQ(scheduled[0].fireTime, quitAt.AddSeconds(20));
}

// The first back key ends the wait but leaves the waiting screen up. The 20 s go well past the 10
// s delay, so a timer still running would have rung. The label then shows the text for 0 s left.
TEST_F(ScheduledCallTest, BackDuringAWaitCancelsTheCallAndASecondBackLeaves) {
    OpenRequest();
    Tap(Request().ToggleTimeList[1]);
    Tap(Request().btnCall);
    Advance(2);
    platform::Input::Of(engine()).InjectKeyPress(platform::KeyCode::Escape);
    Advance(0.5);
    EXPECT_TRUE(Shown(Waiting()));
    EXPECT_FALSE(Waiting().IsWaiting());
    Advance(20);
    EXPECT_FALSE(Rings());
    EXPECT_TRUE(Shown(Waiting()));
    EXPECT_EQ(Waiting().timeText->text, "00:01");
    platform::Input::Of(engine()).InjectKeyPress(platform::KeyCode::Escape);
    Advance(1);
    EXPECT_TRUE(Shown(*Home()));
    EXPECT_FALSE(Shown(Waiting()));
    EXPECT_FALSE(Rings());
}

// Each wheel has 60 values and a blank row at both ends, so the row at index i holds the value i -
// 1: index 1 is 00 and index 60 is 59. The highlight comes shortly after opening, not with it.
TEST_F(ScheduledCallTest, TheWheelsHaveBlankEndsAndHighlightTheCentreRowsOnOpening) {
    OpenRequest();
    Tap(Request().btnCustomTime);
    const auto minutes = Rows(Wheels().tfContainerMinute);
    const auto seconds = Rows(Wheels().tfContainerSecond);
    ASSERT_EQ(minutes.size(), 62u);
    ASSERT_EQ(seconds.size(), 62u);
    EXPECT_EQ(minutes.front()->tmpTime->text, "--");
    EXPECT_EQ(minutes.front()->time, 0);
    EXPECT_EQ(seconds.back()->tmpTime->text, "--");
    EXPECT_EQ(seconds[60]->tmpTime->text, "59");
    EXPECT_FALSE(minutes[1]->selected());
    Advance(0.3);
    // At the top, the row of 00 stands on each centre line.
    EXPECT_TRUE(minutes[1]->selected());
    EXPECT_TRUE(seconds[1]->selected());
    EXPECT_FALSE(seconds[2]->selected());

    // A blank end row on the centre line stores 0.
    Wheels().SetTime(EventID::SelectSecondItem, 12);
    PostEvent(Wheels(), EventID::SelectSecondItem, std::any(seconds.back()->SelfRef<ItemMinute>()));
    EXPECT_EQ(Wheels().secondEstimate, 0);
}

// The 60 values lie 59 steps apart, from position 1 at the top to 0 at the bottom. A rest at 47/59
// is a whole step and gives (1 - 47/59) * 59 = 12 s.
TEST_F(ScheduledCallTest, AFlungWheelSnapsARowOntoTheCentreLineAndTheCallRingsThatLate) {
    OpenRequest();
    Tap(Request().btnCustomTime);
    Advance(0.3);
    platform::ScrollRect& second = *Wheels().scrollSecond;
    // A flick upwards: the wheel runs on, slows down and settles on a whole row.
    second.SetVelocity({0, 2500});
    Advance(3);
    const float steps = 59;
    const float position = second.verticalNormalizedPosition();
    EXPECT_NEAR(position * steps, std::round(position * steps), 0.01f);
    const int chosen = Wheels().secondEstimate;
    EXPECT_GT(chosen, 5);
    EXPECT_EQ(chosen, static_cast<int>(std::round((1 - position) * steps)));

    Tap(Wheels().btnCall);
    EXPECT_FALSE(Wheels().isOpen());
    Advance(chosen - 0.5);
    EXPECT_FALSE(Rings());
    Advance(1);
    EXPECT_TRUE(Rings());
}

}  // namespace
}  // namespace brondel
