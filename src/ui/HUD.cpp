/*
 * Moves the user between screens and keeps the reason they are on the current one. A typical move
 * points `current` at its target, locks or unlocks the idle caller, sets ModeGame, posts the event
 * for the bottom bar and then opens the screen. The back key goes to `current`, while ModeGame and
 * OpenFromChatScene decide where the user lands after a call. An incoming call passes through
 * Ring, which prepares character and look, then OpenCall and, once answered, AcceptCall; behind a
 * full-screen ad it waits in a single slot that Update empties.
 */
#include "ui/HUD.h"

#include <utility>

#include "ads/AdsManager.h"
#include "calls/CallHistory.h"
#include "calls/CallHistoryUI.h"
#include "calls/CallUI.h"
#include "calls/NewCallerUI.h"
#include "calls/RequestUI.h"
#include "calls/ScreenCallingUI.h"
#include "chat/ChatUI.h"
#include "chat/OtherCharacterUI.h"
#include "chat/ScreenSelectChat.h"
#include "chat/SpawnPopUpMess.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "data/OwnCallers.h"
#include "framework/EventDispatcherExtension.h"
#include "games/guess/GuessScreen.h"
#include "home/HomeUI.h"
#include "home/NoInternetUI.h"
#include "home/PopUpLanguage.h"
#include "home/PopUpRingtone.h"
#include "home/PopUpSettings.h"
#include "home/RateUs.h"
#include "media/DeleteUI.h"
#include "media/MyVideoUI.h"
#include "media/SoundManager.h"
#include "platform/device/DeviceBridge.h"
#include "platform/input/Input.h"
#include "platform/storage/SettingsStore.h"
#include "schedule/RandomCall.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonType.h"

