#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/CatalogueTypes.h"
#include "framework/SingletonMono.h"
#include "media/MyVideoData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/CallType.h"
#include "ui/Navigator.h"

namespace brondel {

class UIBase;
class HomeUI;
class CallUI;
class ScreenSelectChat;
class ChatUI;
class RateUs;
class DeleteUI;
class MyVideoUI;
class OtherCharacterUI;
class ScreenCallingUI;
class PopUpSettings;
class PopUpRingtone;
class PopUpLanguage;
class RateUI;
class NoInternetUI;
class GuessScreen;
class RandomCall;
class SpawnPopUpMess;
class RequestUI;
class WaitingUI;
class NewCallerUI;
class CallHistoryUI;

// The hub of the call scene: holds every screen, knows the current one and why the user
// is there, and makes every navigation move the features ask of their `Navigator`.
class HUD : public SingletonBind<HUD>, public Navigator {
    DECLARE_COMPONENT("Brondel.HUD")
public:
    static constexpr double kTeaserFirstDelay = 1.0;
    static constexpr double kTeaserPeriod = 12.0;

    MyVideoData Data;
    platform::Ref<HomeUI> Home;
    platform::Ref<CallUI> Call;
    platform::Ref<ScreenSelectChat> ChatSelect;
    platform::Ref<ChatUI> Chat;
    platform::Ref<platform::GameObject> LockFrame;
    platform::Ref<RateUs> Rate;
    platform::Ref<DeleteUI> Delete;
    platform::Ref<MyVideoUI> myVideo;
    platform::Ref<OtherCharacterUI> OtherCharacter;
    platform::Ref<ScreenCallingUI> ScreenCalling;
    platform::Ref<brondel::PopUpSettings> PopUpSettings;
    platform::Ref<PopUpLanguage> popUpLanguage;
    platform::Ref<PopUpRingtone> popUpRingtone;
    // The rating popup with a confirm button, and the offline screen a refused press opens.
    platform::Ref<brondel::RateUI> rateUI;
    platform::Ref<brondel::NoInternetUI> noInternetUI;
    platform::Ref<GuessScreen> guessScreen;
    bool IsLockBack = false;
    ModeOfGame ModeGame = ModeOfGame::NormalMode;
    int currentAppId = 0;
    int characterCallID = 0;
    platform::Ref<UIBase> current;
    platform::Ref<RandomCall> randomCall;
    platform::Ref<SpawnPopUpMess> PopUpMessage;
    // The request screen and the wait before a scheduled call.
    platform::Ref<RequestUI> Request;
    platform::Ref<WaitingUI> Waiting;
    // The form of the user's own callers, and the list of past calls.
    platform::Ref<NewCallerUI> CallerForm;
    platform::Ref<CallHistoryUI> History;
    bool LockingPopUpMess = false;
    // Whether home or the list is what the user sees, nothing over it; set by the scene,
    // which knows what can cover them. The message teaser comes only then.
    std::function<bool()> homeOrListInSight;
    CallType& callType() { return engine().State<CurrentCallType>().callType; }
    bool OpenFromChatScene = false;
    bool SpawnPopup = false;

    // The moves (see ui/Navigator).
    bool CanRing() const override { return Call && ScreenCalling; }
    void Ring(const RingRequest& request) override;
    void AcceptCall() override;
    void EndCallActive() override;
    void ReturnAfterCall() override;
    void LeaveCall() override;
    void UpdateCharacterId(int id) override;
    void UpdateCurrentAppId(int id) override;
    void SetCurrentAppId(int id) override { currentAppId = id; }
    int CharacterCallId() const override { return characterCallID; }
    int CurrentAppId() const override { return currentAppId; }
    void OpenHome() override;
    void OpenOtherCharacterScene() override;
    void OpenChatScene();
    void OpenChatSceneWithMessage(const CharConversation& charConversation) override;
    void OpenChatFromPopUp(const std::string& content, const CharConversation& charConversation) override;
    void OpenChatSelectScene() override;
    void OpenCall();
    // The request screen, where a call is set up to ring now or later.
    void OpenRequestScene() override;
    void OpenRequestFor(int character) override;
    void OpenMyVideoSence() override;
    void OpenCallerForm(int caller) override;
    void OpenCallHistory() override;
    void OpenGuess() override;
    void OpenSettings() override;
    void OpenLanguage() override;
    void OpenRingtones() override;
    // Opens the offline screen over the current one; it gives the back key back on close.
    void ShowInternetUI() override;
    void ShowDelete() override;
    void ShowRate() override;
    void HideRate() override;
    void InvokeRandomMessage() override;
    void OpenMessagePopUp();

    const UIBase* CurrentScreen() const override { return current.Get(); }
    void SetCurrent(const platform::Ref<UIBase>& screen) override { current = screen; }
    ModeOfGame Mode() const override { return ModeGame; }
    void SetModeGame(ModeOfGame mode) override { ModeGame = mode; }
    void SetOpenFromChatScene(bool fromChat) override { OpenFromChatScene = fromChat; }
    void LockBack(bool locked) override { IsLockBack = locked; }
    void LockMessagePopUp(bool locked) override { LockingPopUpMess = locked; }
    MyVideoData* Videos() override { return &Data; }

    std::string GetNameCurrent() const;
    // The screen whose fade-in finished last; the screens keep it in the screen trail.
    platform::Ref<UIBase>& old();

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // A call asked for while a full-screen ad covers the app; it rings when the ad goes.
    std::optional<RingRequest> m_heldRing;
    void LockRandomCall();
    void UnlockRandomCall();
    void EnterChat();

    bool m_linked = false;
};

}  // namespace brondel
