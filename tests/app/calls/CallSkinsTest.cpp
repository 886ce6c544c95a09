/*
 * Puts the call skins through injected touches in the ShowVideo scene and checks what their accept
 * and decline callbacks report. SetUp loads the scene and opens the call on the HUD; a test then
 * shows a skin, wires it with Init and touches its controls. Accepting records the HUD's current
 * call id and declining raises a counter, so a test can tell which call was answered and how
 * often. Injected events are read back only after some frames have run.
 */
#include <gtest/gtest.h>

#include "calls/CallUI.h"
#include "calls/FacebookUI.h"
#include "calls/TelegramUI.h"
#include "calls/WhatAppsUI.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"
#include "ui/HUD.h"

namespace brondel {
namespace {

using platform::Vector2;

// The call scene as built for the app, ringing: the touches go through the real event
// system to the skins' controls.
class CallSkinsTest : public testing_support::EngineFixture {
protected:
    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }
    void SetUp() override {
        LoadScene("ShowVideo");
        Frames(1);
        hud = HUD::Instance();
        ASSERT_NE(hud, nullptr);
        hud->OpenCall();
        Advance(0.4);
    }
    template <typename T>
    T& Show() {
        T* skin = engine().FindObjectOfType<T>();
        EXPECT_NE(skin, nullptr);
        skin->SetActive(true);
        return *skin;
    }
    // The accept callback reads characterCallID when it runs, not when it is wired: a skin wired
    // during call 1 reports 2 if the HUD has moved on to call 2 by then.
    void Init(CallWaitingUI& skin, const std::string& name) {
        skin.Init([this] { accepted.push_back(hud->characterCallID); }, [this] { ++declined; }, "pictures/ui/avatar_placeholder.png", name);
    }
    platform::Input& input() { return platform::Input::Of(engine()); }
    Vector2 CentreOf(platform::GameObject& object) { return platform::RectOf(object).position(); }
    // Press and release are both injected at one point before a frame runs, so nothing moves
    // between them. A slide needs its own events with frames in between.
    void Tap(platform::GameObject& object) {
        input().InjectPointerDown(0, CentreOf(object));
        input().InjectPointerUp(0, CentreOf(object));
        Frames(3);
    }

    HUD* hud = nullptr;
    std::vector<int> accepted;
    int declined = 0;
};

TEST_F(CallSkinsTest, TheGreenSkinAnswersWhenTheIconIsSlidUpAndItMovesAtMost150) {
    auto& skin = Show<WhatAppsUI>();
    Init(skin, "Ivo");
    EXPECT_FALSE(skin.AvatarNull->activeSelf());
    const float rest = skin.Icon->localPosition().y;
    const Vector2 start = CentreOf(skin.Icon->gameObject());

    // The finger stays down through the next checks, so they see the skin in the middle of a
    // touch.
    input().InjectPointerDown(0, start);
    Frames(2);
    EXPECT_TRUE(skin.checkCAll);
    EXPECT_FALSE(skin.vector->activeSelf());
    // The finger goes 300 up, twice the limit, and the icon has to stop at 150. Nothing is
    // accepted yet, because only lifting the finger answers.
    input().InjectPointerMove(0, start + Vector2{0, 300});
    Frames(2);
    EXPECT_FLOAT_EQ(skin.Icon->localPosition().y, rest + 150);
    EXPECT_TRUE(accepted.empty());

    input().InjectPointerUp(0, start + Vector2{0, 300});
    Frames(3);
    EXPECT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(log().Contains("CAll"));
    EXPECT_FLOAT_EQ(skin.Icon->localPosition().y, rest);
}

TEST_F(CallSkinsTest, TheGreenSkinIgnoresATouchThatDoesNotSlideAndDeclinesWithALogLine) {
    auto& skin = Show<WhatAppsUI>();
    Init(skin, "Ivo");
    // A touch without movement has to undo what the press changed: vector is shown again and
    // checkCAll is off.
    Tap(skin.Icon->gameObject());
    EXPECT_TRUE(accepted.empty());
    EXPECT_TRUE(skin.vector->activeSelf());
    EXPECT_FALSE(skin.checkCAll);

    Tap(skin.btnDeline->gameObject());
    EXPECT_EQ(declined, 1);
    EXPECT_TRUE(log().Contains("Cancel"));
}

TEST_F(CallSkinsTest, TheGreenSkinNeverAnswersAPlainTapNearItsIcon) {
    auto& skin = Show<WhatAppsUI>();
    Init(skin, "Ivo");
    const float rest = skin.Icon->localPosition().y;
    const Vector2 centre = CentreOf(skin.Icon->gameObject());
    // The top of the icon, and above it where a tall accept strip used to take touches.
    for (float dy : {80.0f, 200.0f}) {
        input().InjectPointerDown(0, centre + Vector2{0, dy});
        Frames(2);
        // Checked while the finger is down and again after it lifts, so an icon that jumped and
        // sprang back would fail too.
        EXPECT_FLOAT_EQ(skin.Icon->localPosition().y, rest) << dy;
        input().InjectPointerUp(0, centre + Vector2{0, dy});
        Frames(3);
        EXPECT_TRUE(accepted.empty()) << dy;
        EXPECT_FLOAT_EQ(skin.Icon->localPosition().y, rest) << dy;
    }
}

TEST_F(CallSkinsTest, ASecondCallOnTheMessengerSkinShowsItsCallerAndIsAccepted) {
    auto& skin = Show<FacebookUI>();
    hud->characterCallID = 1;
    Init(skin, "Ivo");
    hud->characterCallID = 2;
    // This callback pushes -1 to tell the two wirings apart: 2 in the list means the first one
    // ran, -1 would mean the second had replaced it.
    skin.Init([this] { accepted.push_back(-1); }, [] {}, "pictures/characters/marla_icon.png", "Marla");
    EXPECT_EQ(skin.nameText->text, "Marla");
    EXPECT_EQ(skin.Avatar->sprite, "pictures/characters/marla_icon.png");

    Tap(skin.btnAccept->gameObject());
    // The buttons keep their first wiring, which accepts whichever call is ringing now.
    EXPECT_EQ(accepted, std::vector<int>{2});
}

TEST_F(CallSkinsTest, MarkingsFollowTheCallKind) {
    auto& telegram = Show<TelegramUI>();
    hud->callType() = CallType::voiceCall;
    Init(telegram, "Pock");
    EXPECT_TRUE(telegram.voiceCall->activeSelf());
    EXPECT_FALSE(telegram.videoCall->activeSelf());

    auto& green = Show<WhatAppsUI>();
    Init(green, "Pock");
    EXPECT_TRUE(green.background->activeSelf());
    // The same skin is wired again after the kind changes, so Init has to switch off what the
    // voice call had shown as well as switch on the video marking.
    hud->callType() = CallType::videoCall;
    Init(green, "Pock");
    EXPECT_FALSE(green.background->activeSelf());
    EXPECT_TRUE(green.videoImg->activeSelf());
}

}  // namespace
}  // namespace brondel
