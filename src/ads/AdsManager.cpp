#include "ads/AdsManager.h"

#include "ads/AnalyticsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/net/Reachability.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {
constexpr const char* kDoneAds = "done_ads";
constexpr const char* kFirstUse = "first_use";
constexpr const char* kShowRate = "show_rate";
}  // namespace

AdsManager::Statics& AdsManager::Static() { return platform::Engine::Current()->State<Statics>(); }

AdsManager* AdsManager::instance() { return Static().instance.Get(); }

void AdsManager::Awake() {
    Statics& statics = Static();
    if (statics.instance && statics.instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    statics.instance = SelfRef<AdsManager>();
    engine().DontDestroyOnLoad(gameObject());
    if (isDebug) return;
    if (engine().services().settings->HasKey(kShowRate)) SetDone();
}

void AdsManager::OnDestroy() {
    if (Static().instance.Get() == this) Static().instance.Reset();
}

void AdsManager::ShowAdUnit(Action actionDone, const std::string& position, const Action& hasAd, bool ignore_ads_interval) {
    Statics& statics = Static();
    statics.forceAdsPosition = position;
    if (isDebug || !IsDone()) {
        if (actionDone) actionDone();
        return;
    }
    if (!ignore_ads_interval && !doneAdsInterval) {
        Log().Info("miss time");
        if (actionDone) actionDone();
        return;
    }
    ShowAdUnitSkipInterval(std::move(actionDone), hasAd);
}

void AdsManager::ShowAdUnitSkipInterval(Action actionDone, const Action& hasAd) {
    if (!IsInterstitialReady()) {
        if (actionDone) actionDone();
        return;
    }
    // An interstitial is ready: the completion waits for it to close or fail to display.
    Static().ResumeFromAds = true;
    doneAdsInterval = false;
    Static().actionFullAds = std::move(actionDone);
    isAdsShowing = true;
    if (hasAd) hasAd();
}

void AdsManager::ShowRewardVideo(Action actionDone, const std::string& position) {
    if (isDebug) {
        if (actionDone) actionDone();
        return;
    }
    Statics& statics = Static();
    statics.rewardAdsPosition = position;
    if (IsRewardedReady()) {
        statics.actionRewarded = std::move(actionDone);
        statics.ResumeFromAds = true;
        isAdsShowing = true;
        return;
    }
    ShowMessage("Ads not ready yet!");
    if (CheckInternet()) {
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetReady");
    } else {
        ShowMessage("No internet connection!");
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetNotReady");
    }
}

void AdsManager::LogAdEvent(const std::string& eventName, const std::string& placement, const std::string& error) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->LogAdsEvent(eventName, placement, error);
}

void AdsManager::ShowAOAAdIfReady(Action action) {
    if (IsAppOpenReady()) {
        Static().actionAOAAds = std::move(action);
        return;
    }
    if (action) action();
}

void AdsManager::ShowBanner() {
    if (bannerType == 1) return;
    isBannerShowing = !isBannerShowing;
}

void AdsManager::HideBanner() {}

void AdsManager::ShowMRECsBottom() {
    if (bannerType == 0) return;
    HideBanner();
    ShowMrec();
}

void AdsManager::ShowMRECCenter() {
    if (bannerType == 0) return;
    ShowMrec();
}

void AdsManager::ShowMrec() {
    if (isDebug || isMRecShowing) return;
    isMRecShowing = true;
    Static().ResumeFromAds = true;
}

void AdsManager::ShowMRECs() {
    if (bannerType == 0) return;
    HideBanner();
}

void AdsManager::HideMRECs() {
    if (!isMRecShowing) return;
    isMRecShowing = false;
    ShowBanner();
    engine().Tweens().DelayedCall(SelfRef(), 2.0, [] { Static().ResumeFromAds = false; });
}

void AdsManager::SetDone() {
    platform::SettingsStore& settings = *engine().services().settings;
    if (settings.HasKey(kDoneAds)) return;
    settings.SetInt(kDoneAds, 1);
    settings.Save();
}

bool AdsManager::IsDone() const { return engine().services().settings->HasKey(kDoneAds); }

void AdsManager::SetFirstUse() {
    platform::SettingsStore& settings = *engine().services().settings;
    if (settings.HasKey(kFirstUse)) return;
    settings.SetInt(kFirstUse, 1);
    settings.Save();
}

bool AdsManager::IsDoneFirstUse() const { return engine().services().settings->HasKey(kFirstUse); }

void AdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    StartIntervalTimer();
}

void AdsManager::StartIntervalTimer() {
    // Each start runs its own timer; the first to end opens the gate again.
    platform::Ref<AdsManager> self = SelfRef<AdsManager>();
    engine().Tweens().DelayedCall(self, adsIntervalSeconds, [self] {
        if (self) self->doneAdsInterval = true;
    });
}

void AdsManager::CheckResetAdsInterval() {
    if (!isAdsShowing) return;
    Log().Info("Reset AdsShowing");
    isAdsShowing = false;
    doneAdsInterval = false;
    StartIntervalTimer();
}

void AdsManager::LoadInterstitial() {}

void AdsManager::TryInitAndRequestAd() { LoadInterstitial(); }

void AdsManager::CheckBanner() {}

void AdsManager::CheckMRECS() {}

void AdsManager::ShowMessage(const std::string& msg) { engine().services().device->ShowToast(msg); }

bool AdsManager::CheckInternet() const {
    return engine().services().reachability->Status() != platform::NetworkReachability::NotReachable;
}

}  // namespace brondel
