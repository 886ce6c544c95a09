/*
 * Wires the home screen's buttons, passes many of their actions through an ad break, and gates the
 * call and schedule entries behind a stored camera permission key. When the key is missing, a
 * routine prompts once and polls the device until SetPermission stores the key and opens the
 * screen chosen by m_checkPermissionScene. Open and Close share the delayed hand hint through
 * m_handSign. Each answer to the prompt restarts the one timer in m_suppression that later lifts
 * the app-open hold.
 */
#include "home/HomeUI.h"

#include "ads/AdSlots.h"
#include "ads/AnalyticsManager.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "framework/EventDispatcherExtension.h"
#include "framework/SceneNames.h"
#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/storage/SettingsStore.h"
#include "schedule/RandomCall.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

void LogMode(const std::string& mode) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->LogModeEvent(mode);
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Click);
}

void SetDone() { AdGate::EndGracePeriod(); }

// An unset button is skipped, so a layout may leave out any button wired here.
void Wire(const platform::Ref<ButtonBase>& button, std::function<void()> action) {
    if (ButtonBase* live = button.Get()) live->SetAction(std::move(action));
}

}  // namespace

void HomeUI::AddEvent() {
    if (HandSign) HandSign->SetActive(false);
    spamCall = true;
    WirePlayButtons();
    WireShortcuts();
}

