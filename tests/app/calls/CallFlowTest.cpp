#include <gtest/gtest.h>

#include <string>

#include "app/calls/CallAppFixture.h"
#include "calls/FacebookUI.h"
#include "calls/SetUpVoiceCall.h"
#include "chat/ChatUI.h"
#include "media/SoundManager.h"
#include "platform/ui/Image.h"
#include "calls/UIButtonAnim.h"

namespace brondel {
namespace {

using platform::Vector2;

class CallFlowTest : public testing::CallAppFixture {
protected:
    void SetUp() override {
        CallAppFixture::SetUp();
        AllowCameraFromHome();
    }
    // Which of the sound manager's effects plays now, by its field name.
    std::string Sounding() {
        SoundManager& sound = *SoundManager::Instance();
        const auto& source = sound.audio->Source();
        if (!source.IsPlaying() || !source.Clip()) return "";
        const std::pair<const char*, platform::AudioClipPtr> effects[] = {
            {"ring", sound.ring}, {"endCall", sound.endCall}, {"longEndCall", sound.longEndCall}, {"click", sound.click}};
        for (const auto& [name, clip] : effects)
            if (clip == source.Clip()) return name;
        return "other";
    }
    UIButtonAnim& Bar() { return *InCall().m_UIButtonAnim; }
    Vector2 At(const platform::Ref<ButtonBase>& button) { return platform::RectOf(button->gameObject()).position(); }
    Vector2 Slot(const std::vector<platform::Ref<platform::RectTransform>>& slots, size_t i) { return slots[i]->position(); }
};

TEST(CallTimerLabel, ShowsMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {9, "00:09"}, {10, "00:10"}, {59, "00:59"},
                                                 {60, "01:00"}, {75, "01:15"}, {3600, "60:00"}, {-3, "00:00"}};
    for (const auto& [seconds, label] : cases) EXPECT_EQ(ScreenCallingUI::FormatTime(seconds), label) << seconds;
}

TEST_F(CallFlowTest, ACallFromTheListRingsAcceptsCountsAndEndsBackOnTheList) {
    RingFromList();
    EXPECT_TRUE(Shown(Ringing()));
    EXPECT_EQ(Hub().currentAppId, 1);
    EXPECT_EQ(Ringing().config.nameCharacter, "Ivo");
    EXPECT_EQ(Sounding(), "ring");
    Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
    EXPECT_EQ(Sounding(), "");
    Advance(9.0);
    EXPECT_TRUE(Shown(InCall()));
    EXPECT_FALSE(Shown(Ringing()));
    EXPECT_EQ(InCall().timer->text, "00:09");
    Advance(1.0);
    EXPECT_EQ(InCall().timer->text, "00:10");

    Tap(Bar().btnEndCall);
    // The popup says how long the call lasted, and the timer behind it stops there.
    EXPECT_TRUE(InCall().m_PopUpEndCall->activeSelf());
    EXPECT_EQ(InCall().textDuration->text, "00:10");
    EXPECT_EQ(InCall().textNameDeninded->text, "Ivo");
    EXPECT_EQ(Sounding(), "longEndCall");
    Advance(3.0);
    EXPECT_EQ(InCall().timer->text, "00:10");
    EXPECT_EQ(InCall().textDuration->text, "00:10");

    Tap(InCall().m_btnEndCall);
    Advance(0.5);
    EXPECT_TRUE(Shown(Characters()));
    EXPECT_FALSE(Shown(InCall()));
    EXPECT_FALSE(InCall().m_PopUpEndCall->activeSelf());

    // The next call counts from nothing, not on from the last one's length.
    RingFromList();
    Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
    Advance(0.1);
    EXPECT_EQ(InCall().timer->text, "00:00");
    Advance(2.0);
    EXPECT_EQ(InCall().timer->text, "00:02");
    Tap(Bar().btnEndCall);
    EXPECT_EQ(InCall().textDuration->text, "00:02");
}

TEST_F(CallFlowTest, NobodyAnswersWithinThirtySecondsOfRealTime) {
    engine().SetTimeScale(0.5);  // the no-answer timer ignores the time scale
    RingFromList();
    Advance(29.0);
    EXPECT_FALSE(Shown(Ringing().screenDecline));
    // Pulses at 0.5 s, then every 2 s of game time: 14.5 s of it at half speed.
    EXPECT_EQ(Count("vibrate 1000"), 8);
    Advance(1.2);
    EXPECT_TRUE(Shown(Ringing().screenDecline));
    EXPECT_EQ(Ringing().textNameDeninded->text, "Ivo");
    EXPECT_EQ(Ringing().txtEndReason->key, "No answer") << "the user declined nothing";
    EXPECT_EQ(Sounding(), "longEndCall");
    // The pulses stopped with the overlay.
    Advance(4.0);
    EXPECT_EQ(Count("vibrate 1000"), 8);
    engine().SetTimeScale(1.0);
    Tap(Ringing().btnLeave);
    Advance(0.5);
    EXPECT_TRUE(Shown(Characters()));
}

TEST_F(CallFlowTest, AcceptingOrRingingAgainRestartsNothingLate) {
    RingFromList();
    Advance(20.0);
    Hub().OpenCall();  // a second opening restarts the timer
    Advance(20.0);
    EXPECT_FALSE(Shown(Ringing().screenDecline));
    Advance(10.5);
    EXPECT_TRUE(Shown(Ringing().screenDecline));

    Tap(Ringing().btnLeave);
    Advance(0.5);
    RingFromList();
    Advance(29.0);
    Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
    Advance(5.0);
    EXPECT_FALSE(Shown(Ringing().screenDecline));
    EXPECT_TRUE(Shown(InCall()));
}

TEST_F(CallFlowTest, WithVibrationOffThePulsesRunWithoutVibrating) {
    User().SetVibration(false);
    RingFromList();
    Advance(5.0);
    EXPECT_EQ(Count("vibrate 1000"), 0);
}

TEST_F(CallFlowTest, LeavingADeclinedCallGoesWhereTheModeSays) {
    struct Case {
        ModeOfGame mode;
        UIBase* expected;
    };
    const Case cases[] = {{ModeOfGame::NormalMode, Home()},
                          {ModeOfGame::OtherCharacterCallMode, &Characters()},
                          {ModeOfGame::ChatSelectMode, &Ringing()}};
    for (const Case& c : cases) {
        RingFromList();
        Ringing().Cancel();
        Hub().ModeGame = c.mode;
        Ringing().ExitCall();
        Advance(0.5);
        EXPECT_EQ(Hub().current.Get(), c.expected) << ModeOfGameName(c.mode);
        EXPECT_TRUE(Shown(*c.expected)) << ModeOfGameName(c.mode);
        Hub().OpenOtherCharacterScene();
        Advance(0.5);
    }
}

TEST_F(CallFlowTest, ACallStartedFromAChatEndsInThatChat) {
    RingFromList();
    Hub().OpenFromChatScene = true;
    Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
    Advance(1.0);
    InCall().EndCallActive();
    Tap(InCall().m_btnEndCall);
    Advance(0.5);
    EXPECT_EQ(Hub().current.Get(), static_cast<UIBase*>(Hub().Chat.Get()));
    EXPECT_EQ(Hub().ModeGame, ModeOfGame::ChatMode);
}

TEST_F(CallFlowTest, AVoiceCallShowsTheCallersPictureAndStartsWithTheCameraOff) {
    for (CallType kind : {CallType::voiceCall, CallType::videoCall}) {
        const bool voice = kind == CallType::voiceCall;
        Hub().callType() = kind;
        RingFromList();
        UIVoiceCall* look = SetUpVoiceCall::Instance()->currentUIVoiceCall.Get();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look, SetUpVoiceCall::Instance()->UIList[1].Get());
        EXPECT_EQ(look->backgroundImg->activeSelf(), voice) << CallTypeName(kind);
        EXPECT_EQ(look->avatarImg->sprite, "pictures/characters/ivo_image.png");
        Advance(1.0);
        EXPECT_EQ(Bar().turnOff, voice) << CallTypeName(kind);
        EXPECT_EQ(Bar().btnCamSwipe->gameObject().activeSelf(), !voice) << CallTypeName(kind);
        const auto& slots = voice ? Bar().listbtnPosCamOff : Bar().listbtnPos;
        EXPECT_EQ(At(Bar().btnVideoCall), Slot(slots, 0)) << CallTypeName(kind);
        EXPECT_EQ(At(Bar().btnEndCall), Slot(slots, voice ? 2 : 3)) << CallTypeName(kind);
        Ringing().Cancel();
        Ringing().ExitCall();
        Advance(0.5);
    }
}

