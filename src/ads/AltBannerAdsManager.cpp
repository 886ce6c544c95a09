/*
 * Keeps one collapsible-banner view alive on the ad network and lets the network's events drive
 * it. Awake claims the engine-wide slot, subscribes and sends the first request; a failed load
 * schedules the next one, and a paid impression goes on to analytics. m_viewExists decides whether
 * a load must first build the view, while isBannerShowing keeps repeated show or hide calls from
 * reaching the network.
 */
#include "ads/AltBannerAdsManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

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
    platform::Ref<AltBannerAdsManager> instance;
};
}  // namespace

AltBannerAdsManager* AltBannerAdsManager::instance() { return platform::Engine::Current()->State<Slot>().instance.Get(); }

void AltBannerAdsManager::Awake() {
    Slot& slot = engine().State<Slot>();
    // A second instance destroys its object and returns before subscribing, so the first keeps the
    // slot. OnDestroy compares the slot with itself for the same reason: a dying duplicate must
    // not clear the survivor's entry.
    if (slot.instance && slot.instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    slot.instance = SelfRef<AltBannerAdsManager>();
    engine().DontDestroyOnLoad(gameObject());
    platform::Ref<AltBannerAdsManager> self = SelfRef<AltBannerAdsManager>();
    // The handler holds a Ref and tests it on each event, because an event may come after the
    // component is gone.
    m_subscription = platform::AdNetwork::Of(engine()).Subscribe([self](const platform::AdEvent& event) {
        if (self && event.format == AdFormat::CollapsibleBanner) self->OnAdEvent(event);
    });
    Log().Error("AltBannerAdsManager: the second ad network is initialised");
    LoadBannerAds();
}

void AltBannerAdsManager::OnDestroy() {
    m_subscription.Cancel();
    Slot& slot = engine().State<Slot>();
    if (slot.instance.Get() == this) slot.instance.Reset();
}

void AltBannerAdsManager::LoadBannerAds() {
    platform::AdNetwork& network = platform::AdNetwork::Of(engine());
    if (!m_viewExists) {
        if (BannerAdUnitId.empty()) BannerAdUnitId = BuiltInAdsSettings().collapsibleUnit;
        network.DestroyView(AdFormat::CollapsibleBanner);
        // HideBanner returns at once when the flag is false, so it is raised first; otherwise the
        // new view would never be sent its HideView.
        isBannerShowing = true;
        network.CreateView(AdFormat::CollapsibleBanner, BannerAdUnitId, platform::AdViewPosition::BottomCenter);
        m_viewExists = true;
        HideBanner();
    }
    Log().Info("Loading banner ad.");
    network.LoadView(AdFormat::CollapsibleBanner);
}

void AltBannerAdsManager::ShowBanner() {
    if (isBannerShowing) return;
    isBannerShowing = true;
    if (BannerType() != 1) platform::AdNetwork::Of(engine()).ShowView(AdFormat::CollapsibleBanner);
}

void AltBannerAdsManager::HideBanner() {
    if (!isBannerShowing) return;
    isBannerShowing = false;
    platform::AdNetwork::Of(engine()).HideView(AdFormat::CollapsibleBanner);
}

void AltBannerAdsManager::DestroyBanner() {
    Log().Info("Destroying banner ad.");
    platform::AdNetwork::Of(engine()).DestroyView(AdFormat::CollapsibleBanner);
    // Clearing this makes the next LoadBannerAds build a new view instead of loading into the
    // destroyed one.
    m_viewExists = false;
    isBannerShowing = false;
}

void AltBannerAdsManager::SetAdsInterval() {
    doneAdsInterval = false;
    platform::Ref<AltBannerAdsManager> self = SelfRef<AltBannerAdsManager>();
    engine().Tweens().DelayedCall(self, AdsIntervalSeconds(), [self] {
        if (self) self->doneAdsInterval = true;
    });
}

void AltBannerAdsManager::OnAdEvent(const platform::AdEvent& event) {
    switch (event.kind) {
    case AdEventKind::Loaded: bannerRetryAttempt = 0; break;
    case AdEventKind::LoadFailed: {
        Log().Error("================================Banner view failed to load an ad with error : {}", event.error);
        ++bannerRetryAttempt;
        // The counter is raised before this line, so the first failure waits 2^1 = 2 s and the
        // third 8 s. From the sixth on, min holds the exponent at 6, which gives 64 s, until a
        // load resets the counter.
        const double delay = std::pow(2.0, std::min(6, bannerRetryAttempt));
        Invoke(
            "LoadBannerAds", [this] { LoadBannerAds(); }, delay);
        break;
    }
    case AdEventKind::RevenuePaid:
        try {
            // The value arrives in millionths: 2500 micros are reported as 0.0025.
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
