/*
 * Runs a call on screen from the first second of the clip to the popup that closes it. Open starts
 * the clip, prepares the camera and sets IsRecording, which lets Update count whole seconds into
 * time. EndCallActive copies that time to the popup, the recording and the history before it
 * clears both fields. LeaveCall then hands the player back to Navigator from a callback given to
 * the ad break. videoRecordingManager also reads time and IsRecording, so changing when they are
 * reset changes what is recorded.
 */
#include "calls/ScreenCallingUI.h"

#include <fmt/format.h>

#include "ads/AdSlots.h"
#include "calls/CallHistory.h"
#include "calls/CallUI.h"
#include "calls/SetUpVoiceCall.h"
#include "calls/UIButtonAnim.h"
#include "calls/VideoRecordingManager.h"
#include "framework/FrameWorkUtility.h"
#include "media/CameraPreview.h"
#include "media/SoundManager.h"
#include "media/VideoManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/CallType.h"
#include "ui/Navigator.h"

namespace brondel {

// Minutes are not folded into hours: 3725 gives "62:05". A negative count shows as "00:00".
std::string ScreenCallingUI::FormatTime(int seconds) {
    if (seconds < 0) seconds = 0;
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// Must run before Open, since it stops the timer and hides the bar that Open turns on. This button
// leaves the call; the one on the button bar ends it and brings up the popup.
void ScreenCallingUI::Start() {
    UIBase::Start();
    IsRecording = false;
    platform::Ref<ScreenCallingUI> self = SelfRef<ScreenCallingUI>();
    if (m_btnEndCall)
        m_btnEndCall->SetAction([self] {
            if (self) self->LeaveCall();
        });
    ShowButtons(false);
    if (m_PopUpEndCall) m_PopUpEndCall->SetActive(false);
    if (popupSaving) popupSaving->SetActive(false);
}

void ScreenCallingUI::ShowButtons(bool shown) {
    if (!m_UIButtonAnim) return;
    if (auto* group = m_UIButtonAnim->gameObject().GetComponent<platform::CanvasGroup>()) FrameWorkUtility::SetActive(*group, shown, 0);
}

void ScreenCallingUI::Init() {
    if (m_cameraPreview) m_cameraPreview->Init();
}

void ScreenCallingUI::InitCamera() {
    Log().Info("1 : Init Camera");
    if (m_AppBackGround) FrameWorkUtility::SetActive(*m_AppBackGround, true, 0);
    if (popupSaving) popupSaving->SetActive(false);
    if (m_cameraPreview) m_cameraPreview->StartCamera();
}

void ScreenCallingUI::FlipCamera() {
    if (m_cameraPreview) m_cameraPreview->FlipCamera();
}

void ScreenCallingUI::SetUpVideoCall(int id) {
    Log().Info("Set up video call");
    if (m_videoManager) m_videoManager->ChangeVideoSceneCall(id);
}

void ScreenCallingUI::SetupUIApp() {
    if (!m_AppBackGround) return;
    if (auto* voice = m_AppBackGround->gameObject().GetComponent<SetUpVoiceCall>())
        voice->Init(engine().State<CurrentCallType>().callType == CallType::voiceCall);
}

// The order matters: SetupPosition resets the bar to camera on, and for a voice call FirstSetup
// toggles it to off from there. The other way round, the reset would undo the toggle.
void ScreenCallingUI::ChangeUIApp() {
    if (!m_UIButtonAnim) return;
    m_UIButtonAnim->SetupPosition();
    m_UIButtonAnim->FirstSetup();
}

void ScreenCallingUI::Open() {
    UIBase::Open();
    ShowButtons(true);
    time = 0;
    if (platform::Text* label = timer.Get()) label->text = FormatTime(0);
    if (m_videoManager) m_videoManager->PlayVideo();
    if (m_cameraPreview) m_cameraPreview->Init();
    cd.StartCd(1.0f);
    IsRecording = true;
}

void ScreenCallingUI::PhysicalBack() {
    if (m_PopUpEndCall && m_PopUpEndCall->activeSelf()) {
        LeaveCall();
        return;
    }
    // Goes through the bar's own button so that the sound, the ad break and the camera stop happen
    // as on a tap.
    if (m_UIButtonAnim && m_UIButtonAnim->btnEndCall) m_UIButtonAnim->btnEndCall->onClick.Invoke();
}

void ScreenCallingUI::Update() {
    if (!IsRecording) return;
    cd.Cd(static_cast<float>(engine().Time().deltaTime));
    // The remainder carries over, so frames never stretch a second; the tolerance keeps
    // sixty frames of 1/60 s from missing the second by a rounding error.
    if (cd.Countdown() > kSecondTolerance) return;
    // Adds a second instead of restarting: a countdown at -0.02 goes on from 0.98. One frame
    // counts at most one second.
    cd.Addtime(1.0f);
    ++time;
    if (platform::Text* label = timer.Get()) label->text = FormatTime(time);
}

void ScreenCallingUI::EndCallActive() {
    if (CallUI* ringing = callUI.Get()) {
        if (platform::Image* avatar = imgAvatarDeninded.Get()) avatar->sprite = ringing->config.icon.path;
        if (platform::Text* name = textNameDeninded.Get()) name->text = ringing->config.nameCharacter;
    }
    // The popup and the stopped timer behind it keep the call's length for the user to read;
    // the next call starts the label from 00:00.
    if (platform::Text* duration = textDuration.Get()) duration->text = FormatTime(time);
    if (m_PopUpEndCall) m_PopUpEndCall->SetActive(true);
    ShowButtons(false);
    // A reaction being recorded ends with the call.
    if (videoRecordingManager::HasInstance()) videoRecordingManager::Instance()->StopRecording(time);
    Log().Info("Call ended after {}", FormatTime(time));
    CallHistory::Of(engine()).Over(engine(), time);
    // Reset only after the label, the recording and the history have read it. With IsRecording
    // false, LeaveCall does not report the same call to the history again.
    time = 0;
    cd.EndImmediate();
    IsRecording = false;
}

void ScreenCallingUI::LeaveCall() {
    // Hung up before the clip ended: the call lasted as long as the timer ran.
    if (IsRecording) CallHistory::Of(engine()).Over(engine(), time);
    if (m_videoManager) m_videoManager->ClearVideo();
    platform::Ref<ScreenCallingUI> self = SelfRef<ScreenCallingUI>();
    auto leave = [self] {
        // The break may call back after the screen is gone.
        if (!self) return;
        if (self->m_cameraPreview) self->m_cameraPreview->Stop();
        self->Close();
        if (SoundManager* sound = SoundManager::Instance()) sound->StopSound();
        Navigator::Of(self->engine()).LeaveCall();
        if (self->m_PopUpEndCall) self->m_PopUpEndCall->SetActive(false);
        self->ShowButtons(false);
    };
    AdGate::Break("end_call", leave);
}

// Moves just the camera window; the timer position passed first is ignored.
void ScreenCallingUI::Decord(platform::Vector2, platform::Vector2 webCamPos) {
    if (m_cameraPreview) platform::RectOf(m_cameraPreview->gameObject()).SetPosition(webCamPos);
}

}  // namespace brondel
