#pragma once

#include <vector>

#include "ads/AdSlots.h"
#include "calls/CallWaitingUI.h"
#include "data/CatalogueTypes.h"
#include "media/WebcamPreview.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// How a ringing call ended without being answered; the overlay says which.
enum class CallEnd { Declined, NotAnswered };

// The ringing screen of a staged call, in the skin of the chosen app id. It rings for 30 s
// of real time, vibrates and blinks the light; accepting opens the in-call screen,
// declining or no answer shows the declined overlay, whose control leaves the call.
class CallUI : public UIBase {
    DECLARE_COMPONENT("Brondel.CallUI")
public:
    // The bottom banner, held folded so it never covers Decline and Accept.
    static constexpr AdSlots kAdSlots{.bottomBanner = true, .bannerFolded = true};

    static constexpr double kNoAnswerSeconds = 30.0;
    static constexpr double kFirstPulse = 0.5;
    static constexpr double kPulsePeriod = 2.0;
    static constexpr double kDeclinedSoundSeconds = 1.5;

    static CallUI* Instance();

    platform::Ref<ButtonBase> btnAccept, btnCancel;  // editor-set; the skins' own buttons are used
    bool firstUnloadScene = false;
    platform::TweenHandle tween1;
    platform::Ref<platform::CanvasGroup> screenDecline;
    platform::Ref<platform::GameObject> imgChar;
    platform::Ref<platform::GameObject> imgBreak;
    platform::Ref<platform::Image> imgAvatar;
    platform::Ref<platform::Text> textName;
    platform::Ref<platform::Image> imgAvatarDeninded;
    platform::Ref<platform::Text> textNameDeninded;
    // The overlay's line saying whether the user declined or nobody answered.
    platform::Ref<platform::LocalizedString> txtEndReason;
    // The declined overlay's control that leaves the call.
    platform::Ref<ButtonBase> btnLeave;
    CharacterConfig config;
    // The skins, at their app id.
    std::vector<platform::Ref<CallWaitingUI>> listUI;
    platform::Ref<WebcamPreview> webcamPreview;

    void Init(int id);
    void SetUpUI(int id);
    void Open() override;
    void Close() override;
    // The back key declines a ringing call and leaves a declined one; it never leaves the
    // ring, the vibration and the light running behind another screen.
    void PhysicalBack() override;
    void Cancel(CallEnd reason = CallEnd::Declined);
    void ExitCall();
    void UnlockScene(bool force) {
        if (force) firstUnloadScene = false;
    }
    void StartVibration();
    void CanceiVibration();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Accept();
    void OnClickCancel();
    void StopWebcamFor(const CallWaitingUI& skin);
    void KillNoAnswer();
};

}  // namespace brondel
