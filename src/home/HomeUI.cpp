#include "home/HomeUI.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "calls/CallUI.h"
#include "calls/ScreenCallingUI.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "framework/EventDispatcherExtension.h"
#include "games/guess/GuessScreen.h"
#include "home/PopUpLanguage.h"
#include "home/PopUpSettings.h"
#include "home/RateUs.h"
#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/storage/SettingsStore.h"
#include "schedule/RandomCall.h"
#include "ui/HUD.h"

namespace brondel {

namespace {

HUD* Hub() { return HUD::Initialized() ? HUD::Instance() : nullptr; }

void LogMode(const std::string& mode) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->LogModeEvent(mode);
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Click);
}

void SetDone() {
    if (AdsManager* ads = AdsManager::instance()) ads->SetDone();
}

void Wire(const platform::Ref<ButtonBase>& button, std::function<void()> action) {
    if (ButtonBase* live = button.Get()) live->AddListener(MakeAction(std::move(action)), true);
}

}  // namespace

void HomeUI::AddEvent() {
    if (HandSign) HandSign->SetActive(false);
    spamCall = true;
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    Wire(btnVideoCall, [self] {
        if (!self) return;
        LogMode("video_call");
        self->Interstitial("btn_click", [self] {
            if (!self) return;
            SetDone();
            if (HUD* hub = Hub()) hub->callType() = CallType::videoCall;
            PlayClick();
            self->OpenOtherCharacterScene(CallType::videoCall);
            if (DataUser* user = DataManager::Current<DataUser>()) user->SetFirstDownload();
        });
    });
    Wire(btnMessage, [self] {
        if (!self) return;
        LogMode("chat");
        self->Interstitial("btn_click", [self] {
            if (!self) return;
            SetDone();
            PlayClick();
            self->OpenChatScene();
        });
    });
    // The recorded reactions and the character's own videos.
    Wire(btnMyVideo, [self] {
        if (!self) return;
        PlayClick();
        self->OpenMyVideoScene();
    });
    Wire(btnBrondelVideo, [self] {
        if (!self) return;
        PlayClick();
        self->OpenBrondelVideo();
    });
    Wire(btnSpam, [self] {
        if (!self) return;
        self->spamCall = !self->spamCall;
        PlayClick();
        self->UpdateUISpamCall();
    });
    Wire(btnSetting, [] {
        if (HUD* hub = Hub(); hub && hub->PopUpSettings) hub->PopUpSettings->Open();
    });
    Wire(btnLanguage, [] {
        if (HUD* hub = Hub(); hub && hub->popUpLanguage) hub->popUpLanguage->Open();
    });
    Wire(btnSchedule, [self] {
        if (!self) return;
        PlayClick();
        self->OpenRequestScene();
    });
    Wire(btnGuess, [self] {
        if (!self) return;
        LogMode("guess");
        PlayClick();
        self->Interstitial("guess", [] {
            HUD* hub = Hub();
            if (!hub || !hub->guessScreen) return;
            hub->current = hub->guessScreen->SelfRef<UIBase>();
            // The game fills the screen down to its answer row, as a call does.
            PostEvent(*hub, EventID::HideBottomNav);
            hub->guessScreen->Open();
        });
    });
}

void HomeUI::Open() {
    UIBase::Open();
    AdsManager* ads = AdsManager::instance();
    if (HUD* hub = Hub(); hub && hub->Rate) hub->Rate->gameObject().SetActive(false);
    if (m_handSign) m_handSign->Kill();
    m_handSign = {};
    const DataUser* user = DataManager::Current<DataUser>();
    if (user && user->IsFirstDownload()) {
        platform::Ref<HomeUI> self = SelfRef<HomeUI>();
        m_handSign = engine().Tweens().DelayedCall(
            self, kHandSignDelay,
            [self] {
                if (!self) return;
                self->m_handSign = {};
                if (self->HandSign) self->HandSign->SetActive(true);
            },
            platform::TimeMode::Unscaled);
    } else if (HandSign) {
        HandSign->SetActive(false);
    }
    if (HUD* hub = Hub()) hub->InvokeRandomMessage();
    if (ads) ads->ShowMRECsBottom();
}

void HomeUI::Close() {
    UIBase::Close();
    if (m_handSign) m_handSign->Kill();
    m_handSign = {};
    if (HandSign) HandSign->SetActive(false);
}

void HomeUI::Interstitial(const std::string& placement, std::function<void()> done) {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowAdUnit(std::move(done), placement, nullptr, false);
    else if (done) done();
}

void HomeUI::AddRate() {
    platform::SettingsStore& store = *engine().services().settings;
    store.SetInt("rate", store.GetInt("rate", 0) + 1);
}

void HomeUI::OpenCallScene(bool) {
    m_checkPermissionScene = checkPermissionScene::Call;
    if (!HasAllPermission()) {
        StartPermissionWalk();
        return;
    }
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    Interstitial("call_santa", [self] {
        if (!self) return;
        platform::SettingsStore& store = *self->engine().services().settings;
        store.SetInt("first_call", 1);
        store.Save();
        self->AddRate();
        PostEvent(*self, EventID::OpenCallScene, 0);
        if (HUD* hub = Hub()) {
            if (hub->Call) hub->Call->Init(0);
            hub->OpenCall();
        }
        SetDone();
    });
}

