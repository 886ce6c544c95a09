/*
 * Runs the ringing screen until the call is answered, declined or left to time out. SetUpUI shows
 * one skin and gives it the accept and cancel actions; Open starts the no-answer timer, the
 * vibration pulse and the light. Accept closes the screen and hands over to the Navigator. A
 * decline passes through an ad break into Cancel, which the timer also calls with its own reason,
 * and Cancel shows the overlay that ExitCall leaves. Each of these endings stops the timer, the
 * pulse and the light and reports the outcome to CallHistory.
 */
#include "calls/CallUI.h"

#include "ads/AdSlots.h"
#include "calls/CallHistory.h"
#include "calls/WhatAppsUI.h"
#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "framework/FrameWorkUtility.h"
#include "media/FlashManager.h"
#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/Navigator.h"
#include "ui/controls/Vibration.h"

namespace brondel {

namespace {

struct CallUISlot {
    platform::Ref<CallUI> instance;
};

// The pulse is started and cancelled under this one key, so both sides must use it.
constexpr const char* kPulseKey = "StartVibration";

bool IsVideoCall(platform::Engine& engine) { return engine.State<CurrentCallType>().callType == CallType::videoCall; }

void PlaySound(ButtonType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(type);
}

void StopSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound();
}

void Flash(bool on) {
    if (FlashManager* flash = FlashManager::Instance()) flash->PressFlash(on);
}

}  // namespace

CallUI* CallUI::Instance() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->State<CallUISlot>().instance.Get() : nullptr;
}

void CallUI::Awake() {
    CallUISlot& slot = engine().State<CallUISlot>();
    // The first live screen keeps the slot; a later one takes it only once that Ref is empty.
    if (!slot.instance) slot.instance = SelfRef<CallUI>();
    // Gives config a caller before Init has run, for SetUpUI to fall back on.
    if (const CharacterConfig* first = FindCharacter(engine(), 0)) config = *first;
}

void CallUI::Start() {
    firstUnloadScene = true;
    UIBase::Start();
    if (btnLeave) {
        platform::Ref<CallUI> self = SelfRef<CallUI>();
        btnLeave->SetAction([self] {
            if (self) self->ExitCall();
        });
    }
}

void CallUI::OnDestroy() {
    KillNoAnswer();
    UIBase::OnDestroy();
}

// An unknown id leaves the former caller in place. A known one fills both the ringing view and the
// declined overlay.
void CallUI::Init(int id) {
    const CharacterConfig* found = FindCharacter(engine(), id);
    if (!found) {
        Log().Error("CallUI: no character with index {}; the call screen keeps {}", id, config.nameCharacter);
        return;
    }
    config = *found;
    for (platform::Image* image : {imgAvatar.Get(), imgAvatarDeninded.Get()})
        if (image) image->sprite = config.icon.path;
    for (platform::Text* text : {textName.Get(), textNameDeninded.Get()})
        if (text) text->text = config.nameCharacter;
}

void CallUI::StopWebcamFor(const CallWaitingUI& skin) {
    // SetUpUI starts the preview for this skin alone, so the others have nothing to stop.
    if (dynamic_cast<const WhatAppsUI*>(&skin) && webcamPreview) webcamPreview->Stop();
}

// The id is the skin's place in listUI, not a character. The character comes from the Navigator
// when there is a hub, else from config. An id outside the list hides all the skins.
void CallUI::SetUpUI(int id) {
    const int characterId = Navigator::HasHub(engine()) ? Navigator::Of(engine()).CharacterCallId() : config.index;
    const CharacterConfig* character = FindCharacter(engine(), characterId);
    const CharacterConfig shown = character ? *character : config;
    platform::Ref<CallUI> self = SelfRef<CallUI>();
    for (size_t i = 0; i < listUI.size(); ++i) {
        CallWaitingUI* skin = listUI[i].Get();
        if (!skin) continue;
        if (static_cast<int>(i) != id) {
            skin->SetActive(false);
            continue;
        }
        skin->SetActive(true);
        platform::Ref<CallWaitingUI> skinRef = listUI[i];
        // The skins keep the actions of their first set-up, so these look up the live
        // screen and skin instead of holding anything of this call.
        skin->Init(
            [self, skinRef] {
                if (!self) return;
                if (skinRef) self->StopWebcamFor(*skinRef);
                self->Accept();
            },
            [self, skinRef] {
                if (!self) return;
                if (skinRef) self->StopWebcamFor(*skinRef);
                self->OnClickCancel();
            },
            shown.icon.path, shown.nameCharacter);
        if (dynamic_cast<WhatAppsUI*>(skin) && IsVideoCall(engine()) && webcamPreview) webcamPreview->PlayWebCam();
    }
}

void CallUI::KillNoAnswer() {
    if (tween1) tween1->Kill();
    // Resetting the handle makes a second call harmless, and several paths do call this twice.
    tween1 = {};
}

