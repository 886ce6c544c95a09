#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ui/HudFixture.h"
#include "platform/storage/SettingsStore.h"

namespace brondel::testing {
namespace {

constexpr const char* kCamera = "android.permission.CAMERA";

class HUDTest : public HudFixture {
public:
    // Public, so that the case tables below can reach the hub and the user through a HUDTest
    // reference.
    HUD& Hub() { return *hud; }
    DataUser& UserData() { return User(); }
};

TEST_F(HUDTest, StartsOnHomeAndTheBackKeyIsIgnoredWhileLocked) {
    EXPECT_TRUE(IsCurrent(hud->Home.Get()));
    hud->OpenChatSelectScene();
    Advance(0.5);

    hud->IsLockBack = true;
    PressBack();
    Advance(0.5);
    EXPECT_TRUE(IsCurrent(hud->ChatSelect.Get()));

    hud->IsLockBack = false;
    PressBack();
    EXPECT_TRUE(IsCurrent(hud->Home.Get()));
    // The current screen changes at once, but the picture needs time: a 0.3 s fade-in, then the
    // old screen's fade-out.
    Advance(0.7);
    EXPECT_EQ(hud->Home->Group->alpha, 1.0f);
    EXPECT_EQ(hud->ChatSelect->Group->alpha, 0.0f);
}

TEST_F(HUDTest, OnHomeTheBackKeyAndOpenHomeChangeNothing) {
    // Lets the opening fade end first, so that a tween found below could come only from the back
    // key or OpenHome.
    Advance(1);
    const platform::ObjectId homeGroup = hud->Home->Group->Id();
    randomCall->Lock();  // whatever state the random caller is in stays

    PressBack();
    hud->OpenHome();
    EXPECT_FALSE(engine().Tweens().IsTweening(homeGroup));
    EXPECT_TRUE(randomCall->IsLocking);
    EXPECT_TRUE(IsCurrent(hud->Home.Get()));
    EXPECT_EQ(hud->Home->Group->alpha, 1.0f);
}

TEST_F(HUDTest, BackDuringTheCharacterListFadeInLeavesHomeShownAndTakingInput) {
    Advance(1);
    hud->OpenOtherCharacterScene();
    // Six frames are 0.1 s of the 0.3 s fade-in, so home has not been closed yet and must stay as
    // it is.
    Frames(6);
    PressBack();
    Advance(2);
    EXPECT_TRUE(IsCurrent(hud->Home.Get()));
    EXPECT_EQ(hud->Home->Group->alpha, 1.0f);
    EXPECT_TRUE(hud->Home->Group->blocksRaycasts);
    EXPECT_EQ(hud->OtherCharacter->Group->alpha, 0.0f);
    EXPECT_FALSE(hud->OtherCharacter->Group->blocksRaycasts);
}

TEST_F(HUDTest, NavigationLocksTheRandomCallerAwayFromHomeAndTheList) {
    struct Case {
        const char* name;
        std::function<void(HUD&)> open;
        bool locked;
    };
    const Case cases[] = {
        {"chat", [](HUD& h) { h.OpenChatScene(); }, true},
        {"chat list", [](HUD& h) { h.OpenChatSelectScene(); }, true},
        {"call", [](HUD& h) { h.OpenCall(); }, true},
        {"accept", [](HUD& h) { h.AcceptCall(); }, true},
        {"character list", [](HUD& h) { h.OpenOtherCharacterScene(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the opposite state, so a navigation method that leaves the lock alone fails.
        randomCall->IsLocking = !c.locked;
        c.open(*hud);
        EXPECT_EQ(randomCall->IsLocking, c.locked);
    }
}

// Declined or missed (ReturnAfterCall) and ended (LeaveCall), a call goes back to where it
// was started: home however the list was left, the list, the chat, the chat list.
TEST_F(HUDTest, AFinishedCallReturnsToWhereItWasStarted) {
    struct Case {
        const char* name;
        std::function<void(HUD&)> before;
        std::function<UIBase*(HUD&)> expected;
    };
    const Case cases[] = {
        {"home", [](HUD& h) { h.OpenHome(); }, [](HUD& h) -> UIBase* { return h.Home.Get(); }},
        {"character list", [](HUD& h) { h.OpenOtherCharacterScene(); }, [](HUD& h) -> UIBase* { return h.OtherCharacter.Get(); }},
        {"home, after the list was left by the back key's way home",
         [](HUD& h) {
             h.OpenOtherCharacterScene();
             h.OpenHome();
         },
         [](HUD& h) -> UIBase* { return h.Home.Get(); }},
        {"chat", [](HUD& h) { h.OpenChatScene(); }, [](HUD& h) -> UIBase* { return h.Chat.Get(); }},
        {"chat list", [](HUD& h) { h.OpenChatSelectScene(); }, [](HUD& h) -> UIBase* { return h.ChatSelect.Get(); }},
    };
    // Both rounds open and accept the call and differ only in the way out, so the five declined
    // and four ended calls all run through one hub.
    for (const bool ended : {false, true}) {
        for (const Case& c : cases) {
            // A call over the chat list can only be declined: nothing there starts one.
            if (ended && std::string(c.name) == "chat list") continue;
            SCOPED_TRACE(std::string(c.name) + (ended ? ", ended" : ", declined"));
            // Cleared by hand, so that a chat case does not decide where the next case returns to.
            hud->OpenFromChatScene = false;
            c.before(*hud);
            Advance(0.7);
            hud->OpenCall();
            hud->AcceptCall();
            Advance(0.7);
            if (ended) {
                hud->LeaveCall();
            } else {
                hud->ReturnAfterCall();
            }
            EXPECT_EQ(hud->current.Get(), c.expected(*hud));
        }
    }
    // These two steps belong to the very first case: the ring opens, then the call is accepted.
    EXPECT_EQ(calling->calls[0], "ChangeUIApp");
    EXPECT_EQ(calling->calls[1], "InitCamera");
}

// Each case is a fresh run. The first teaser is due about 1 s after the request, so 1.1 s is
// enough to see it come or be held back.
TEST_F(HUDTest, TheTeaserShowsOnlyOnHomeOrTheListWithPermissionAndNotifications) {
    struct Case {
        const char* name;
        std::function<void(HUDTest&)> setup;
        int shown;
        bool permission = true;
    };
    const Case cases[] = {
        {"home", [](HUDTest&) {}, 1},
        {"character list", [](HUDTest& f) { f.Hub().OpenOtherCharacterScene(); }, 1},
        {"chat", [](HUDTest& f) { f.Hub().OpenChatScene(); }, 0},
        {"ringing", [](HUDTest& f) { f.Hub().OpenCall(); }, 0},
        {"in call", [](HUDTest& f) { f.Hub().AcceptCall(); }, 0},
        {"notifications off", [](HUDTest& f) { f.UserData().SetNotification(); }, 0},
        {"no camera permission", [](HUDTest&) {}, 0, false},
        {"previewing a video", [](HUDTest& f) { f.Hub().LockingPopUpMess = true; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        if (c.permission) device().permissions().Grant(kCamera);
        c.setup(*this);
        hud->InvokeRandomMessage();
        Advance(1.1);
        EXPECT_EQ(teaser->inits, c.shown);
    }
}

// The second request, at 0.5 s, must not start a timer of its own. The teaser comes at about 1 s
// and 13 s: 0.5 + 0.6 + 11.8 = 12.9 s is just before the second one, and 13.1 s just after.
TEST_F(HUDTest, TheTeaserTimerStartsOnceAndRepeatsEveryTwelveSeconds) {
    device().permissions().Grant(kCamera);
    hud->InvokeRandomMessage();
    Advance(0.5);
    hud->InvokeRandomMessage();
    Advance(0.6);
    EXPECT_EQ(teaser->inits, 1);
    Advance(11.8);  // 12.9 s after the first request
    EXPECT_EQ(teaser->inits, 1);
    Advance(0.2);
    EXPECT_EQ(teaser->inits, 2);
}

TEST_F(HUDTest, ShowRateCountsAndTheVideoListIsSavedOnPauseAndQuit) {
    hud->ShowRate();
    hud->ShowRate();
    EXPECT_EQ(settings().GetInt("rate", 0), 2);

    hud->Data.Add(engine(), "/videos/a.mp4", 5, "/videos/a.png");
    engine().Pause(true);
    EXPECT_NE(settings().GetString("vd").find("\"Video 1\""), std::string::npos);
    // Added after the pause has saved the first video, so finding both after the restart shows
    // that quitting saves too. The length of 75 s is stored as the text 01:15.
    hud->Data.Add(engine(), "/videos/b.mp4", 75, "/videos/b.png");
    Restart();
    MyVideoData reloaded;
    reloaded.Load(engine());
    ASSERT_EQ(reloaded.Videos.size(), 2u);
    EXPECT_EQ(reloaded.Index, 2);
    EXPECT_EQ(reloaded.Videos[1].Des, "1-15-2026 | 01:15");
}

}  // namespace
}  // namespace brondel::testing
