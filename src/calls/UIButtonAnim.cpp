/*
 * Places the call buttons on the slots of two rows, one for camera on and one for camera off, and
 * slides them from one row to the other. SetupPosition prepares the bar for a call: it resets the
 * state, waits for the layout and puts the buttons in the order of the current app id. OnBtnCamOff
 * flips turnOff, informs the voice view and the camera preview, and starts delayed moves whose
 * handle is kept in sequence, so the next press can cancel a step still pending. EndCall passes
 * through the ad break and ends in ScreenCallingUI::EndCallActive.
 */
#include "calls/UIButtonAnim.h"

#include "ads/AdSlots.h"
#include "calls/ScreenCallingUI.h"
#include "calls/SetUpVoiceCall.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "media/CameraPreview.h"
#include "media/SoundManager.h"
#include "media/VideoManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiTweens.h"
#include "ui/CallType.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

// Gives null for a missing object or a missing child, so calls can be nested to reach a grandchild
// without checks in between.
platform::GameObject* Child(platform::GameObject* object, size_t index) {
    return object && object->childCount() > index ? &object->GetChild(index) : nullptr;
}

ScreenCallingUI* Calling() { return SceneInstance<ScreenCallingUI>::Find(); }

CameraPreview* Preview() {
    ScreenCallingUI* calling = Calling();
    return calling ? calling->m_cameraPreview.Get() : nullptr;
}

// The flag is true when the camera goes off, the reverse of what the name TurnOnCamera suggests:
// the view then lays the large picture over the clip.
void TellVoiceView(bool cameraOff) {
    if (!SetUpVoiceCall::HasInstance()) return;
    if (UIVoiceCall* view = SetUpVoiceCall::Instance()->currentUIVoiceCall.Get()) view->TurnOnCamera(cameraOff);
}

}  // namespace

void UIButtonAnim::Start() { Wire(); }

// Called from Start and again from OnBtnCamOff, which FirstSetup can reach before Start has run;
// m_wired keeps the second call from setting the actions again.
void UIButtonAnim::Wire() {
    if (m_wired) return;
    m_wired = true;
    platform::Ref<UIButtonAnim> self = SelfRef<UIButtonAnim>();
    if (btnVideoCall)
        btnVideoCall->SetAction([self] {
            if (self) self->OnBtnCamOff();
        });
    if (btnCamSwipe)
        btnCamSwipe->SetAction([] {
            if (ScreenCallingUI* calling = Calling()) calling->FlipCamera();
        });
    if (btnMicro)
        btnMicro->SetAction([self] {
            if (self) self->OnBtnMicClick();
        });
    if (btnEndCall)
        btnEndCall->SetAction([self] {
            if (self) self->EndCall();
        });
}

// The callback captures nothing and looks the screen up when it runs, so it does not depend on
// this bar still existing. EndCallActive comes before the clip is stopped, and the screen is
// looked up afresh after it.
void UIButtonAnim::EndCall() {
    auto done = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::longEndCall);
        if (CameraPreview* preview = Preview()) preview->Stop();
        if (ScreenCallingUI* calling = Calling()) calling->EndCallActive();
        if (ScreenCallingUI* calling = Calling())
            if (VideoManager* video = calling->m_videoManager.Get()) video->ForceStop();
    };
    AdGate::ShowMrec(MrecSpot::Bottom);
    AdGate::Break("end_call", done);
}

int UIButtonAnim::AppId() const { return Navigator::Of(engine()).CurrentAppId(); }

// A missing button, an empty slot or an index past the end leaves the button where it is. Slot and
// button are matched by position(), not by their local positions as in PillAround.
void UIButtonAnim::PlaceOn(const platform::Ref<ButtonBase>& button, const std::vector<platform::Ref<platform::RectTransform>>& slots,
                           size_t slot) {
    if (!button || slot >= slots.size() || !slots[slot]) return;
    platform::RectOf(button->gameObject()).SetPosition(slots[slot]->position());
}

platform::Vector2 UIButtonAnim::PillAround(const std::vector<platform::Ref<platform::RectTransform>>& slots) const {
    if (slots.empty() || !slots.front() || !slots.back() || !btnEndCall) return {};
    // The slots' own positions in their row, not on the screen: the pill is sized in the
    // bar's units, whatever the screen's pixels are.
    const platform::Vector2 end = platform::RectOf(btnEndCall->gameObject()).sizeDelta;
    // The distance from first to last slot, plus one button's width and a margin of 80, and 40 in
    // height. Slots at -150 and 150 with an end button of 100 by 100 give 300 + 100 + 80 = 480 by
    // 140.
    return {slots.back()->localPosition().x - slots.front()->localPosition().x + end.x + 80, end.y + 40};
}

void UIButtonAnim::Place(const platform::Ref<ButtonBase>& button, size_t slot) { PlaceOn(button, listbtnPos, slot); }

void UIButtonAnim::MoveTo(const platform::Ref<ButtonBase>& button, const std::vector<platform::Ref<platform::RectTransform>>& slots,
                          size_t slot) {
    if (!button || slot >= slots.size() || !slots[slot]) return;
    platform::MoveTo(engine().Tweens(), platform::RectOf(button->gameObject()), slots[slot]->position(), kMove);
}

