#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The in-call button bar: end call, microphone, camera on/off and flip, laid out for the
// skin of the call and animated when the camera goes off and on again.
class UIButtonAnim : public platform::Component {
    DECLARE_COMPONENT("Brondel.UIButtonAnim")
public:
    static constexpr double kFade = 0.5;
    static constexpr double kMove = 0.5;
    static constexpr double kStepDelay = 0.1;
    // Slot pitch of the two rows, per skin: the messenger look sits in a compact pill.
    static constexpr float kSpacing = 40.0f;
    static constexpr float kSpacingCompact = -20.0f;

    platform::Ref<ButtonBase> btnEndCall, btnMicro, btnCamSwipe, btnVideoCall;
    platform::Ref<platform::RectTransform> background, rect;
    platform::Ref<platform::RectTransform> listButtonPosition, listButtonCamOffPos;
    platform::Ref<platform::HorizontalLayoutGroup> horizontalLayoutGroupCamShow, horizontalLayoutGroupCamOff;
    platform::Ref<platform::GameObject> bgWhatApps, bgFacebook;
    std::vector<platform::Ref<platform::RectTransform>> listbtnPos, listbtnPosCamOff;
    std::string imgVideoOn, imgVideoOff;
    platform::Ref<platform::Image> imgBtnVideoCall;
    bool turnOff = false;
    platform::Vector2 fbSizeBG{0, 0};
    platform::Vector2 fbSizeBGCamOff{0, 0};
    bool addEvent = false;
    bool muteMic = false;
    platform::TweenHandle sequence;

    void setup();
    void InitUI();
    void InitPosition();
    void FirstSetup();
    void SetupPosition();
    void OnBtnCamOff();
    void OnBtnMicClick();

protected:
    void Start() override;

private:
    // The buttons' moves after the camera went off or came back on, for the skin `app`.
    void StartCameraOffMoves(int app);
    void StartCameraOnMoves(int app);
    platform::Routine SetupPositionRoutine();
    void Place(const platform::Ref<ButtonBase>& button, size_t slot);
    void PlaceOn(const platform::Ref<ButtonBase>& button, const std::vector<platform::Ref<platform::RectTransform>>& slots, size_t slot);
    void MoveTo(const platform::Ref<ButtonBase>& button, const std::vector<platform::Ref<platform::RectTransform>>& slots, size_t slot);
    // The messenger pill's size around the buttons on `slots`, in the bar's units.
    platform::Vector2 PillAround(const std::vector<platform::Ref<platform::RectTransform>>& slots) const;
    void ShowLabels(bool shown);
    void SetButtonImagesAlpha(float alpha);
    void ShowMicState();
    void SetCameraIcon(bool on);
    platform::Image* FlipIcon() const;
    int AppId() const;
    void Wire();
    void EndCall();

    bool m_wired = false;
    platform::RoutineHandle m_setup;
};

}  // namespace brondel
