#pragma once

#include <cstdint>
#include <string>

#include "app/SingletonMono.h"
#include "data/CatalogueTypes.h"
#include "media/MyVideoData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/CallType.h"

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
class PopUpLanguage;
class RateUI;
class NoInternetUI;
class GuessScreen;
class RandomCall;
class SpawnPopUpMess;
class RequestUI;
class WaitingUI;

enum class ModeOfGame : int32_t { NormalMode = 0, ChatMode = 1, OtherCharacterCallMode = 2, ChatSelectMode = 3 };

constexpr const char* ModeOfGameName(ModeOfGame mode) {
    switch (mode) {
    case ModeOfGame::NormalMode: return "NormalMode";
    case ModeOfGame::ChatMode: return "ChatMode";
    case ModeOfGame::OtherCharacterCallMode: return "OtherCharacterCallMode";
    case ModeOfGame::ChatSelectMode: return "ChatSelectMode";
    }
    return "?";
}

// The hub of the call scene: holds every screen, knows the current one and why the user
// is there, and offers one operation per navigation move.
class HUD : public SingletonBind<HUD> {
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
    bool LockingPopUpMess = false;
    CallType& callType() { return engine().State<CurrentCallType>().callType; }
    bool OpenFromChatScene = false;
    bool SpawnPopup = false;

    void OpenHome();
    void OpenOtherCharacterScene();
    void OpenChatScene();
    void OpenChatSceneWithMessage(const CharConversation& charConversation);
    void OpenChatFromPopUp(const std::string& content, const CharConversation& charConversation);
    void OpenChatSelectScene();
    void OpenCall();
    void AcceptCall();
    void ShowDelete();
    void ShowRate();
    // The request screen, where a call is set up to ring now or later.
    void OpenRequestScene();
    void OpenMyVideoSence();
    // Opens the offline screen over the current one; it gives the back key back on close.
    void ShowInternetUI();

    void UpdateCharacterId(int id);
    void UpdateCurrentAppId(int id);
    std::string GetNameCurrent() const;
    // The screen whose fade-in finished last; the screens keep it in the hub link.
    platform::Ref<UIBase>& old();
    void InvokeRandomMessage();
    void OpenMessagePopUp();
    // Where a finished call goes back to.
    void ReturnAfterCall();

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void LockRandomCall();
    void UnlockRandomCall();
    void EnterChat();

    bool m_linked = false;
};

}  // namespace brondel
