/*
 * Decides when interstitial, rewarded, app-open, banner and MREC ads load and show, and hands
 * control back to the caller afterwards. A full-screen request passes its gates, parks its
 * completion in the engine-wide statics, marks its format in m_showing and calls the network. The
 * network's events come back through OnAdEvent, which ends the show, settles the parked completion
 * and arranges the next load. ResumeFromAds keeps a return to the app from bringing up an app-open
 * ad, and doneAdsInterval spaces the interstitials. Awake has to run first, since it registers the
 * instance and, outside debug mode, subscribes to the events.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/AdsSettings.h"
#include "ads/AnalyticsManager.h"
#include "ads/BannerAdsManager.h"
#include "ads/PopupLoadInter.h"
#include "ads/RemoteConfigControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/net/Reachability.h"
#include "platform/services/Analytics.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

using platform::AdEvent;
using platform::AdEventKind;
using platform::AdFormat;

namespace {
// These three keys are tested for presence only, through HasKey; the stored value plays no part.
constexpr const char* kDoneAds = "done_ads";
constexpr const char* kFirstUse = "first_use";
constexpr const char* kShowRate = "show_rate";
constexpr double kNextLoadSeconds = 0.5;
constexpr double kFirstRewardedSeconds = 0.3;
constexpr double kBannerCreateSeconds = 0.5;
constexpr double kMrecCreateSeconds = 2.5;
constexpr double kRewardWaitSeconds = 0.2;
constexpr double kPopupHideSeconds = 0.2;
constexpr double kResumeClearSeconds = 2.0;

// 2, 4, 8, 16, 32, 64, then 64 s.
double BackoffSeconds(int attempt) { return std::pow(2.0, std::min(6, attempt)); }

// Callers hand the action over: what it holds goes as soon as it has run.
void Run(Action action) {  // NOLINT(performance-unnecessary-value-param)
    // An empty action is accepted, so a caller with nothing to follow may pass nullptr, as
    // OnApplicationPause does.
    if (action) action();
}
}  // namespace

// The statics belong to the current engine, not to the component, so parked completions and
// ResumeFromAds can be reached without a manager. An engine must exist before the first call.
AdsManager::Statics& AdsManager::Static() { return platform::Engine::Current()->State<Statics>(); }

AdsManager* AdsManager::instance() { return Static().instance.Get(); }

platform::AdNetwork& AdsManager::Network() { return platform::AdNetwork::Of(engine()); }

void AdsManager::Awake() {
    Statics& statics = Static();
    // A second manager destroys its own object and returns before it subscribes; otherwise each ad
    // event would be handled twice.
    if (statics.instance && statics.instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    statics.instance = SelfRef<AdsManager>();
    engine().DontDestroyOnLoad(gameObject());
    // In debug mode the manager is registered but neither subscribes nor initialises the network;
    // ShowAdUnit and ShowRewardVideo then run their completions at once.
    if (isDebug) return;
    capping = Capping(0);
    const AdsSettings& settings = BuiltInAdsSettings();
    if (BannerAdUnitId.empty()) BannerAdUnitId = settings.bannerUnit;
    platform::Ref<AdsManager> self = SelfRef<AdsManager>();
    // Subscribing comes before InitializeNetwork, so an Initialized event raised during that call
    // is not missed; OnInitialized starts the first loads from it. The captured reference turns
    // null with the manager, hence the test inside.
    m_subscription = Network().Subscribe([self](const AdEvent& event) {
        if (self) self->OnAdEvent(event);
    });
    InitializeNetwork();
    if (engine().services().settings->HasKey(kShowRate)) SetDone();
}

void AdsManager::OnDestroy() {
    m_subscription.Cancel();
    // A duplicate destroyed by Awake gets here too, so only the manager that is registered clears
    // the instance; without the test the surviving one would be forgotten.
    if (Static().instance.Get() == this) Static().instance.Reset();
}

void AdsManager::InitializeNetwork() { Network().Initialize(BuiltInAdsSettings().sdkKey); }

bool AdsManager::IsInterstitialReady() { return Network().IsReady(AdFormat::Interstitial, BuiltInAdsSettings().InterstitialAdUnitId); }
bool AdsManager::IsRewardedReady() { return Network().IsReady(AdFormat::Rewarded, BuiltInAdsSettings().RewardedAdUnitId); }
bool AdsManager::IsAppOpenReady() { return Network().IsReady(AdFormat::AppOpen, BuiltInAdsSettings().AppOpenAdsUnitId); }

// ---- Requests --------------------------------------------------------------------------

void AdsManager::ShowAdUnit(Action actionDone, const std::string& position, Action hasAd, bool ignore_ads_interval) {
    Statics& statics = Static();
    statics.forceAdsPosition = position;
    // Two gates let the caller go on at once without an ad: the grace period, over once done_ads
    // is stored, and the interval, open while doneAdsInterval is true. ignore_ads_interval skips
    // only the second. When either gate stops the request, hasAd does not run.
    if (isDebug || !IsDone()) {
        Run(std::move(actionDone));
        return;
    }
    if (!ignore_ads_interval && !doneAdsInterval) {
        Log().Info("miss time");
        Run(std::move(actionDone));
        return;
    }
    ShowAdUnitSkipInterval(std::move(actionDone), std::move(hasAd));
}

void AdsManager::ShowAdUnitSkipInterval(Action actionDone, Action hasAd) {
    // One full-screen ad at a time: with a format marked in m_showing, or no interstitial loaded,
    // the caller's work runs straight away and the loading panel is taken down.
    if (m_showing || !IsInterstitialReady()) {
        Run(std::move(actionDone));
        HidePopupLoadInter();
        return;
    }
    // The completion waits for the interstitial to close or fail to display.
    Static().ResumeFromAds = true;
    doneAdsInterval = false;
    // Parked before ShowFullScreen, because a display failure raised during the show call already
    // looks for it here.
    Static().actionFullAds = std::move(actionDone);
    isAdsShowing = true;
    Run(std::move(hasAd));
    platform::Ref<AdsManager> self = SelfRef<AdsManager>();
    engine().Tweens().DelayedCall(self, kPopupHideSeconds, [self] {
        if (self) self->HidePopupLoadInter();
    });
    ShowFullScreen(AdFormat::Interstitial, BuiltInAdsSettings().InterstitialAdUnitId, Static().forceAdsPosition);
}

// Outside debug mode the action is parked until RewardReceived. When no clip can start it is
// dropped unrun and the user gets a toast, followed by a second one when offline, so a caller must
// not count on being called back.
void AdsManager::ShowRewardVideo(Action actionDone, const std::string& position) {
    if (isDebug) {
        Run(std::move(actionDone));
        return;
    }
    Statics& statics = Static();
    statics.rewardAdsPosition = position;
    if (!m_showing && IsRewardedReady()) {
        // Replaces a reward still pending from an ad that was left before its end.
        statics.actionRewarded = std::move(actionDone);
        statics.ResumeFromAds = true;
        isAdsShowing = true;
        ShowFullScreen(AdFormat::Rewarded, BuiltInAdsSettings().RewardedAdUnitId, position);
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

// Runs the action when the ad ends or, with none to show, right away, and then requests one for a
// later call. An empty action is fine in both cases.
void AdsManager::ShowAOAAdIfReady(Action action) {
    if (!m_showing && IsAppOpenReady()) {
        Static().actionAOAAds = std::move(action);
        ShowFullScreen(AdFormat::AppOpen, BuiltInAdsSettings().AppOpenAdsUnitId, "");
        return;
    }
    Run(std::move(action));
    LoadAppOpenAd();
}

void AdsManager::ShowFullScreen(AdFormat format, const std::string& unitId, const std::string& placement) {
    m_showing = format;
    m_displayed = false;
    // The serial ties the timeout below to this one show. If show 4 closes and show 5 of the same
    // format starts before the first timer ends, that timer carries 4, finds 5 and leaves the new
    // ad alone.
    const uint64_t serial = ++m_showSerial;
    platform::Ref<AdsManager> self = SelfRef<AdsManager>();
    engine().Tweens().DelayedCall(self, kDisplayTimeoutSeconds, [self, serial, format] {
        if (!self || self->m_showSerial != serial || self->m_displayed || self->m_showing != format) return;
        self->Log().Error("The {} ad did not display within {} s; going on without it", platform::AdFormatName(format),
                          kDisplayTimeoutSeconds);
        AdEvent failed;
        failed.kind = AdEventKind::DisplayFailed;
        failed.format = format;
        failed.error = "display timeout";
        // The timeout is fed in as an ordinary DisplayFailed event, so the format's own handler
        // frees m_showing and settles the parked action just as for a failure the network reports.
        self->OnAdEvent(failed);
    });
    // Called last: an event raised during the call finds the format, the cleared m_displayed flag
    // and the timeout already in place.
    Network().Show(format, unitId, placement);
}

void AdsManager::EndFullScreen(AdFormat format) {
    // Only the marked format may clear the mark; a late event of another format must not free the
    // slot while an ad is still up.
    if (m_showing == format) m_showing.reset();
}

// ---- Pacing ----------------------------------------------------------------------------

void AdsManager::SetDone() {
    platform::SettingsStore& settings = *engine().services().settings;
    // Ends the grace period that IsDone checks. Later calls return here, which spares a write and
    // a save each time Awake finds show_rate.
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
    // A later start does not cancel an earlier timer. With an interval of 30 s, starts at 0 s and
    // 10 s open the gate at 30 s, not at 40 s.
    engine().Tweens().DelayedCall(self, AdsIntervalSeconds(), [self] {
        if (self) self->doneAdsInterval = true;
    });
}

void AdsManager::CheckResetAdsInterval() {
    // isAdsShowing is a latch, not the on-screen state, which is in m_showing. Interstitials and
    // rewarded clips set it and their closing leaves it set, so this call restarts the interval
    // once and then does nothing until another ad sets it again.
    if (!isAdsShowing) return;
    Log().Info("Reset AdsShowing");
    isAdsShowing = false;
    doneAdsInterval = false;
    StartIntervalTimer();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) return;
    const Statics& statics = Static();
    // Reached only on the way back to the foreground. ResumeFromAds is set for interstitials,
    // rewarded clips, MRECs and HoldAppOpen, so coming back from one of those does not bring up an
    // app-open ad on top.
    if (statics.ConfigResumeApp && !statics.ResumeFromAds && !statics.isStart) ShowAOAAdIfReady(nullptr);
}

// ---- Banner and MREC -------------------------------------------------------------------

void AdsManager::ShowBanner() {
    if (BannerType() == 1) return;
    if (isBannerLoaded) {
        isBannerShowing = !isBannerShowing;
        Network().ShowView(AdFormat::Banner);
        return;
    }
    if (BannerAdsManager* banners = BannerAdsManager::instance()) banners->ReloadAdsView();
}

void AdsManager::HideBanner() { Network().HideView(AdFormat::Banner); }

void AdsManager::ShowMRECsBottom() {
    if (BannerType() == 0) return;
    // The MREC takes the banner's place at the bottom centre, so the banner is hidden before it
    // shows; ShowMRECCenter leaves the banner alone.
    Network().MoveView(AdFormat::Mrec, platform::AdViewPosition::BottomCenter);
    HideBanner();
    ShowMrec();
}

void AdsManager::ShowMRECCenter() {
    if (BannerType() == 0) return;
    Network().MoveView(AdFormat::Mrec, platform::AdViewPosition::Centered);
    ShowMrec();
}

void AdsManager::ShowMrec() {
    if (isDebug || isMRecShowing) return;
    isMRecShowing = true;
    Static().ResumeFromAds = true;
    if (BannerType() != 0) Network().ShowView(AdFormat::Mrec);
}

void AdsManager::ShowMRECs() {
    if (BannerType() == 0) return;
    HideBanner();
    Network().ShowView(AdFormat::Mrec);
}

void AdsManager::HideMRECs() {
    // Without this test a hide call with no MREC up would still go on to ShowBanner and bring the
    // banner out.
    if (!isMRecShowing) return;
    isMRecShowing = false;
    Network().HideView(AdFormat::Mrec);
    ShowBanner();
    engine().Tweens().DelayedCall(SelfRef(), kResumeClearSeconds, [] { Static().ResumeFromAds = false; });
}

// ---- Loading ---------------------------------------------------------------------------

void AdsManager::RetryLater(const char* key, int& attempt, std::function<void()> load) {
    // Counts before it computes the wait: the first retry comes after 2 s, the third after 8 s,
    // and from the sixth on after 64 s. The counter is the caller's own, passed by reference, and
    // the format's Loaded event sets it back to 0.
    ++attempt;
    Invoke(key, std::move(load), BackoffSeconds(attempt));
}

void AdsManager::LoadInterstitial() {
    // A call made before initialisation schedules itself again and raises the same counter as a
    // failed load, so both kinds of delay add up until an interstitial has loaded.
    if (!Network().IsInitialized()) {
        RetryLater("LoadInterstitial", interstitialRetryAttempt, [this] { LoadInterstitial(); });
        return;
    }
    if (IsInterstitialReady()) return;
    Network().Load(AdFormat::Interstitial, BuiltInAdsSettings().InterstitialAdUnitId);
    // Truncated to a whole number, as is the time at the Loaded event, so the reported load time
    // is approximate: a request at 12.8 and a load at 15.1 report 15 - 12 = 3.
    tracking_timeLoadAds = static_cast<int>(engine().Time().unscaledTime);
}

void AdsManager::LoadRewardedAd() {
    if (IsRewardedReady()) return;
    Network().Load(AdFormat::Rewarded, BuiltInAdsSettings().RewardedAdUnitId);
}

void AdsManager::LoadAppOpenAd() {
    if (!Network().IsInitialized() || IsAppOpenReady()) return;
    Network().Load(AdFormat::AppOpen, BuiltInAdsSettings().AppOpenAdsUnitId);
}

void AdsManager::CreateBanner() {
    BannerAdUnitId = BuiltInAdsSettings().bannerUnit;
    Network().CreateView(AdFormat::Banner, BannerAdUnitId, platform::AdViewPosition::BottomCenter);
    Network().LoadView(AdFormat::Banner);
    // Hidden right after the load request, so that creating the view does not itself put a banner
    // on the screen; ShowBanner brings it out.
    Network().HideView(AdFormat::Banner);
}

void AdsManager::CreateMrec() {
    if (MrecAdUnitId.empty()) MrecAdUnitId = BuiltInAdsSettings().mrecUnit;
    Network().CreateView(AdFormat::Mrec, MrecAdUnitId, platform::AdViewPosition::BottomCenter);
    Network().LoadView(AdFormat::Mrec);
    // A MREC asked for before its view existed shows as soon as it is there.
    if (isMRecShowing && BannerType() != 0) Network().ShowView(AdFormat::Mrec);
}

void AdsManager::TryInitAndRequestAd() {
    // If initialisation does not finish within this call, the rewarded load below is skipped and
    // comes from OnInitialized instead, while LoadInterstitial schedules its own retry.
    if (CheckInternet() && !Network().IsInitialized()) InitializeNetwork();
    if (Network().IsInitialized() && !IsRewardedReady()) LoadRewardedAd();
    LoadInterstitial();
    CheckBanner();
}

void AdsManager::CheckBanner() {
    if (isDebug) return;
    Invoke(
        "CreateBanner", [this] { CreateBanner(); }, kBannerCreateSeconds);
}

void AdsManager::CheckMRECS() {
    Invoke(
        "CreateMrec", [this] { CreateMrec(); }, kMrecCreateSeconds);
}

// ---- Events ----------------------------------------------------------------------------

void AdsManager::OnAdEvent(const AdEvent& event) {
    // Initialized concerns the network as a whole, so it is handled before the format is looked
    // at.
    if (event.kind == AdEventKind::Initialized) {
        OnInitialized();
        return;
    }
    switch (event.format) {
    case AdFormat::Interstitial: OnInterstitialEvent(event); break;
    case AdFormat::Rewarded: OnRewardedEvent(event); break;
    case AdFormat::AppOpen: OnAppOpenEvent(event); break;
    case AdFormat::Banner: OnBannerEvent(event); break;
    case AdFormat::Mrec: OnMrecEvent(event); break;
    default: break;  // the second network's formats belong to the banner and native managers
    }
}

void AdsManager::OnInitialized() {
    // The first loads are spread out: app-open and interstitial now, rewarded after 0.3 s, the
    // banner view after 0.5 s and the MREC view after 2.5 s.
    LoadAppOpenAd();
    LoadInterstitial();
    Invoke(
        "LoadRewardedAd", [this] { LoadRewardedAd(); }, kFirstRewardedSeconds);
    CheckBanner();
    CheckMRECS();
}

void AdsManager::InterstitialDone(bool displayFailed) {
    EndFullScreen(AdFormat::Interstitial);
    // The action is taken out before it runs, so no second event can run it again: a close that
    // arrives after the display timeout finds it empty and does not restart the interval either.
    // The interval thus counts from the end of the ad.
    if (Action done = std::exchange(Static().actionFullAds, nullptr)) {
        doneAdsInterval = false;
        StartIntervalTimer();
        done();
    }
    if (!displayFailed) Static().ResumeFromAds = false;
    Invoke(
        "LoadInterstitial", [this] { LoadInterstitial(); }, kNextLoadSeconds);
}

void AdsManager::OnInterstitialEvent(const AdEvent& event) {
    const std::string& position = Static().forceAdsPosition;
    switch (event.kind) {
    case AdEventKind::Hidden:
        InterstitialDone(false);
        LogAdEvent("inter_ad", "InterstitialAdClosedEvent");
        LogAdEvent("inter_ad", "InterstitialAdClosedEvent_" + position);
        break;
    case AdEventKind::DisplayFailed:
        Log().Error("Interstitial failed to display with error code: {}", event.error);
        InterstitialDone(true);
        LogAdEvent("inter_ad", "InterstitialAdShowFailedEvent");
        break;
    case AdEventKind::Displayed:
        if (m_showing == AdFormat::Interstitial) m_displayed = true;
        break;
    case AdEventKind::Loaded:
        interstitialRetryAttempt = 0;
        LogAdEvent("inter_ad", "InterstitialAdLoadedEvent");
        LogAdEvent("inter_ad", "InterstitialAdLoadedEvent_TimeLoad_" +
                                   std::to_string(static_cast<int>(engine().Time().unscaledTime) - tracking_timeLoadAds));
        break;
    case AdEventKind::LoadFailed:
        RetryLater("LoadInterstitial", interstitialRetryAttempt, [this] { LoadInterstitial(); });
        LogAdEvent("inter_ad", "InterstitialAdLoadFailedEvent");
        break;
    case AdEventKind::Clicked:
        LogAdEvent("inter_ad", "InterstitialAdClickEvent");
        LogAdEvent("inter_ad", "InterstitialAdClickEvent_" + position);
        break;
    case AdEventKind::RevenuePaid: LogRevenue(event.info); break;
    default: break;
    }
}

void AdsManager::OnRewardedEvent(const AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::RewardReceived:
        // The reward belongs to the request pending now: taken out at once, so a new
        // request during the short wait neither steals it nor is granted by it.
        if (Action reward = std::exchange(Static().actionRewarded, nullptr)) {
            engine().Tweens().DelayedCall(SelfRef(), kRewardWaitSeconds, std::move(reward));
        }
        // A rewarded clip closes the interval gate as well, so it also holds back the next
        // interstitial.
        doneAdsInterval = false;
        StartIntervalTimer();
        LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent");
        LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent_" + Static().rewardAdsPosition);
        break;
    case AdEventKind::Hidden:
        // Closing leaves actionRewarded alone: RewardReceived is what pays out, and a reward event
        // that comes after the close still finds its action.
        EndFullScreen(AdFormat::Rewarded);
        Invoke(
            "LoadRewardedAd", [this] { LoadRewardedAd(); }, kNextLoadSeconds);
        Static().ResumeFromAds = false;
        LogAdEvent("reward_ad", "RewardedVideoAdDismissedEvent");
        break;
    case AdEventKind::Displayed:
        if (m_showing == AdFormat::Rewarded) m_displayed = true;
        // The next clip is requested while this one plays, so it may be ready by the close. The
        // request after Hidden then does nothing, since LoadRewardedAd returns when a clip is
        // loaded.
        Invoke(
            "LoadRewardedAd", [this] { LoadRewardedAd(); }, kNextLoadSeconds);
        LogAdEvent("reward_ad", "RewardedVideoAdDisplayedEvent");
        break;
    case AdEventKind::DisplayFailed:
        // The user asked for a clip and saw none: say so, and unlock nothing.
        if (IsWaitingToDisplay(AdFormat::Rewarded)) {
            Static().actionRewarded = nullptr;
            Static().ResumeFromAds = false;
            // Clears the latch too, so CheckResetAdsInterval does not restart the interval for a
            // clip nobody saw.
            isAdsShowing = false;
            Log().Error("Rewarded ad failed to display: {}", event.error);
            ShowMessage("Ads not ready yet!");
        }
        EndFullScreen(AdFormat::Rewarded);
        Invoke(
            "LoadRewardedAd", [this] { LoadRewardedAd(); }, kNextLoadSeconds);
        LogAdEvent("reward_ad", "RewardedVideoAdShowFailedEvent");
        break;
    case AdEventKind::Loaded:
        rewardedRetryAttempt = 0;
        LogAdEvent("reward_ad", "RewardedVideoAdLoadSuccessEvent");
        break;
    case AdEventKind::LoadFailed:
        RetryLater("LoadRewardedAd", rewardedRetryAttempt, [this] { LoadRewardedAd(); });
        LogAdEvent("reward_ad", "RewardedVideoAdLoadFailedEvent");
        break;
    case AdEventKind::Clicked: Log().Info("Rewarded ad clicked"); break;
    case AdEventKind::RevenuePaid: LogRevenue(event.info); break;
    default: break;
    }
}

void AdsManager::OnAppOpenEvent(const AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Displayed:
        if (m_showing == AdFormat::AppOpen) m_displayed = true;
        break;
    case AdEventKind::Hidden:
    case AdEventKind::DisplayFailed:
        // A failed display ends the ad as a close does: whoever waits on it (the
        // loading screen's hand-off) must go on.
        if (event.kind == AdEventKind::DisplayFailed) Log().Error("App-open ad failed to display: {}", event.error);
        // The slot is freed before the waiting action runs; an ad requested from inside that
        // action would otherwise be turned away because m_showing is still set.
        EndFullScreen(AdFormat::AppOpen);
        Run(std::exchange(Static().actionAOAAds, nullptr));
        LoadAppOpenAd();
        break;
    default: break;
    }
}

void AdsManager::OnBannerEvent(const AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Loaded:
        bannerRetryAttempt = 0;
        // From here on ShowBanner shows this view directly instead of asking BannerAdsManager to
        // reload.
        isBannerLoaded = true;
        LogAdEvent("banner_ad", "banner_loaded");
        break;
    case AdEventKind::LoadFailed:
        ++bannerRetryAttempt;
        // A failed banner goes to BannerAdsManager and not through the backoff of RetryLater;
        // without that manager nothing is reloaded here.
        if (BannerAdsManager* banners = BannerAdsManager::instance()) banners->ReloadAdsView();
        LogAdEvent("banner_ad", "banner_load_fail", event.error);
        break;
    case AdEventKind::RevenuePaid: LogRevenue(event.info); break;
    default: break;
    }
}

void AdsManager::OnMrecEvent(const AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Loaded: mrecsRetryAttempt = 0; break;
    // A retry goes through CreateMrec, so the view is created again and not just reloaded; the
    // first one comes after 2 s.
    case AdEventKind::LoadFailed: RetryLater("CreateMrec", mrecsRetryAttempt, [this] { CreateMrec(); }); break;
    case AdEventKind::RevenuePaid: LogRevenue(event.info); break;
    default: break;
    }
}

// ---- Reports ---------------------------------------------------------------------------

void AdsManager::LogRevenue(const platform::AdInfo& info) {
    // An exception from the report is logged and stops here, so it does not break off the handling
    // of the ad event.
    try {
        std::vector<platform::AnalyticsParameter> parameters{{"ad_platform", BuiltInAdsSettings().mediationPlatform},
                                                             {"ad_source", info.networkName},
                                                             {"ad_unit_name", info.adUnitId},
                                                             {"ad_format", info.adFormat},
                                                             {"value", info.revenue},
                                                             {"currency", std::string("USD")}};
        platform::Analytics& analytics = platform::Analytics::Of(engine());
        // Both events carry the same parameters: the first call leaves the list intact for the
        // second, which may move it away.
        analytics.LogEvent("ad_impression", parameters);
        analytics.LogEvent("ad_impression_abi", std::move(parameters));
    } catch (const std::exception& error) {
        Log().Error("Revenue report failed: {}", error.what());
    }
}

void AdsManager::LogAdEvent(const std::string& eventName, const std::string& placement, const std::string& error) {
    // Without an analytics manager the event is dropped and the ad flow goes on unchanged.
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->LogAdsEvent(eventName, placement, error);
}

void AdsManager::HidePopupLoadInter() {
    // Looked up on each call and not kept, since the panel belongs to a scene while this manager
    // outlives scene changes.
    if (PopupLoadInter* popup = engine().FindObjectOfType<PopupLoadInter>()) popup->OnHide();
}

void AdsManager::ShowMessage(const std::string& msg) { engine().services().device->ShowToast(msg); }

bool AdsManager::CheckInternet() const { return engine().services().reachability->Status() != platform::NetworkReachability::NotReachable; }

}  // namespace brondel
