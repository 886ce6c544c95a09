/*
 * Plays whole calls through the app's real screens: ringing, accepting, talking, declining and the
 * way back to the screen the call came from. Each fixture test starts on the open character list,
 * rings from there, and then steps time with Advance or Frames to look at what is shown, heard and
 * vibrated. The screens, the current mode and the call type hang on the shared HUD, so cases that
 * loop within one test must leave the call before the next one rings. Two helpers measure the
 * button bar's layout and the contrast of its colours.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <string>

#include "app/calls/CallAppFixture.h"
#include "calls/FacebookUI.h"
#include "calls/SetUpVoiceCall.h"
#include "calls/TelegramUI.h"
#include "calls/UIButtonAnim.h"
#include "chat/ChatUI.h"
#include "framework/EventDispatcherExtension.h"
#include "home/PopUpLanguage.h"
#include "home/PopUpSettings.h"
#include "media/SoundManager.h"
#include "platform/ui/Image.h"

namespace brondel {
namespace {

using platform::Vector2;

class CallFlowTest : public testing::CallAppFixture {
protected:
    // The base set-up must come first: it loads the app and brings up the home screen whose video
    // button is tapped here.
    void SetUp() override {
        CallAppFixture::SetUp();
        AllowCameraFromHome();
    }
    // Which of the sound manager's effects plays now, by its field name.
    std::string Sounding() {
        SoundManager& sound = *SoundManager::Instance();
        const auto& source = sound.audio->Source();
        if (!source.IsPlaying() || !source.Clip()) return "";
        // Clips are compared by pointer, so a name is returned only for the very clip the manager
        // holds in that field.
        const std::pair<const char*, platform::AudioClipPtr> effects[] = {
            {"ring", sound.ring}, {"endCall", sound.endCall}, {"longEndCall", sound.longEndCall}, {"click", sound.click}};
        for (const auto& [name, clip] : effects)
            if (clip == source.Clip()) return name;
        // Each look rings with its own tone.
        if (source.Clip()->Name().starts_with("ring")) return "ring";
        // Kept apart from the empty string, which means silence, so an unexpected clip cannot pass
        // as no sound.
        return "other";
    }
    UIButtonAnim& Bar() { return *InCall().m_UIButtonAnim; }
    Vector2 At(const platform::Ref<ButtonBase>& button) { return platform::RectOf(button->gameObject()).position(); }
    Vector2 Slot(const std::vector<platform::Ref<platform::RectTransform>>& slots, size_t i) { return slots[i]->position(); }
    // Takes the corners through the transform before measuring, so rectangles with different
    // parents and scales can be compared.
    static platform::Rect OnScreen(const platform::RectTransform& rect) { return rect.LocalToWorld().Bounds(rect.rect()); }
    // Whether every shown bar button lies inside the messenger look's pill.
    void ExpectButtonsInsidePill() {
        const platform::Rect pill = OnScreen(*Bar().background);
        for (const auto& button : {Bar().btnCamSwipe, Bar().btnVideoCall, Bar().btnMicro, Bar().btnEndCall}) {
            if (!button->gameObject().activeSelf()) continue;
            SCOPED_TRACE(button->gameObject().name());
            const platform::Rect r = OnScreen(platform::RectOf(button->gameObject()));
            // Only the horizontal edges are compared, with half a unit of slack for rounding.
            EXPECT_GE(r.x, pill.x - 0.5f);
            EXPECT_LE(r.x + r.width, pill.x + pill.width + 0.5f);
        }
    }
};

TEST(CallTimerLabel, ShowsMinutesAndSeconds) {
    // Minutes do not roll over into hours, so 3600 s reads "60:00", and a negative time reads as
    // zero. 75 s is one minute and 15 s.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},  {9, "00:09"},  {10, "00:10"},   {59, "00:59"},
                                                 {60, "01:00"}, {75, "01:15"}, {3600, "60:00"}, {-3, "00:00"}};
    for (const auto& [seconds, label] : cases) EXPECT_EQ(ScreenCallingUI::FormatTime(seconds), label) << seconds;
}

TEST_F(CallFlowTest, ACallFromTheListRingsAcceptsCountsAndEndsBackOnTheList) {
    RingFromList();
    EXPECT_TRUE(Shown(Ringing()));
    EXPECT_EQ(Hub().currentAppId, 1);
    EXPECT_EQ(Ringing().config.nameCharacter, "Ivo");
    EXPECT_EQ(Sounding(), "ring");
    // The index is the app id checked above: look 1 carries the FacebookUI buttons.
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
    // The tap itself runs only three frames, too few to bring up the next second.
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
    // Had the count gone on from the last call, the label checked next would read at least
    // "00:10".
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
    // With the half second inside RingFromList this makes 29.5 s, just short of the limit. The 1.2
    // s further down bring it to 30.7 s.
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
    // Four real seconds are two game seconds, a full pulse interval, so pulses still running would
    // have raised the count.
    EXPECT_EQ(Count("vibrate 1000"), 8);
    engine().SetTimeScale(1.0);
    Tap(Ringing().btnLeave);
    Advance(0.5);
    EXPECT_TRUE(Shown(Characters()));
}

// The idle caller rings only while home is what the user sees: a popup or a mode tab over
// it holds the call however long nobody touches, and the 8 s count from the cover's going.
TEST_F(CallFlowTest, TheIdleCallerWaitsWhileAPopupOrATabCoversHome) {
    // The set-up leaves the character list open, and the idle caller needs home in front.
    Hub().OpenHome();
    Advance(1.0);
    struct Case {
        const char* name;
        std::function<void()> cover, uncover;
    };
    const Case cases[] = {
        {"settings popup", [this] { Hub().PopUpSettings->Open(); }, [this] { Hub().PopUpSettings->Close(); }},
        {"language popup", [this] { Hub().popUpLanguage->Open(); }, [this] { Hub().popUpLanguage->Close(); }},
        {"rating popup", [this] { Hub().ShowRate(); }, [this] { Hub().HideRate(); }},
        {"games tab", [this] { PostEvent(*Home(), EventID::ChangeGameMode, std::any(1)); },
         [this] { PostEvent(*Home(), EventID::ChangeGameMode, std::any(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cover();
        // Longer than the 8 s idle count, so a cover that failed to hold the call would let it
        // ring here.
        Advance(12.0);
        EXPECT_FALSE(Shown(Ringing())) << "nothing rings behind it";
        c.uncover();
        // If the count had run on under the cover, the call would come at once. Instead it needs
        // the full 8 s from here, and the two waits together give 9 s.
        Advance(0.5);
        EXPECT_FALSE(Shown(Ringing()));
        Advance(8.5);
        ASSERT_TRUE(Shown(Ringing()));
        // Declining and leaving brings home back, which the next case needs as its starting point.
        Ringing().Cancel();
        Ringing().ExitCall();
        Advance(1.0);
        ASSERT_TRUE(Shown(*Home()));
    }
}

TEST_F(CallFlowTest, AcceptingOrRingingAgainRestartsNothingLate) {
    RingFromList();
    Advance(20.0);
    // The first timer would end at 30 s, yet 40 s pass in all without the overlay. The last 10.5 s
    // take the second opening past its own 30 s.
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
    // Accepting came at about 29.5 s, so this wait runs past the old limit and shows that the
    // accepted call dropped its timer.
    Advance(5.0);
    EXPECT_FALSE(Shown(Ringing().screenDecline));
    EXPECT_TRUE(Shown(InCall()));
}

TEST_F(CallFlowTest, WithVibrationOffThePulsesRunWithoutVibrating) {
    User().SetVibration(false);
    RingFromList();
    // Long enough for the pulses due at 0.5, 2.5 and 4.5 s, so a count of zero is not just a
    // matter of being early.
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
                          {ModeOfGame::ChatSelectMode, &Chats()}};  // never left on the overlay
    for (const Case& c : cases) {
        RingFromList();
        Ringing().Cancel();
        // Set right before ExitCall, which picks the screen to return to by this mode.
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
    // This flag makes the difference: the same call without it ends back on the character list.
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
        // callType() hands out a reference. The type must be set before ringing, since the look is
        // already checked before any accept.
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
        // With the camera off the swipe button is hidden and three buttons remain, so the end
        // button moves from slot 3 to slot 2.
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
    // The camera is off at this point, so the first press turns it on and the second turns it off
    // again one frame later. If the first move still landed, the end button would sit in slot 3,
    // not slot 2.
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

// The window most people see is 405 px wide: the pill is sized in the bar's own units, so
// its buttons stay inside it there as on the 1080 px reference screen.
TEST_F(CallFlowTest, TheMessengerPillHoldsItsButtonsAtTheWindowsSize) {
    // The size is changed before the call rings, so the bar is laid out for the narrow window.
    engine().services().screen->width = 405;
    engine().services().screen->height = 720;
    RingFromList();
    Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
    Advance(1.0);
    ExpectButtonsInsidePill();
    Tap(Bar().btnVideoCall);
    Advance(1.0);
    // Checked again with the camera off, when the buttons stand in their other slots and the
    // hidden one is skipped.
    ExpectButtonsInsidePill();
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(platform::Color c) {
    // Turns an sRGB channel from 0 to 1 into linear light. The weights below add up to 1, so white
    // has luminance 1 and black 0.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The blue look shows the bar's discs fully opaque: the white icons must stand out on them.
TEST_F(CallFlowTest, TheBlueLooksOpaqueDiscsCarryReadableWhiteIcons) {
    HUD& hub = Hub();
    // RingFromList brings up look 1, so look 2 is put in place by hand before the call opens.
    hub.currentAppId = 2;
    InCall().SetupUIApp();
    Ringing().Init(0);
    Ringing().SetUpUI(2);
    InCall().Init();
    hub.OpenCall();
    Advance(0.5);
    Tap(Ringing().listUI[2]->gameObject().GetComponent<TelegramUI>()->btnAccept);
    Advance(1.0);
    for (const auto& button : {Bar().btnCamSwipe, Bar().btnVideoCall, Bar().btnMicro}) {
        SCOPED_TRACE(button->gameObject().name());
        const platform::Color disc = button->gameObject().GetComponent<platform::Image>()->color;
        // The contrast below uses the disc's colour alone, which holds only if nothing behind it
        // shows through.
        EXPECT_FLOAT_EQ(disc.a, 1.0f);
        // The 1.0 is the luminance of the white icon. A ratio of 4.5 lets the disc's luminance be
        // at most 1.05 / 4.5 - 0.05, about 0.183.
        EXPECT_GE((1.0 + 0.05) / (Luminance(disc) + 0.05), 4.5);
    }
}

TEST_F(CallFlowTest, TheBackKeyDeclinesARingingCallAndEndsARunningOne) {
    RingFromList();
    Ringing().PhysicalBack();
    Frames(1);
    EXPECT_TRUE(Shown(Ringing().screenDecline));
    // Counted after the decline, so the 3 s that follow, longer than the 2 s between pulses, would
    // reveal any pulse still running.
    const int pulses = Count("vibrate 1000");
    Advance(3.0);
    EXPECT_EQ(Count("vibrate 1000"), pulses);
    Ringing().PhysicalBack();
    Advance(0.5);
    EXPECT_TRUE(Shown(Characters()));

    RingFromList();
    Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
    Advance(2.0);
    // The first back key ends the call and its recording but stays on the popup; the second one
    // leaves for the list.
    InCall().PhysicalBack();
    EXPECT_TRUE(InCall().m_PopUpEndCall->activeSelf());
    EXPECT_FALSE(InCall().IsRecording);
    InCall().PhysicalBack();
    Advance(0.5);
    EXPECT_TRUE(Shown(Characters()));
}

}  // namespace
}  // namespace brondel