namespace brondel {

namespace {
// The repeating teaser is started and cancelled under this one key, so both places must use it.
constexpr const char* kTeaserKey = "OpenMessagePopUp";
}  // namespace

void HUD::OnAwake() {
    // Saved data is loaded before OpenHome at the end, so the first screen opens with it in place.
    Data.Load(engine());
    OwnCallers::Of(engine()).Load(engine());
    platform::Ref<HUD> self = SelfRef<HUD>();
    m_linked = true;
    Attach(engine(), this);
    OpenHome();
}

void HUD::OnDestroy() {
    SingletonBind<HUD>::OnDestroy();
    // A hub that never attached has nothing to detach. It also leaves the screen trail alone,
    // since that belongs to the engine and not to one hub.
    if (!m_linked) return;
    Detach(engine(), this);
    ScreenTrail::Of(engine()).old.Reset();
}

platform::Ref<UIBase>& HUD::old() { return ScreenTrail::Of(engine()).old; }

// The first frame after the hub woke: a chat opened so far was not opened from a chat entry.
void HUD::Start() { OpenFromChatScene = false; }

void HUD::Update() {
    if (m_heldRing) {
        const AdsManager* ads = AdsManager::instance();
        // Having no ads manager counts as having no ad up, so a held call cannot get stuck.
        if (!ads || !ads->IsFullScreenAdUp()) {
            // The slot is emptied before ringing, because Ring may fill it again; clearing it
            // afterwards would lose that request.
            const RingRequest held = *std::exchange(m_heldRing, std::nullopt);
            Log().Info("The full-screen ad closed; the held call rings");
            Ring(held);
        }
    }
    if (!platform::Input::Of(engine()).GetKeyUp(platform::KeyCode::Escape)) return;
    // With back locked or no current screen, the key press is dropped, not kept for later.
    if (IsLockBack || !current) return;
    current->PhysicalBack();
}

// Locking also sets the countdown back to TimeValue, whereas unlocking leaves it as it stands.
void HUD::LockRandomCall() {
    if (randomCall) randomCall->Lock();
}

void HUD::UnlockRandomCall() {
    if (randomCall) randomCall->Unlock();
}

void HUD::OpenHome() {
    // However the user came home (the list's own back button, the back key, a tab), a call
    // started from here comes back here.
    ModeGame = ModeOfGame::NormalMode;
    // When home is already current it is not opened again, and the bar and the idle caller are
    // left untouched. The mode above is set even so.
    if (current && Home && current.Get() == static_cast<UIBase*>(Home.Get())) return;
    current = Home ? Home->SelfRef<UIBase>() : platform::Ref<UIBase>{};
    if (Home) Home->Open();
    UnlockRandomCall();
    // The bar belongs to home: every road back (a call declined, missed or ended, a game)
    // brings it back, not only the back key.
    PostEvent(*this, EventID::ShowBottmNav);
}

// The list is the second place where the idle caller may ring, so this move unlocks it as home
// does. It posts no event for the bottom bar, which stays as it was.
void HUD::OpenOtherCharacterScene() {
    current = OtherCharacter ? OtherCharacter->SelfRef<UIBase>() : platform::Ref<UIBase>{};
    UnlockRandomCall();
    ModeGame = ModeOfGame::OtherCharacterCallMode;
    if (OtherCharacter) OtherCharacter->Open();
}

void HUD::EnterChat() { current = Chat ? Chat->SelfRef<UIBase>() : platform::Ref<UIBase>{}; }

void HUD::OpenChatScene() {
    EnterChat();
    // LeaveCall tests this flag before the mode, so a call made from here ends in the chat.
    OpenFromChatScene = true;
    LockRandomCall();
    ModeGame = ModeOfGame::ChatMode;
    PostEvent(*this, EventID::HideBottomNav);
    if (Chat) Chat->Open();
}

void HUD::OpenChatSceneWithMessage(const CharConversation& charConversation) {
    EnterChat();
    OpenFromChatScene = true;
    LockRandomCall();
    ModeGame = ModeOfGame::ChatMode;
    PostEvent(*this, EventID::HideBottomNav);
    if (Chat) Chat->OpenWithMessage(charConversation);
}

// Unlike the two moves above, this one leaves OpenFromChatScene as it was. If the flag is false,
// LeaveCall then goes to the character list, while ReturnAfterCall still goes to the chat.
void HUD::OpenChatFromPopUp(const std::string& content, const CharConversation& charConversation) {
    EnterChat();
    LockRandomCall();
    ModeGame = ModeOfGame::ChatMode;
    PostEvent(*this, EventID::HideBottomNav);
    if (Chat) Chat->OpenFromMessage(content, charConversation);
}

void HUD::OpenChatSelectScene() {
    current = ChatSelect ? ChatSelect->SelfRef<UIBase>() : platform::Ref<UIBase>{};
    LockRandomCall();
    ModeGame = ModeOfGame::ChatSelectMode;
    PostEvent(*this, EventID::HideBottomNav);
    if (ChatSelect) ChatSelect->Open();
}

// Expects the character, look and call kind to be set already, as Ring does. ModeGame is left
// alone, so it still tells where the call came from.
void HUD::OpenCall() {
    current = Call ? Call->SelfRef<UIBase>() : platform::Ref<UIBase>{};
    LockRandomCall();
    PostEvent(*this, EventID::HideBottomNav);
    SoundManager::Instance()->PlayRing(currentAppId);
    if (ScreenCalling) ScreenCalling->ChangeUIApp();
    if (Call) {
        // The history entry takes its name from the call screen's config, so Call->Init has to run
        // for this character first.
        CallHistory::Of(engine()).Ringing(engine(), characterCallID, Call->config.nameCharacter, currentAppId, callType());
        Call->Open();
    }
}

void HUD::OpenRequestScene() {
    current = Request ? Request->SelfRef<UIBase>() : platform::Ref<UIBase>{};
    LockRandomCall();
    PostEvent(*this, EventID::HideBottomNav);
    if (Request) Request->Open();
}

void HUD::AcceptCall() {
    current = ScreenCalling ? ScreenCalling->SelfRef<UIBase>() : platform::Ref<UIBase>{};
    LockRandomCall();
    if (ScreenCalling) {
        // The camera is set up before the calling screen opens.
        ScreenCalling->InitCamera();
        ScreenCalling->Open();
    }
    // Ends the ring tone started in OpenCall, even when there is no calling screen to show.
    SoundManager::Instance()->StopSound();
}

void HUD::OpenMyVideoSence() {
    // A missing screen cancels the whole move and leaves `current` valid, whereas the chat and
    // call moves above clear it.
    if (!myVideo) return;
    current = myVideo->SelfRef<UIBase>();
    LockRandomCall();
    PostEvent(*this, EventID::HideBottomNav);
    myVideo->Open();
}

void HUD::OpenCallerForm(int caller) {
    if (!CallerForm) return;
    current = CallerForm->SelfRef<UIBase>();
    LockRandomCall();
    PostEvent(*this, EventID::HideBottomNav);
    CallerForm->OpenFor(caller);
}

void HUD::OpenCallHistory() {
    if (!History) return;
    current = History->SelfRef<UIBase>();
    LockRandomCall();
    PostEvent(*this, EventID::HideBottomNav);
    History->Open();
}

// Opens over the current screen without becoming `current`, so the back key still goes to the
// screen underneath.
void HUD::ShowDelete() {
    if (Delete) Delete->Open();
}

void HUD::ShowRate() {
    if (Rate) Rate->gameObject().SetActive(true);
    platform::SettingsStore& store = *engine().services().settings;
    // The count goes up with each request, even if no rating popup is set.
    store.SetInt("rate", store.GetInt("rate", 0) + 1);
}

void HUD::ShowInternetUI() {
    NoInternetUI* screen = noInternetUI.Get();
    // A second call while the screen is shown would store the offline screen as its own way back.
    if (!screen || screen->isShow) return;
    screen->returnTo = current;
    current = screen->SelfRef<UIBase>();
    screen->Open();
}

void HUD::UpdateCharacterId(int id) {
    characterCallID = id;
    if (ScreenCalling) ScreenCalling->SetUpVideoCall(id);
}

// Stores the look and restyles the calling screen as well; SetCurrentAppId only stores it.
void HUD::UpdateCurrentAppId(int id) {
    currentAppId = id;
    if (ScreenCalling) ScreenCalling->SetupUIApp();
}

std::string HUD::GetNameCurrent() const { return current ? current->gameObject().name() : std::string(); }

void HUD::InvokeRandomMessage() {
    // Asking again while the flag is set does not start a second timer. The teaser gets its turns
    // after about 1, 13 and 25 seconds, and so on.
    if (SpawnPopup) return;
    InvokeRepeating(
        kTeaserKey, [this] { OpenMessagePopUp(); }, kTeaserFirstDelay, kTeaserPeriod);
    SpawnPopup = true;
}

// A turn that fails one of these checks is dropped, not queued; the repeating timer simply tries
// again 12 seconds later.
void HUD::OpenMessagePopUp() {
    const platform::DeviceBridge* device = engine().services().device;
    if (!device || !device->HasUserAuthorizedPermission(platform::kCameraPermission)) return;
    const DataUser* user = DataManager::Current<DataUser>();
    if (!user || !user->HasRecord() || !user->HasNotification()) return;
    const UIBase* now = current.Get();
    const bool onHomeOrList =
        now && ((Home && now == static_cast<UIBase*>(Home.Get())) || (OtherCharacter && now == static_cast<UIBase*>(OtherCharacter.Get())));
    if (!onHomeOrList || LockingPopUpMess) return;
    // With no check set, home or the list counts as in sight.
    if (homeOrListInSight && !homeOrListInSight()) return;
    if (PopUpMessage && !PopUpMessage->TopEdgeFree()) {
        Log().Info("Message popup: the top of the screen is taken; the card waits for its next turn");
        return;
    }
    // The sound comes after all the checks, so a dropped turn stays silent.
    SoundManager::Instance()->PlaySound(ButtonType::message);
    if (PopUpMessage) {
        PopUpMessage->Init();
        PopUpMessage->Open();
    }
}

void HUD::Ring(const RingRequest& request) {
    // Nobody would see or hear it behind the ad, so it waits for the ad to go.
    if (const AdsManager* ads = AdsManager::instance(); ads && ads->IsFullScreenAdUp()) {
        Log().Info("A full-screen ad is up; the call of character {} rings when it closes", request.character);
        // There is one slot, so a later request made during the same ad replaces the earlier one.
        m_heldRing = request;
        return;
    }
    // A request without a kind keeps the kind of the call before it.
    if (request.kind) callType() = *request.kind;
    // With the clip already prepared only the id is stored; UpdateCharacterId would set up the
    // video a second time.
    if (request.clipPrepared) characterCallID = request.character;
    else UpdateCharacterId(request.character);
    UpdateCurrentAppId(request.look);
    if (request.rememberTimeId)
        if (DataUser* user = DataManager::Current<DataUser>()) user->SetUpUIAndTimeId(*request.rememberTimeId, request.look);
    if (Call) {
        Call->Init(request.character);
        Call->SetUpUI(request.look);
    }
    // A call nobody asked for must not interrupt the guessing game, and home may refuse it too.
    // Such a call is dropped, not held, but the character and look set above stay changed.
    if (request.unprompted) {
        if (guessScreen && current.Get() == static_cast<UIBase*>(guessScreen.Get())) return;
        if (!Home || !Home->OpenRandomCallScene()) return;
    }
    if (ScreenCalling) ScreenCalling->Init();
    OpenCall();
}

void HUD::EndCallActive() {
    if (ScreenCalling) ScreenCalling->EndCallActive();
}

// The chat flag wins over the mode. Without it, normal mode leads home and the other three modes
// lead to the character list, even the chat list's own mode.
void HUD::LeaveCall() {
    if (OpenFromChatScene) {
        if (AdsManager* ads = AdsManager::instance()) ads->HideMRECs();
        OpenChatScene();
    } else if (ModeGame == ModeOfGame::NormalMode) {
        // A call from home (the idle caller, the schedule) ends where it began.
        OpenHome();
    } else {
        OpenOtherCharacterScene();
    }
}

// The screen is opened through Home, so without Home the character is prepared but nothing opens.
void HUD::OpenRequestFor(int character) {
    UpdateCharacterId(character);
    if (Call) Call->Init(character);
    if (Home) Home->OpenRequestScene();
}

// Neither locks the idle caller nor changes ModeGame; Ring itself turns away unprompted calls
// while the game is current.
void HUD::OpenGuess() {
    if (!guessScreen) return;
    current = guessScreen->SelfRef<UIBase>();
    // The game fills the screen down to its answer row, as a call does.
    PostEvent(*this, EventID::HideBottomNav);
    guessScreen->Open();
}

void HUD::OpenSettings() {
    if (PopUpSettings) PopUpSettings->Open();
}

void HUD::OpenLanguage() {
    if (popUpLanguage) popUpLanguage->Open();
}

void HUD::OpenRingtones() {
    if (popUpRingtone) popUpRingtone->Open();
}

void HUD::HideRate() {
    if (Rate) Rate->gameObject().SetActive(false);
}

// Goes by the mode alone and ignores OpenFromChatScene, so a call over the chat list returns to
// that list, where LeaveCall would not.
void HUD::ReturnAfterCall() {
    switch (ModeGame) {
    case ModeOfGame::NormalMode: OpenHome(); break;
    case ModeOfGame::OtherCharacterCallMode: OpenOtherCharacterScene(); break;
    case ModeOfGame::ChatMode:
        if (AdsManager* ads = AdsManager::instance()) ads->HideMRECs();
        OpenChatScene();
        break;
    case ModeOfGame::ChatSelectMode:
        // Never a dead end: a call that came over the chat list goes back to it.
        OpenChatSelectScene();
        break;
    }
}

void HUD::OnApplicationPause(bool paused) {
    // A mobile system may end a paused app without a quit callback, so the data is saved on the
    // way into the background. Coming back saves nothing.
    if (paused) Data.Save(engine());
}

void HUD::OnApplicationQuit() {
    // The teaser is stopped first, so it gets no further turn while the app shuts down.
    CancelInvoke(kTeaserKey);
    Data.Save(engine());
    SingletonBind<HUD>::OnApplicationQuit();
}

}  // namespace brondel