void HomeUI::WirePlayButtons() {
    // The closures below run later, on a tap or after an ad break, so each one tests this
    // reference again before it touches the screen.
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    Wire(btnVideoCall, [self] {
        if (!self) return;
        LogMode("video_call");
        self->Interstitial("btn_click", [self] {
            if (!self) return;
            SetDone();
            self->engine().State<CurrentCallType>().callType = CallType::videoCall;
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
    Wire(btnGuess, [self] {
        if (!self) return;
        LogMode("guess");
        PlayClick();
        // The break's callback tests self a second time, because the test made at the tap says
        // nothing about the moment the break ends.
        self->Interstitial("guess", [self] {
            if (self) Navigator::Of(self->engine()).OpenGuess();
        });
    });
}

void HomeUI::WireShortcuts() {
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    // The recorded reactions and the character's own videos.
    Wire(btnMyVideo, [self] {
        if (!self) return;
        PlayClick();
        self->OpenMyVideoScene();
    });
    Wire(btnHistory, [self] {
        if (!self) return;
        PlayClick();
        Navigator::Of(self->engine()).OpenCallHistory();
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
    Wire(btnSetting, [self] {
        if (self) Navigator::Of(self->engine()).OpenSettings();
    });
    Wire(btnLanguage, [self] {
        if (self) Navigator::Of(self->engine()).OpenLanguage();
    });
    Wire(btnSchedule, [self] {
        if (!self) return;
        PlayClick();
        self->OpenRequestScene();
    });
}

void HomeUI::Open() {
    UIBase::Open();
    Navigator& navigator = Navigator::Of(engine());
    navigator.HideRate();
    // Drops a hint still pending from an earlier Open, so two delays cannot run side by side.
    if (m_handSign) m_handSign->Kill();
    m_handSign = {};
    const DataUser* user = DataManager::Current<DataUser>();
    if (user && user->IsFirstDownload()) {
        platform::Ref<HomeUI> self = SelfRef<HomeUI>();
        // The hand appears 1.75 seconds after opening. Unscaled time keeps that delay the same
        // when the game's time scale is changed or zero.
        m_handSign = engine().Tweens().DelayedCall(
            self, kHandSignDelay,
            [self] {
                if (!self) return;
                // The delayed call has fired, so its handle is emptied and a later Open or Close
                // has nothing to kill.
                self->m_handSign = {};
                if (self->HandSign) self->HandSign->SetActive(true);
            },
            platform::TimeMode::Unscaled);
    } else if (HandSign) {
        HandSign->SetActive(false);
    }
    navigator.InvokeRandomMessage();
    AdGate::ShowMrec(MrecSpot::Bottom);
}

void HomeUI::Close() {
    UIBase::Close();
    // Without this, a screen closed within the delay would still switch the hand on afterwards.
    if (m_handSign) m_handSign->Kill();
    m_handSign = {};
    if (HandSign) HandSign->SetActive(false);
}

void HomeUI::Interstitial(const std::string& placement, std::function<void()> done) { AdGate::Break(placement, std::move(done)); }

void HomeUI::AddRate() {
    platform::SettingsStore& store = *engine().services().settings;
    // A missing key counts as 0, so the first call stores 1 and a stored 4 becomes 5.
    store.SetInt("rate", store.GetInt("rate", 0) + 1);
}

void HomeUI::OpenCallScene(bool) {
    // Set before the permission test, because SetPermission reads it later to choose the screen
    // that follows a grant.
    m_checkPermissionScene = checkPermissionScene::Call;
    // Without the key the method stops here: no ad break, no first_call mark and no rate count.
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
        Navigator::Of(self->engine()).Ring({.character = 0, .look = Navigator::Of(self->engine()).CurrentAppId()});
        SetDone();
    });
}

void HomeUI::OpenRequestScene() {
    // Makes a grant lead back into this method instead of to the character list.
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
        Navigator::Of(self->engine()).OpenRequestScene();
    });
}

// Does the same bookkeeping as OpenCallScene, but runs no ad break and does not ring; the result
// tells the caller whether to go on.
bool HomeUI::OpenRandomCallScene() {
    m_checkPermissionScene = checkPermissionScene::Call;
    if (!HasAllPermission()) {
        StartPermissionWalk();
        return false;
    }
    platform::SettingsStore& store = *engine().services().settings;
    store.SetInt("first_call", 1);
    store.Save();
    AddRate();
    return true;
}

void HomeUI::OpenChatScene() {
    // Captures the engine instead of this screen, so the navigation does not depend on the screen
    // still being there when the break ends. The engine itself must outlive the break.
    platform::Engine* engine = &this->engine();
    Interstitial("chat_santa", [engine] { Navigator::Of(*engine).OpenChatSelectScene(); });
}

void HomeUI::OpenOtherCharacterScene(CallType calltype) {
    // The kind is the hub's, so it is kept only where a hub is.
    if (Navigator::HasHub(engine())) engine().State<CurrentCallType>().callType = calltype;
    if (HasAllPermission()) {
        Navigator::Of(engine()).OpenOtherCharacterScene();
    } else {
        StartPermissionWalk();
    }
}

void HomeUI::OpenMyVideoScene() {
    platform::Engine* engine = &this->engine();
    Interstitial("my_video", [engine] {
        AdGate::ShowMrec(MrecSpot::Bottom);
        AdGate::EndGracePeriod();
        Navigator::Of(*engine).OpenMyVideoSence();
    });
}

void HomeUI::OpenBrondelVideo() {
    platform::Engine* engine = &this->engine();
    Interstitial("video_brondel_click", [engine] {
        SetDone();
        engine->Scenes().LoadScene(SceneName::BrondelVideo);
    });
}

void HomeUI::UpdateUISpamCall() {
    if (!btnSpam) return;
    platform::GameObject& button = btnSpam->gameObject();
    // Child 0 is the picture for on and child 1 the one for off. The count tests allow a button
    // with fewer children.
    if (button.childCount() > 0) button.GetChild(0).SetActive(spamCall);
    if (button.childCount() > 1) button.GetChild(1).SetActive(!spamCall);
}

// Looks only at whether the key exists, not at its value or at the device's current answer.
bool HomeUI::HasAllPermission() const { return engine().services().settings->HasKey(platform::kCameraPermission); }

void HomeUI::SetPermission(const std::string& permissionName) {
    platform::SettingsStore& store = *engine().services().settings;
    // A grant can be reported twice, by the callback and then by the polling routine. The second
    // report stops here, so the next screen opens once.
    if (store.HasKey(permissionName)) return;
    // The value 0 does not mean refused: the presence of the key is what counts as granted.
    store.SetInt(permissionName, 0);
    store.Save();
    if (!HasAllPermission()) return;
    // The press that asked goes on where it was going: the schedule button to its picker,
    // a call entry to the character list.
    if (m_checkPermissionScene == checkPermissionScene::Schedule) {
        Log().Info("Camera permission recorded; the schedule picker opens");
        // The key is stored by now, so this call passes the permission test and does not start
        // another walk.
        OpenRequestScene();
        return;
    }
    Navigator::Of(engine()).OpenOtherCharacterScene();
}

void HomeUI::StartPermissionWalk() { StartRoutine(AskForPermissions()); }

// Checks the device once per frame. If the device already grants the camera but the key is
// missing, the first pass stores it without a prompt. After a refusal the loop keeps checking, so
// a grant given later is still picked up.
platform::Routine HomeUI::AskForPermissions() {
    AdGate::HoldAppOpen(true);
    bool granted = false;
    bool requested = false;
    platform::DeviceBridge* device = engine().services().device;
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    while (true) {
        granted = device && device->HasUserAuthorizedPermission(platform::kCameraPermission);
        // The requested flag limits each walk to one prompt, although the loop comes past here
        // every frame.
        if (!granted && !requested && device) {
            AdGate::HoldAppOpen(true);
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
            device->RequestUserPermission(platform::kCameraPermission, std::move(callbacks));
            // A grant answered inside the request already recorded the permission.
            if (HasAllPermission()) co_return;
        }
        if (granted) {
            SetPermission(platform::kCameraPermission);
            co_return;
        }
        co_await platform::EndOfFrame;
    }
}

void HomeUI::PermissionCallbacks_PermissionGranted(const std::string& permissionName) {
    AdGate::HoldAppOpen(true);
    // Starts the release timer before SetPermission, which may open another screen.
    CallSetCanShowAOA();
    SetPermission(permissionName);
}

// Stores no key, so a gated press made while it is missing starts a new walk.
void HomeUI::PermissionCallbacks_PermissionDenied(const std::string& permissionName) {
    Log().Info("Permission {} denied", permissionName);
    AdGate::HoldAppOpen(true);
    CallSetCanShowAOA();
    if (RandomCall* random = RandomCall::Instance()) random->Unlock();
}

void HomeUI::PermissionCallbacks_PermissionDeniedAndDontAskAgain(const std::string& permissionName) {
    PermissionCallbacks_PermissionDenied(permissionName);
}

void HomeUI::CallSetCanShowAOA() {
    // Stops the earlier timer so the newest answer gets the full wait: answers at 0 and 10 seconds
    // release the hold at 25, not at 15.
    StopRoutine(m_suppression);
    // The screen is passed as a parameter, not captured. Parameters are copied into the coroutine
    // frame, while the temporary lambda and its captures are gone once this statement ends.
    m_suppression = StartRoutine([](HomeUI* self) -> platform::Routine {
        co_await platform::WaitSeconds{kResumeSuppression};
        AdGate::HoldAppOpen(false);
        self->m_suppression = {};
    }(this));
}

}  // namespace brondel