void CallUI::Open() {
    UIBase::Open();
    AdGate::ShowMrec(MrecSpot::Center);
    // Opening again while a timer runs would otherwise leave two, and the older one would end the
    // new call early.
    KillNoAnswer();
    platform::Ref<CallUI> self = SelfRef<CallUI>();
    tween1 = engine().Tweens().DelayedCall(
        self, kNoAnswerSeconds,
        [self] {
            if (!self) return;
            // Dropped before Cancel, whose KillNoAnswer would otherwise kill the very tween that
            // is running this callback.
            self->tween1 = {};
            PlaySound(ButtonType::endCall);
            self->Cancel(CallEnd::NotAnswered);
            // A call nobody answered is over as much as a declined one: the light stops too.
            Flash(false);
        },
        platform::TimeMode::Unscaled);
    // Clears the pulse of an earlier opening so that two do not run together. The new one beats at
    // 0.5 s, 2.5 s, 4.5 s and so on.
    CancelInvoke(kPulseKey);
    InvokeRepeating(
        kPulseKey, [this] { StartVibration(); }, kFirstPulse, kPulsePeriod);
    Flash(true);
    // The overlay may still be up from the last call, and PhysicalBack reads its alpha to tell a
    // declined call from a ringing one.
    if (platform::CanvasGroup* overlay = screenDecline.Get()) FrameWorkUtility::SetActive(*overlay, false, 0);
    if (platform::GameObject* broken = imgBreak.Get()) broken->SetActive(false);
}

// Stops the sound but not the timer, the pulse or the light; a caller that ends the ring has to
// stop those itself, as Accept does.
void CallUI::Close() {
    UIBase::Close();
    StopSound();
}

void CallUI::StartVibration() {
    const DataUser* user = DataManager::Current<DataUser>();
    // Asked at each pulse, so switching vibration off takes effect while the phone rings.
    if (user && user->HasVibration()) Vibration::Vibrate(engine());
}

void CallUI::CanceiVibration() {
    CancelInvoke(kPulseKey);
    Vibration::Cancel(engine());
}

void CallUI::Accept() {
    Close();
    AdGate::HideMrec();
    KillNoAnswer();
    CanceiVibration();
    // Recorded before the Navigator moves on, so the entry is already at the front of the history
    // when the call's length is reported.
    CallHistory::Of(engine()).Answered(engine());
    Navigator::Of(engine()).AcceptCall();
    Flash(false);
}

void CallUI::OnClickCancel() {
    platform::Ref<CallUI> self = SelfRef<CallUI>();
    auto declined = [self] {
        if (!self) return;
        PlaySound(ButtonType::longEndCall);
        self->Cancel();
        Flash(false);
    };
    // The timer, the pulse and the light are left alone here; they stop when the break runs the
    // callback.
    AdGate::Break("cancel", declined);
}

void CallUI::PhysicalBack() {
    const platform::CanvasGroup* overlay = screenDecline.Get();
    if (overlay && overlay->alpha > 0.5f) {
        ExitCall();
        return;
    }
    // The back key bypasses the skin's own cancel action, which would have stopped the preview.
    for (const platform::Ref<CallWaitingUI>& skin : listUI)
        if (skin) StopWebcamFor(*skin);
    OnClickCancel();
}

void CallUI::Cancel(CallEnd reason) {
    KillNoAnswer();
    Log().Info("Call {}", reason == CallEnd::NotAnswered ? "not answered" : "declined");
    // Tells the history first thing after the log line; if the call was already recorded, Refused
    // finds none waiting and adds nothing.
    CallHistory::Of(engine()).Refused(engine(), reason == CallEnd::NotAnswered ? CallOutcome::missed : CallOutcome::declined);
    if (platform::LocalizedString* line = txtEndReason.Get())
        line->SetEntry(line->table, reason == CallEnd::NotAnswered ? "No answer" : "Call declined");
    CanceiVibration();
    AdGate::ShowMrec(MrecSpot::Bottom);
    if (platform::CanvasGroup* overlay = screenDecline.Get()) FrameWorkUtility::SetActive(*overlay, true, 0);
    PlaySound(ButtonType::longEndCall);
    // Cuts the end sound after 1.5 s of real time, while the overlay stays up until the user
    // leaves.
    engine().Tweens().DelayedCall(
        SelfRef<CallUI>(), kDeclinedSoundSeconds, [] { StopSound(); }, platform::TimeMode::Unscaled);
}

// Where the user lands is left to the Navigator, which knows the mode the call was rung in.
void CallUI::ExitCall() {
    Navigator& navigator = Navigator::Of(engine());
    Log().Info("exit call {}", ModeOfGameName(navigator.Mode()));
    navigator.ReturnAfterCall();
}

}  // namespace brondel