void HomeUI::OpenRequestScene() {
    m_checkPermissionScene = checkPermissionScene::Schedule;
    if (!HasAllPermission()) {
        StartPermissionWalk();
        return;
    }
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    Interstitial("call_santa", [self] {
        if (!self) return;
        self->AddRate();
        SetDone();
        if (HUD* hub = Hub()) hub->OpenRequestScene();
    });
}

void HomeUI::OpenRandomCallScene() {
    m_checkPermissionScene = checkPermissionScene::Call;
    HUD* hub = Hub();
    if (hub && hub->guessScreen && hub->current.Get() == static_cast<UIBase*>(hub->guessScreen.Get())) return;
    if (!HasAllPermission()) {
        StartPermissionWalk();
        return;
    }
    platform::SettingsStore& store = *engine().services().settings;
    store.SetInt("first_call", 1);
    store.Save();
    AddRate();
    if (!hub) return;
    if (hub->ScreenCalling) hub->ScreenCalling->Init();
    hub->OpenCall();
}

void HomeUI::OpenChatScene() {
    Interstitial("chat_santa", [] {
        if (HUD* hub = Hub()) hub->OpenChatSelectScene();
    });
}

void HomeUI::OpenOtherCharacterScene(CallType calltype) {
    HUD* hub = Hub();
    if (hub) hub->callType() = calltype;
    if (HasAllPermission()) {
        if (hub) hub->OpenOtherCharacterScene();
    } else {
        StartPermissionWalk();
    }
}

void HomeUI::OpenMyVideoScene() {
    Interstitial("my_video", [] {
        if (AdsManager* ads = AdsManager::instance()) {
            ads->ShowMRECsBottom();
            ads->SetDone();
        }
        if (HUD* hub = Hub()) hub->OpenMyVideoSence();
    });
}

void HomeUI::OpenBrondelVideo() {
    platform::Engine* engine = &this->engine();
    Interstitial("video_brondel_click", [engine] {
        SetDone();
        engine->Scenes().LoadScene("BrondelVideo");
    });
}

void HomeUI::UpdateUISpamCall() {
    if (!btnSpam) return;
    platform::GameObject& button = btnSpam->gameObject();
    if (button.childCount() > 0) button.GetChild(0).SetActive(spamCall);
    if (button.childCount() > 1) button.GetChild(1).SetActive(!spamCall);
}

bool HomeUI::HasAllPermission() const { return engine().services().settings->HasKey(kCameraPermission); }

void HomeUI::SetPermission(const std::string& permissionName) {
    platform::SettingsStore& store = *engine().services().settings;
    if (store.HasKey(permissionName)) return;
    store.SetInt(permissionName, 0);
    store.Save();
    if (!HasAllPermission()) return;
    // The press that asked goes on where it was going: the schedule button to its picker,
    // a call entry to the character list.
    if (m_checkPermissionScene == checkPermissionScene::Schedule) {
        Log().Info("Camera permission recorded; the schedule picker opens");
        OpenRequestScene();
        return;
    }
    if (HUD* hub = Hub()) hub->OpenOtherCharacterScene();
}

void HomeUI::StartPermissionWalk() { StartRoutine(AskForPermissions()); }

platform::Routine HomeUI::AskForPermissions() {
    AdsManager::Static().ResumeFromAds = true;
    bool granted = false;
    bool requested = false;
    platform::DeviceBridge* device = engine().services().device;
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    while (true) {
        granted = device && device->HasUserAuthorizedPermission(kCameraPermission);
        if (!granted && !requested && device) {
            AdsManager::Static().ResumeFromAds = true;
            requested = true;
            platform::PermissionCallbacks callbacks;
            callbacks.granted = [self](const std::string& name) {
                if (self) self->PermissionCallbacks_PermissionGranted(name);
            };
            callbacks.denied = [self](const std::string& name) {
                if (self) self->PermissionCallbacks_PermissionDenied(name);
            };
            callbacks.deniedAndDontAskAgain = [self](const std::string& name) {
                if (self) self->PermissionCallbacks_PermissionDeniedAndDontAskAgain(name);
            };
            device->RequestUserPermission(kCameraPermission, std::move(callbacks));
            // A grant answered inside the request already recorded the permission.
            if (HasAllPermission()) co_return;
        }
        if (granted) {
            SetPermission(kCameraPermission);
            co_return;
        }
        co_await platform::EndOfFrame;
    }
}

void HomeUI::PermissionCallbacks_PermissionGranted(const std::string& permissionName) {
    AdsManager::Static().ResumeFromAds = true;
    CallSetCanShowAOA();
    SetPermission(permissionName);
}

void HomeUI::PermissionCallbacks_PermissionDenied(const std::string& permissionName) {
    Log().Info("Permission {} denied", permissionName);
    AdsManager::Static().ResumeFromAds = true;
    CallSetCanShowAOA();
    if (HUD* hub = Hub(); hub && hub->randomCall) hub->randomCall->Unlock();
}

void HomeUI::PermissionCallbacks_PermissionDeniedAndDontAskAgain(const std::string& permissionName) {
    PermissionCallbacks_PermissionDenied(permissionName);
}

void HomeUI::CallSetCanShowAOA() {
    StopRoutine(m_suppression);
    m_suppression = StartRoutine([](HomeUI* self) -> platform::Routine {
        co_await platform::WaitSeconds{kResumeSuppression};
        AdsManager::Static().ResumeFromAds = false;
        self->m_suppression = {};
    }(this));
}

}  // namespace brondel