TEST_F(CallFlowTest, TheCameraButtonTurnsOffAndOnAndASecondQuickPressWinsOverTheFirst) {
    RingFromList();
    Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
    Advance(1.0);
    Tap(Bar().btnVideoCall);
    Advance(1.0);
    EXPECT_TRUE(Bar().turnOff);
    EXPECT_FALSE(Bar().btnCamSwipe->gameObject().activeSelf());
    EXPECT_EQ(At(Bar().btnMicro), Slot(Bar().listbtnPosCamOff, 1));
    EXPECT_TRUE(SetUpVoiceCall::Instance()->currentUIVoiceCall->backgroundImg->activeSelf());

    // Off and on within one frame pair: the first press's move never lands.
    Bar().OnBtnCamOff();
    Frames(1);
    Bar().OnBtnCamOff();
    Advance(1.0);
    EXPECT_TRUE(Bar().turnOff);
    EXPECT_FALSE(Bar().btnCamSwipe->gameObject().activeSelf());
    EXPECT_EQ(At(Bar().btnVideoCall), Slot(Bar().listbtnPosCamOff, 0));
    EXPECT_EQ(At(Bar().btnEndCall), Slot(Bar().listbtnPosCamOff, 2));

    Tap(Bar().btnVideoCall);
    Advance(1.0);
    EXPECT_FALSE(Bar().turnOff);
    EXPECT_TRUE(Bar().btnCamSwipe->gameObject().activeSelf());
    EXPECT_EQ(At(Bar().btnCamSwipe), Slot(Bar().listbtnPos, 2));
    EXPECT_EQ(At(Bar().btnEndCall), Slot(Bar().listbtnPos, 3));
}

TEST_F(CallFlowTest, TheBackKeyDeclinesARingingCallAndEndsARunningOne) {
    RingFromList();
    Ringing().PhysicalBack();
    Frames(1);
    EXPECT_TRUE(Shown(Ringing().screenDecline));
    const int pulses = Count("vibrate 1000");
    Advance(3.0);
    EXPECT_EQ(Count("vibrate 1000"), pulses);
    Ringing().PhysicalBack();
    Advance(0.5);
    EXPECT_TRUE(Shown(Characters()));

    RingFromList();
    Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
    Advance(2.0);
    InCall().PhysicalBack();
    EXPECT_TRUE(InCall().m_PopUpEndCall->activeSelf());
    EXPECT_FALSE(InCall().IsRecording);
    InCall().PhysicalBack();
    Advance(0.5);
    EXPECT_TRUE(Shown(Characters()));
}

}  // namespace
}  // namespace brondel