void UIButtonAnim::setup() {
    Place(btnCamSwipe, 0);
    Place(btnVideoCall, 1);
    Place(btnMicro, 2);
    Place(btnEndCall, 3);
}

// Chooses the order by the app id in the saved data, where SetupPositionRoutine asks Navigator for
// the current one. Without user data the id counts as 0.
void UIButtonAnim::InitUI() {
    DataUser* user = DataManager::Current<DataUser>();
    const int saved = user ? user->DataSave().currentAppId : 0;
    if (saved == 1) {
        Place(btnVideoCall, 0);
        Place(btnMicro, 1);
        Place(btnCamSwipe, 2);
        Place(btnEndCall, 3);
    } else {
        setup();
    }
}

platform::Image* UIButtonAnim::FlipIcon() const {
    platform::GameObject* icon = Child(btnCamSwipe ? &btnCamSwipe->gameObject() : nullptr, 0);
    return icon ? icon->GetComponent<platform::Image>() : nullptr;
}

// The button's first child is the picture for an open microphone, the second the one for a muted
// microphone.
void UIButtonAnim::ShowMicState() {
    platform::GameObject* mic = btnMicro ? &btnMicro->gameObject() : nullptr;
    if (platform::GameObject* on = Child(mic, 0)) on->SetActive(!muteMic);
    if (platform::GameObject* off = Child(mic, 1)) off->SetActive(muteMic);
}

void UIButtonAnim::SetCameraIcon(bool on) {
    if (platform::Image* icon = imgBtnVideoCall.Get()) icon->sprite = on ? imgVideoOn : imgVideoOff;
}

// Undoes what an earlier camera-off left behind: the flip button switched off and its icon faded
// to 0. Moves no button; the placing follows in SetupPositionRoutine.
void UIButtonAnim::InitPosition() {
    turnOff = false;
    muteMic = false;
    ShowMicState();
    SetCameraIcon(true);
    if (btnCamSwipe) btnCamSwipe->gameObject().SetActive(true);
    if (platform::Image* icon = FlipIcon()) icon->color.a = 1;
}

// OnBtnCamOff is a toggle, so this ends with the camera off only if turnOff is false beforehand,
// as InitPosition leaves it.
void UIButtonAnim::FirstSetup() {
    if (engine().State<CurrentCallType>().callType == CallType::voiceCall) OnBtnCamOff();
}

void UIButtonAnim::ShowLabels(bool shown) {
    for (const platform::Ref<ButtonBase>& button : {btnEndCall, btnMicro, btnCamSwipe, btnVideoCall}) {
        if (platform::GameObject* label = Child(Child(button ? &button->gameObject() : nullptr, 0), 0)) label->SetActive(shown);
    }
    // The microphone has two state pictures, each with its own label; the loop reached just the
    // first.
    if (platform::GameObject* label = Child(Child(btnMicro ? &btnMicro->gameObject() : nullptr, 1), 0)) label->SetActive(shown);
}

// The end-call button is left out and keeps its own alpha.
void UIButtonAnim::SetButtonImagesAlpha(float alpha) {
    for (const platform::Ref<ButtonBase>& button : {btnVideoCall, btnCamSwipe, btnMicro}) {
        if (!button) continue;
        if (auto* image = button->gameObject().GetComponent<platform::Image>()) image->color.a = alpha;
    }
}

void UIButtonAnim::SetupPosition() {
    // A setup still waiting for its frame is dropped, so two of them never place the buttons in
    // turn.
    StopRoutine(m_setup);
    m_setup = StartRoutine(SetupPositionRoutine());
}

platform::Routine UIButtonAnim::SetupPositionRoutine() {
    // A step left pending from the last toggle would otherwise move the buttons off the slots
    // chosen below.
    if (sequence) sequence->Kill();
    sequence = {};
    InitPosition();
    ShowLabels(false);
    SetButtonImagesAlpha(0);
    const int app = AppId();
    const float spacing = app == 1 ? kSpacingCompact : kSpacing;
    for (const auto& row : {horizontalLayoutGroupCamShow, horizontalLayoutGroupCamOff})
        if (row) row->spacing = spacing;
    // The slots get their positions from the layout. The new spacing has to be laid out before
    // Place and PillAround read them, or they would use the old row.
    co_await platform::EndOfFrame;
    for (const auto& row : {listButtonPosition, listButtonCamOffPos})
        if (row) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    if (app == 1) {
        Place(btnVideoCall, 0);
        Place(btnMicro, 1);
        Place(btnCamSwipe, 2);
        Place(btnEndCall, 3);
        // Measured once and kept, with {0, 0} standing for not measured yet. StartCameraOnMoves
        // grows the pill back to this size.
        if (fbSizeBG == platform::Vector2{0, 0}) fbSizeBG = PillAround(listbtnPos);
        if (background) background->sizeDelta = fbSizeBG;
    } else {
        Place(btnVideoCall, 1);
        Place(btnMicro, 2);
        Place(btnCamSwipe, 0);
        Place(btnEndCall, 3);
        if (app == 0 && background && rect) background->sizeDelta = rect->sizeDelta;
    }
    if (platform::GameObject* green = bgWhatApps.Get()) green->SetActive(app == 0);
    if (platform::GameObject* messenger = bgFacebook.Get()) messenger->SetActive(app == 1);
    if (app == 2) {
        SetButtonImagesAlpha(1);
        ShowLabels(true);
    }
    addEvent = true;
    m_setup = {};
}

