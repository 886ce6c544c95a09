#pragma once

#include <string>

#include "ads/AdSlots.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/CallType.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

enum class checkPermissionScene : int { Call = 0, Schedule = 1 };

// The home screen: the call entry gated by the camera permission, the chat list, the
// guess game, settings, language and the spam toggle.
class HomeUI : public UIBase {
    DECLARE_COMPONENT("Brondel.HomeUI")
public:
    // The bottom banner while home shows.
    static constexpr AdSlots kAdSlots{.bottomBanner = true};

    static constexpr double kHandSignDelay = 1.75;
    static constexpr double kResumeSuppression = 15.0;

    // The gated entry that asked last; a permission granted to it lets it go on.
    checkPermissionScene m_checkPermissionScene = checkPermissionScene::Call;
    platform::Ref<ButtonBase> btnMessage;
    platform::Ref<ButtonBase> btnVideoCall;
    platform::Ref<ButtonBase> btnSpam;
    platform::Ref<ButtonBase> btnSetting;
    platform::Ref<ButtonBase> btnLanguage;
    platform::Ref<ButtonBase> btnGuess;
    platform::Ref<ButtonBase> btnMyVideo;
    // The list of past calls.
    platform::Ref<ButtonBase> btnHistory;
    platform::Ref<ButtonBase> btnBrondelVideo;
    // Opens the request screen, where a call is set to ring now or later.
    platform::Ref<ButtonBase> btnSchedule;
    bool spamCall = true;
    platform::Ref<platform::GameObject> HandSign;

    void AddEvent() override;
    void Open() override;
    void Close() override;
    // The back key has no effect on the home screen.
    void PhysicalBack() override {}

    void OpenCallScene(bool brondel);
    void OpenRequestScene();
    // The home side of a random call: false while the camera permission is missing (its
    // prompt is started), else the call counts as one and may ring.
    bool OpenRandomCallScene();
    void OpenChatScene();
    void OpenOtherCharacterScene(CallType calltype);
    void OpenMyVideoScene();
    void OpenBrondelVideo();
    void UpdateUISpamCall();
    platform::Routine AskForPermissions();

    void PermissionCallbacks_PermissionGranted(const std::string& permissionName);
    void PermissionCallbacks_PermissionDenied(const std::string& permissionName);
    void PermissionCallbacks_PermissionDeniedAndDontAskAgain(const std::string& permissionName);

    bool HasAllPermission() const;
    void SetPermission(const std::string& permissionName);

private:
    // The buttons of the three modes of play (a call, the chat, the guess game), which may
    // show an interstitial first, and those that open the app's other screens.
    void WirePlayButtons();
    void WireShortcuts();
    void StartPermissionWalk();
    void CallSetCanShowAOA();
    void AddRate();
    void Interstitial(const std::string& placement, std::function<void()> done);

    platform::RoutineHandle m_suppression;
    platform::TweenHandle m_handSign;
};

}  // namespace brondel
