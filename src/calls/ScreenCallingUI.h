#pragma once

#include <string>

#include "ads/AdSlots.h"
#include "framework/Countdowner.h"
#include "framework/SceneInstance.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

class VideoManager;
class UIButtonAnim;
class CameraPreview;
class CallUI;

// The in-call screen: the character's clip full screen, the user's camera in a small
// window, the skin's button bar and the call timer; the end-of-call popup leaves the call.
class ScreenCallingUI : public UIBase {
    DECLARE_COMPONENT("Brondel.ScreenCallingUI")
public:
    // The bottom banner, held folded so it never covers the call's bar.
    static constexpr AdSlots kAdSlots{.bottomBanner = true, .bannerFolded = true};

    platform::Ref<VideoManager> m_videoManager;
    platform::Ref<UIButtonAnim> m_UIButtonAnim;
    platform::Ref<platform::GameObject> m_PopUpEndCall;
    platform::Ref<platform::GameObject> popupSaving;
    platform::Ref<ButtonBase> m_btnEndCall;
    platform::Ref<CameraPreview> m_cameraPreview;
    platform::Ref<platform::CanvasGroup> m_AppBackGround;
    platform::Ref<platform::Text> timer;
    platform::Ref<CallUI> callUI;
    platform::Ref<platform::Image> imgAvatarDeninded;
    platform::Ref<platform::Text> textNameDeninded;
    // The end-of-call popup's line with how long the call lasted.
    platform::Ref<platform::Text> textDuration;
    static constexpr float kSecondTolerance = 1e-4f;

    int time = 0;
    bool IsRecording = false;
    Countdowner cd;

    // Minutes and seconds of a call, "00:09", "01:15".
    static std::string FormatTime(int seconds);

    void Init();
    virtual void InitCamera();
    void FlipCamera();
    virtual void SetUpVideoCall(int id);
    virtual void SetupUIApp();
    virtual void ChangeUIApp();
    void Open() override;
    // The back key ends a running call as the end-call button does, and leaves an ended
    // one; the clip and the camera never run on behind another screen.
    void PhysicalBack() override;
    virtual void EndCallActive();
    int getTime() const { return time; }
    void Decord(platform::Vector2 timerPos, platform::Vector2 webCamPos);
    void HideTimer(bool) {}

protected:
    // The feature's parts reach this screen through its SceneInstance.
    void Awake() override { SceneInstance<ScreenCallingUI>::Claim(*this); }
    void Start() override;
    void Update() override;

private:
    void LeaveCall();
    void ShowButtons(bool shown);
};

}  // namespace brondel