// Toggles the camera; turnOff true means it is off. The voice view, the preview and the flag
// change for any app id, but an id outside 0 to 2 stops there, without a new icon or any moves.
void UIButtonAnim::OnBtnCamOff() {
    Wire();
    if (sequence) sequence->Kill();
    sequence = {};
    const bool goingOff = !turnOff;
    TellVoiceView(goingOff);
    if (CameraPreview* preview = Preview()) preview->TurnOnOffCamera(goingOff);
    turnOff = goingOff;
    const int app = AppId();
    if (app < 0 || app > 2) return;
    SetCameraIcon(!goingOff);
    platform::TweenManager& tweens = engine().Tweens();
    // A fade still running from the last press must not hide the flip button afterwards.
    if (platform::Image* icon = FlipIcon()) tweens.Kill(icon->Id());
    // Moves from the last press are ended first, or two tweens would pull the same button towards
    // different slots.
    for (const platform::Ref<ButtonBase>& button : {btnVideoCall, btnMicro, btnEndCall})
        if (button) tweens.Kill(platform::RectOf(button->gameObject()).Id());
    if (goingOff) {
        StartCameraOffMoves(app);
    } else {
        StartCameraOnMoves(app);
    }
}

void UIButtonAnim::StartCameraOffMoves(int app) {
    platform::TweenManager& tweens = engine().Tweens();
    platform::Ref<UIButtonAnim> self = SelfRef<UIButtonAnim>();
    if (platform::Image* icon = FlipIcon()) {
        platform::Ref<ButtonBase> flip = btnCamSwipe;
        // The flip button is switched off only when its icon has faded out, after 0.5 s. The other
        // buttons set off at 0.1 s and arrive at about 0.6 s, closing the gap it leaves.
        platform::FadeTo(tweens, *icon, 0, kFade)->OnComplete([flip] {
            if (flip) flip->gameObject().SetActive(false);
        });
    }
    sequence = tweens.DelayedCall(
        self, kStepDelay,
        [self, app] {
            if (!self) return;
            self->sequence = {};
            self->MoveTo(self->btnVideoCall, self->listbtnPosCamOff, 0);
            self->MoveTo(self->btnMicro, self->listbtnPosCamOff, 1);
            self->MoveTo(self->btnEndCall, self->listbtnPosCamOff, 2);
            if (app != 1 || !self->background) return;
            if (self->fbSizeBGCamOff == platform::Vector2{0, 0}) self->fbSizeBGCamOff = self->PillAround(self->listbtnPosCamOff);
            platform::SizeTo(self->engine().Tweens(), *self->background, self->fbSizeBGCamOff, kMove);
        },
        platform::TimeMode::Scaled);
}

// The reverse of StartCameraOffMoves, in two steps. At 0.1 s three buttons set off for the
// camera-on row, leaving one slot free: slot 2 for app 1, slot 0 otherwise. At 0.2 s the flip
// button is put on that free slot without a slide, while its icon is still fading in.
void UIButtonAnim::StartCameraOnMoves(int app) {
    platform::TweenManager& tweens = engine().Tweens();
    platform::Ref<UIButtonAnim> self = SelfRef<UIButtonAnim>();
    if (btnCamSwipe) btnCamSwipe->gameObject().SetActive(true);
    if (platform::Image* icon = FlipIcon()) platform::FadeTo(tweens, *icon, 1, kFade);
    sequence = tweens.DelayedCall(
        self, kStepDelay,
        [self, app] {
            if (!self) return;
            const bool compact = app == 1;
            self->MoveTo(self->btnVideoCall, self->listbtnPos, compact ? 0 : 1);
            self->MoveTo(self->btnMicro, self->listbtnPos, compact ? 1 : 2);
            self->MoveTo(self->btnEndCall, self->listbtnPos, 3);
            if (compact && self->background) platform::SizeTo(self->engine().Tweens(), *self->background, self->fbSizeBG, kMove);
            // The second delay takes over the handle of the first, so a press between the two
            // steps cancels this one as well.
            self->sequence = self->engine().Tweens().DelayedCall(
                self, kStepDelay,
                [self, compact] {
                    if (!self) return;
                    self->sequence = {};
                    self->PlaceOn(self->btnCamSwipe, self->listbtnPos, compact ? 2 : 0);
                },
                platform::TimeMode::Scaled);
        },
        platform::TimeMode::Scaled);
}

// Changes the flag and the icon only. A running recording notices the flag by itself in
// videoRecordingManager::WatchMicrophone.
void UIButtonAnim::OnBtnMicClick() {
    muteMic = !muteMic;
    ShowMicState();
}

}  // namespace brondel
