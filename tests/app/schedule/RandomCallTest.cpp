/*
 * Checks when an idle home screen brings up a random incoming call, and who calls. Virtual time is
 * advanced to just before and just after the eight-second limit, and the HUD's current screen
 * tells whether a call came. The tests vary one condition at a time: touches, a covered home,
 * settings, the current screen or a manual lock. They share the setup's recorded camera permission
 * and unlocked characters.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/ui/HudFixture.h"
#include "games/guess/GuessScreen.h"
#include "platform/device/DeviceBridge.h"
#include "platform/storage/SettingsStore.h"

namespace brondel::testing {
namespace {

class RandomCallTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The key only has to exist: calls ring with 0 stored here, while a case below deletes the
        // key and expects silence.
        settings().SetInt(platform::kCameraPermission, 0);
        UnlockCharacters({0, 1, 2});
    }
    bool Ringing() const { return IsCurrent(hud->Call.Get()); }
    // A frame runs after the press and another after the release, so the engine sees them as
    // separate steps.
    void Touch() {
        platform::Input& input = platform::Input::Of(engine());
        input.InjectPointerDown(0, {5, 5});
        Frames(1);
        input.InjectPointerUp(0, {5, 5});
        Frames(1);
    }
    void UnlockCharacters(std::initializer_list<int> indices) {
        DataUser& user = User();
        for (int index : indices) {
            CharacterConfig character;
            character.index = index;
            user.UnlockCharacter(character);
        }
    }
};

TEST_F(RandomCallTest, EightIdleSecondsOnHomeRingInTheBlueLook) {
    // 7.9 s is just short of the limit, and 0.2 s more makes 8.1 s, just past it.
    Advance(7.9);
    EXPECT_FALSE(Ringing());
    Advance(0.2);
    ASSERT_TRUE(Ringing());
    EXPECT_EQ(hud->currentAppId, RandomCall::kRandomCallAppId);
    EXPECT_TRUE(User().IsCharacterUnlock(randomCall->id));
    EXPECT_EQ(hud->characterCallID, randomCall->id);
    EXPECT_TRUE(randomCall->IsLocking);
    EXPECT_EQ(settings().GetInt("first_call", 0), 1);
}

TEST_F(RandomCallTest, ATouchEveryFewSecondsKeepsItQuiet) {
    // Six rounds of 7.5 s make 45 s in all, yet no single gap reaches eight. The 8.1 s afterwards
    // show that the countdown was restarted by the touches, not stopped.
    for (int i = 0; i < 6; ++i) {
        Advance(7.5);
        Touch();
    }
    EXPECT_FALSE(Ringing());
    Advance(8.1);
    EXPECT_TRUE(Ringing());
}

// Unlocked on home is not enough while something covers it (a tab, a popup, an ad): no
// call comes however long nobody touches, and the idle time counts from the cover's going.
TEST_F(RandomCallTest, NothingRingsWhileHomeIsCoveredAndTheIdleTimeCountsFromItsGoing) {
    bool covered = true;
    randomCall->inSight = [&] { return !covered; };
    // Far longer than the limit, so if covered time counted, the call would come as soon as the
    // cover went, not 8 s later.
    Advance(20.0);
    EXPECT_FALSE(Ringing());
    covered = false;
    Advance(7.9);
    EXPECT_FALSE(Ringing());
    Advance(0.2);
    EXPECT_TRUE(Ringing());
}

TEST_F(RandomCallTest, NothingRingsWhereItMustNot) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"notifications off", [this] { User().SetNotification(); }},
        {"no camera permission recorded", [this] { settings().DeleteKey(platform::kCameraPermission); }},
        {"locked on the chat", [this] { hud->OpenChatScene(); }},
        {"on the guess game",
         [this] {
             platform::GameObject& object = hud->gameObject().scene().CreateObject("GuessScreen", &hud->gameObject());
             object.SetActive(false);  // only its place as the current screen counts
             auto& guess = object.AddComponent<GuessScreen>();
             hud->guessScreen = guess.SelfRef<GuessScreen>();
             hud->current = guess.SelfRef<UIBase>();
         }},
        {"held by hand", [this] { randomCall->HandLocking = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        Advance(20);
        EXPECT_FALSE(Ringing());
        // Put back for the next case.
        if (!User().HasNotification()) User().SetNotification();
        settings().SetInt(platform::kCameraPermission, 0);
        randomCall->HandLocking = false;
        hud->current.Reset();
        hud->OpenHome();
    }
}

TEST_F(RandomCallTest, ARunOutCountdownWaitsForATouchAfterNotificationsComeBack) {
    User().SetNotification();  // off
    // Nine seconds take the countdown to zero or below while calls are off. Switching them on
    // doesn't restart it, so 20 s more stay quiet until a touch does.
    Advance(9);
    EXPECT_LE(randomCall->TimeCountDown, 0);
    User().SetNotification();  // on again, yet no touch
    Advance(20);
    EXPECT_FALSE(Ringing());
    Touch();
    Advance(8.1);
    EXPECT_TRUE(Ringing());
}

TEST_F(RandomCallTest, OnlyUnlockedCharactersInRangeCall) {
    // Adds to the characters 0, 1 and 2 unlocked in the setup.
    UnlockCharacters({3, 5});
    const int range = static_cast<int>(User().DataSave().characterConfig.size());
    std::set<int> callers;
    for (int i = 0; i < 30; ++i) {
        // Leaves the call screen of the round before, so that each round waits out its idle time
        // on home again.
        hud->current.Reset();
        hud->OpenHome();
        Advance(8.1);
        ASSERT_TRUE(Ringing());
        EXPECT_TRUE(User().IsCharacterUnlock(randomCall->id));
        EXPECT_LT(randomCall->id, range);
        callers.insert(randomCall->id);
    }
    // Fails if the same character made all thirty calls.
    EXPECT_GT(callers.size(), 1u);
}

}  // namespace
}  // namespace brondel::testing
