/*
 * Presses home's buttons and checks which screen follows, what is stored and when the camera
 * prompt comes up. A gated press without a stored record raises the prompt, unless the system
 * already holds the grant. A test then plays the user's answer through the device, and a grant
 * stores 0 under kCamera and lets the press go on. Other tests cover the counters a call raises,
 * the spam toggle and the hand hint.
 */
#include <gtest/gtest.h>

#include "app/calls/CallAppFixture.h"
#include "calls/RequestUI.h"
#include "framework/EventDispatcherExtension.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {
namespace {

class HomeUITest : public testing::CallAppFixture {
protected:
    int Prompts() const { return Count("permission-request android.permission.CAMERA"); }
    // Child 0 of the button is the "on" icon and child 1 the "off" icon, so these helpers depend
    // on the child order. They are read separately so that a state with both or neither showing is
    // caught.
    bool SpamOn() { return Home()->btnSpam->gameObject().GetChild(0).activeSelf(); }
    bool SpamOff() { return Home()->btnSpam->gameObject().GetChild(1).activeSelf(); }
};

TEST_F(HomeUITest, AllowingTheCameraOpensTheListAndRecordsIt) {
    Tap(Home()->btnVideoCall);
    EXPECT_EQ(Prompts(), 1);
    // Raising the prompt stores nothing; the key appears only with the answer.
    EXPECT_FALSE(settings().HasKey(kCamera));
    device().AnswerPermission(platform::PermissionAnswer::Granted);
    Advance(0.5);
    EXPECT_TRUE(Shown(Characters()));
    // The stored value for a grant is 0, so the default of -1 is needed to tell it from a missing
    // key.
    EXPECT_EQ(settings().GetInt(kCamera, -1), 0);
    EXPECT_EQ(Hub().callType(), CallType::videoCall);
}

// The press that raised the prompt goes on to its own screen once the camera is allowed.
TEST_F(HomeUITest, AllowingTheCameraFromTheScheduleButtonOpensTheSchedulePicker) {
    Tap(Home()->btnSchedule);
    ASSERT_EQ(Prompts(), 1);
    device().AnswerPermission(platform::PermissionAnswer::Granted);
    Advance(0.5);
    EXPECT_TRUE(Shown(*Hub().Request));
    EXPECT_FALSE(Shown(Characters()));
    EXPECT_EQ(Hub().current.Get(), static_cast<UIBase*>(Hub().Request.Get()));
    EXPECT_EQ(settings().GetInt(kCamera, -1), 0);
}

TEST_F(HomeUITest, RefusingLeavesHomeAndTheNextPressAsksAgain) {
    // Both kinds of refusal behave alike: nothing is stored, so the gate stays shut and the next
    // press prompts again. The prompt count goes from 0 to 1 and then to 2.
    for (auto refusal : {platform::PermissionAnswer::Denied, platform::PermissionAnswer::DeniedAndDontAskAgain}) {
        const int before = Prompts();
        Tap(Home()->btnVideoCall);
        EXPECT_EQ(Prompts(), before + 1);
        device().AnswerPermission(refusal);
        Advance(0.5);
        EXPECT_TRUE(Shown(*Home()));
        EXPECT_FALSE(Shown(Characters()));
        EXPECT_FALSE(settings().HasKey(kCamera));
    }
}

TEST_F(HomeUITest, AGrantHeldByTheSystemIsRecordedWithoutAPromptAndTheRecordThenGatesAlone) {
    // The system holds the grant but the app has no record of it yet, so the press finds it and
    // writes the record itself.
    device().permissions().Grant(kCamera);
    Tap(Home()->btnVideoCall);
    Advance(0.5);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_EQ(settings().GetInt(kCamera, -1), 0);
    EXPECT_TRUE(Shown(Characters()));

    // A later revocation in the system settings is not noticed: the record decides.
    device().permissions().Revoke(kCamera);
    Hub().OpenHome();
    Advance(0.5);
    Home()->OpenCallScene(false);
    Advance(0.5);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_TRUE(Shown(Ringing()));
}

TEST_F(HomeUITest, ACallFromHomeCountsBeforeTheCallScreenOpens) {
    // Grant and record are both set up front, so that no prompt comes between the call and the
    // event.
    device().permissions().Grant(kCamera);
    settings().SetInt(kCamera, 0);
    settings().SetInt("rate", 4);
    // The values are read inside the listener because the order is what matters: a rate of 4 must
    // already be 5 when the event arrives. A result of -1 would mean that the listener never ran.
    int rateWhenOpened = -1;
    int firstCallWhenOpened = -1;
    RegisterListener(*Home(), EventID::OpenCallScene, [&](const std::any&) {
        rateWhenOpened = settings().GetInt("rate", -1);
        firstCallWhenOpened = settings().GetInt("first_call", -1);
    });
    Home()->OpenCallScene(false);
    EXPECT_EQ(rateWhenOpened, 5);
    EXPECT_EQ(firstCallWhenOpened, 1);
    EXPECT_EQ(Hub().current.Get(), static_cast<UIBase*>(&Ringing()));

    // The chat entry changes neither.
    Hub().OpenHome();
    Home()->OpenChatScene();
    EXPECT_EQ(settings().GetInt("rate", -1), 5);
}

TEST_F(HomeUITest, TheSpamToggleFlipsItsIconsAndNothingElse) {
    EXPECT_TRUE(SpamOn());
    EXPECT_FALSE(SpamOff());
    const UIBase* before = Hub().current.Get();
    // The toggle starts on, so three taps give off, on, off. The third shows that it keeps
    // alternating.
    for (bool on : {false, true, false}) {
        Tap(Home()->btnSpam);
        EXPECT_EQ(Home()->spamCall, on);
        EXPECT_EQ(SpamOn(), on);
        EXPECT_EQ(SpamOff(), !on);
    }
    EXPECT_EQ(Hub().current.Get(), before);
    EXPECT_EQ(Prompts(), 0);
}

TEST_F(HomeUITest, TheHandHintShowsOnAFreshInstallUntilTheCallButtonIsUsed) {
    // Home opened at the hand-off; the hint comes 1.75 s of real time later.
    Hub().OpenOtherCharacterScene();
    Advance(0.5);
    // With the time scale at 0, a wait in scaled time would never end, so the hint can appear only
    // if it counts real time. It is still absent at 1.7 s and present at 1.8 s.
    engine().SetTimeScale(0);
    Hub().OpenHome();
    Advance(1.7);
    EXPECT_FALSE(Home()->HandSign->activeSelf());
    Advance(0.1);
    EXPECT_TRUE(Home()->HandSign->activeSelf());
    engine().SetTimeScale(1);
    Advance(0.5);

    Tap(Home()->btnVideoCall);
    device().AnswerPermission(platform::PermissionAnswer::Granted);
    Advance(0.5);
    EXPECT_FALSE(User().IsFirstDownload());
    Hub().OpenHome();
    // Three seconds is well past the 1.75 s wait, so a hidden hint here is not just a late one.
    Advance(3.0);
    EXPECT_FALSE(Home()->HandSign->activeSelf());
}

}  // namespace
}  // namespace brondel
