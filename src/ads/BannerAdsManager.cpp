/*
 * Alternates the collapsible banner with the mediation banner through two routines that hand over
 * to each other. ReloadAdsView starts ShowCollapsible, which ends in SetShowBannerCapping; that
 * starts Capping, which calls ReloadAdsView again. Network events feed the loop through
 * canShowCollap, which says whether the collapsible turn has an ad to show. Apart from the loop,
 * Update folds the banner when the screen's keepFolded condition begins to hold.
 */
#include "ads/BannerAdsManager.h"

#include <exception>

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/RemoteConfigControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

namespace brondel {

using platform::AdEventKind;
using platform::AdFormat;

namespace {
struct Slot {
    platform::Ref<BannerAdsManager> instance;
};

// A missing ads manager counts as no mediation banner, so the collapsible one is then left in
// place instead of being hidden for nothing.
bool MediationBannerLoaded() {
    AdsManager* ads = AdsManager::instance();
    return ads && ads->isBannerLoaded;
}
}  // namespace

BannerAdsManager* BannerAdsManager::instance() { return platform::Engine::Current()->State<Slot>().instance.Get(); }

void BannerAdsManager::Awake() {
    Slot& slot = engine().State<Slot>();
    // The duplicate leaves before it subscribes or loads, so a single instance answers the events
    // and owns the slot.
    if (slot.instance && slot.instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    slot.instance = SelfRef<BannerAdsManager>();
    engine().DontDestroyOnLoad(gameObject());
    platform::Ref<BannerAdsManager> self = SelfRef<BannerAdsManager>();
    m_subscription = platform::AdNetwork::Of(engine()).Subscribe([self](const platform::AdEvent& event) {
        if (self && event.format == AdFormat::CollapsibleBanner) self->OnAdEvent(event);
    });
    LoadBannerAds();
}

void BannerAdsManager::OnDestroy() {
    m_subscription.Cancel();
    Slot& slot = engine().State<Slot>();
    if (slot.instance.Get() == this) slot.instance.Reset();
}

void BannerAdsManager::Update() {
    const bool hold = MustStayFolded();
    // Only the change from free to held folds the banner, so the network gets one collapse call
    // per hold and not one per frame. An ad that loads during the hold is folded in OnAdEvent.
    if (hold && !m_holdingFolded) Fold();
    m_holdingFolded = hold;
}

void BannerAdsManager::Fold() {
    Log().Info("Collapsible banner folded: the screen's controls stay uncovered");
    platform::AdNetwork::Of(engine()).CollapseView(AdFormat::CollapsibleBanner);
}

void BannerAdsManager::ReloadAdsView() {
    // With banner type 1 the request is dropped here, which also ends a running loop when Capping
    // comes round to this call.
    if (BannerType() != 1) SetShowCollapViews();
}

void BannerAdsManager::SetShowCollapViews() {
    if (AdsManager* ads = AdsManager::instance()) ads->HideBanner();
    if (m_collapsibleRoutine) StopRoutine(m_collapsibleRoutine);
    // After a failed load canShowCollap is false and the time is 0: ShowCollapsible then shows
    // nothing and passes on to the mediation turn without the 6 s wait.
    m_collapsibleRoutine = StartRoutine(ShowCollapsible(canShowCollap ? kCollapsibleSeconds : 0.0));
}

platform::Routine BannerAdsManager::ShowCollapsible(double showingTime) {
    if (showingTime > 0 && canShowCollap) ShowBanner();
    co_await platform::WaitSeconds{showingTime};
    // With a mediation banner ready, the collapsible one is hidden and a new ad is requested for
    // its next turn. ReLoadBannerAds also shows the view again, and SetShowBannerCapping below
    // hides it with no wait in between. Without a mediation banner both steps are skipped and the
    // collapsible banner stays as it is.
    if (MediationBannerLoaded()) {
        HideBanner();
        ReLoadBannerAds();
    }
    // The next turn may restart this cycle; this routine is over and must not be stopped by it.
    m_collapsibleRoutine = {};
    SetShowBannerCapping();
}

void BannerAdsManager::SetShowBannerCapping() {
    if (MediationBannerLoaded()) HideBanner();
    // Without a mediation banner this turns straight back to the collapsible one.
    if (AdsManager* ads = AdsManager::instance()) ads->ShowBanner();
    if (m_cappingRoutine) StopRoutine(m_cappingRoutine);
    m_cappingRoutine = StartRoutine(Capping());
}

platform::Routine BannerAdsManager::Capping() {
    // The length is read anew at the start of each turn, so a changed setting applies from the
    // next turn on.
    co_await platform::WaitSeconds{static_cast<double>(CollapCappingSeconds())};
    if (AdsManager* ads = AdsManager::instance()) ads->HideBanner();
    // Cleared before the loop goes on, so that a SetShowBannerCapping reached from here finds no
    // handle and does not stop the routine that is still running.
    m_cappingRoutine = {};
    ReloadAdsView();
}

void BannerAdsManager::ShowBanner() {
    if (isBannerShowing) return;
    isBannerShowing = true;
    if (BannerType() != 1) platform::AdNetwork::Of(engine()).ShowView(AdFormat::CollapsibleBanner);
}

void BannerAdsManager::HideBanner() {
    if (!isBannerShowing) return;
    isBannerShowing = false;
    platform::AdNetwork::Of(engine()).HideView(AdFormat::CollapsibleBanner);
}

void BannerAdsManager::RequestInto(bool logLine) {
    platform::AdNetwork& network = platform::AdNetwork::Of(engine());
    if (BannerAdUnitId.empty()) BannerAdUnitId = BuiltInAdsSettings().collapsibleUnit;
    // A view made for another unit (the remote settings changed it) is made again.
    if (!m_viewExists || m_viewUnit != BannerAdUnitId) {
        network.DestroyView(AdFormat::CollapsibleBanner);
        // Raised only to get past the guard in HideBanner, which then sends HideView for the view
        // just made and leaves the flag false.
        isBannerShowing = true;
        network.CreateView(AdFormat::CollapsibleBanner, BannerAdUnitId, platform::AdViewPosition::BottomCenter);
        m_viewExists = true;
        // Remembering the unit lets later requests with the same id skip straight to LoadView and
        // keep the existing view.
        m_viewUnit = BannerAdUnitId;
        HideBanner();
    }
    if (logLine) Log().Info("Loading banner ad.");
    network.LoadView(AdFormat::CollapsibleBanner);
}

void BannerAdsManager::LoadBannerAds() { RequestInto(true); }

void BannerAdsManager::ReLoadBannerAds() {
    RequestInto(false);
    ShowBanner();
}

void BannerAdsManager::DestroyBanner() {
    platform::AdNetwork::Of(engine()).DestroyView(AdFormat::CollapsibleBanner);
    // m_viewUnit can keep its old value, since RequestInto tests this flag first and rebuilds the
    // view.
    m_viewExists = false;
    isBannerShowing = false;
}

void BannerAdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    // The delayed call holds a Ref and tests it, as the component may be destroyed before the
    // interval ends.
    platform::Ref<BannerAdsManager> self = SelfRef<BannerAdsManager>();
    engine().Tweens().DelayedCall(self, AdsIntervalSeconds(), [self] {
        if (self) self->doneAdsInterval = true;
    });
}

void BannerAdsManager::OnAdEvent(const platform::AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Loaded:
        canShowCollap = true;
        bannerRetryAttempt = 0;
        // A fresh ad opens large; during a call it goes straight to its strip.
        if (MustStayFolded()) Fold();
        break;
    case AdEventKind::LoadFailed:
        // No retry is scheduled here. In this class the next request comes from ShowCollapsible,
        // at the end of a turn in which the mediation banner is loaded.
        canShowCollap = false;
        Log().Error("================================Banner view failed to load an ad with error : {}", event.error);
        break;
    case AdEventKind::RevenuePaid:
        // A std::exception from the report is logged here, so it does not escape into the
        // network's event delivery. 1500000 micros are reported as 1.5.
        try {
            platform::Analytics::Of(engine()).LogEvent("ad_impression_abi",
                                                       {{"ad_platform", event.info.mediationAdapter},
                                                        {"ad_source", event.info.networkName},
                                                        {"ad_unit_name", BannerAdUnitId},
                                                        {"ad_format", std::string("BANNER")},
                                                        {"value", static_cast<double>(event.info.valueMicros) / 1000000.0},
                                                        {"currency", std::string("USD")}});
        } catch (const std::exception& error) {
            Log().Error("Banner revenue report failed: {}", error.what());
        }
        break;
    default: break;
    }
}

}  // namespace brondel
