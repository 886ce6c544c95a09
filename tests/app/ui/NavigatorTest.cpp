/*
 * Checks that the different ways to start a call go through the same set-up, and that navigation
 * without a hub is harmless to the caller. Each entry is triggered as the game would do it, from a
 * list row, the chat, the random caller or a direct Ring. The call screen of the fixture records
 * its set-up steps by name, so both their order and their number can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/HudFixture.h"
#include "chat/ScaryCharacterItem.h"
#include "platform/device/DeviceBridge.h"
#include "platform/storage/SettingsStore.h"
#include "ui/Navigator.h"

namespace brondel::testing {
namespace {

class NavigatorTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        settings().SetInt(platform::kCameraPermission, 0);
        for (int index : {0, 1, 2}) {
            CharacterConfig character;
            character.index = index;
            User().UnlockCharacter(character);
        }
    }
    std::string NameOf(int character) {
        const CharacterConfig* config = engine().State<ContentLibrary>().characters->GetConfig(character);
        return config ? config->nameCharacter : std::string();
    }
    // The in-call screen's set-up steps, in the order they came.
    size_t Position(const std::string& step) const {
        const auto found = std::find(calling->calls.begin(), calling->calls.end(), step);
        return static_cast<size_t>(found - calling->calls.begin());
    }
};

// Each entry that rings a character leads to the same set-up: the caller's clip is
// prepared, the look is applied before the ring opens, and the ring is the current screen.
TEST_F(NavigatorTest, EveryEntryThatRingsSetsTheCallUpTheSameWay) {
    struct Case {
        const char* name;
        std::function<int()> ring;  // returns the character that should call
        int look;
        int storedLook;  // the look kept in the user's record, -1 when the entry keeps none
    };
    const Case cases[] = {
        {"character list row",
         [this] {
             auto& row = engine().CreateObject("Row").AddComponent<ScaryCharacterItem>();
             row.index = 2;
             row.OnBtnClick();  // no ad manager: the break passes at once
             return 2;
         },
         1, 1},
        {"chat's video button",
         [this] {
             hud->Chat->charConversation.index = 1;
             hud->Chat->OpenCallScene();
             return 1;
         },
         1, 1},
        {"random call",
         [this] {
             // The random caller's own delay has to pass first; only then is the id of the
             // character that rang read.
             Advance(randomCall->TimeValue + 0.2);
             return randomCall->id;
         },
         RandomCall::kRandomCallAppId, -1},
        {"a script's ring",
         [this] {
             Navigator::Of(engine()).Ring({.character = 0, .look = 2, .kind = CallType::voiceCall, .rememberTimeId = 0});
             return 0;
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        // Read before the ring, so that an entry with a storedLook of -1 can be checked for
        // leaving the record as it was.
        const int storedBefore = User().DataSave().currentAppId;
        const int character = c.ring();
        EXPECT_EQ(hud->characterCallID, character);
        EXPECT_EQ(hud->currentAppId, c.look);
        EXPECT_EQ(hud->Call->config.nameCharacter, NameOf(character));
        EXPECT_TRUE(IsCurrent(hud->Call.Get()));
        EXPECT_EQ(User().DataSave().currentAppId, c.storedLook < 0 ? storedBefore : c.storedLook);
        const size_t clip = Position("SetUpVideoCall " + std::to_string(character));
        const size_t look = Position("SetupUIApp");
        const size_t opened = Position("ChangeUIApp");
        ASSERT_LT(opened, calling->calls.size());
        EXPECT_LT(clip, look);
        EXPECT_LT(look, opened);
    }
}

// UpdateCharacterId prepares the clip when the call is set, and clipPrepared tells Ring not to do
// it again, so the step is recorded once. Ring still has to fill in the caller's name.
TEST_F(NavigatorTest, ACallThatWaitedRingsWithTheClipPreparedWhenItWasSet) {
    hud->UpdateCharacterId(1);
    Navigator::Of(engine()).Ring({.character = 1, .look = 0, .clipPrepared = true});
    EXPECT_EQ(std::count(calling->calls.begin(), calling->calls.end(), "SetUpVideoCall 1"), 1);
    EXPECT_TRUE(IsCurrent(hud->Call.Get()));
    EXPECT_EQ(hud->Call->config.nameCharacter, NameOf(1));
}

TEST_F(NavigatorTest, WithoutItsHubTheNavigatorMovesNowhere) {
    EXPECT_TRUE(Navigator::HasHub(engine()));
    engine().Destroy(hud->gameObject());
    // The hub is gone after this frame. Navigator::Of still gives a navigator, but it cannot ring,
    // has no current screen and logs the request for home.
    Frames(1);
    EXPECT_FALSE(Navigator::HasHub(engine()));
    Navigator& navigator = Navigator::Of(engine());
    EXPECT_FALSE(navigator.CanRing());
    navigator.Ring(RingRequest::Picked(1));
    navigator.OpenChatSelectScene();
    navigator.OpenHome();
    EXPECT_TRUE(engine().Log().Contains("No screen hub to open the home screen"));
    EXPECT_EQ(navigator.CurrentScreen(), nullptr);
}

}  // namespace
}  // namespace brondel::testing
