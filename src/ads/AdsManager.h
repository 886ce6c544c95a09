#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/Capping.h"
#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"

namespace brondel {

using Action = std::function<void()>;

// The one place screens ask for ads. Every request takes the rest of the caller's work as
// a completion that runs exactly once: at once when no ad is shown, otherwise after it.
// It keeps every format loaded with retry back-off, paces interstitials by the grace
// period and the interval, shows an app-open ad when the user comes back, and reports ad
// events and revenue. Only one full-screen ad is up at a time: a request while one shows
// takes its no-ad branch.
class AdsManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.AdsManager")
public:
    // The members the app treats as static; they live with the engine.
    struct Statics {
        bool isStart = true;
        bool ConfigResumeApp = true;
        bool ResumeFromAds = false;
        Action actionRewarded;
        Action actionFullAds;
        Action actionAOAAds;
        std::string forceAdsPosition;
        std::string rewardAdsPosition;
        platform::Ref<AdsManager> instance;
    };
    static Statics& Static();
    static AdsManager* instance();

    void ShowAdUnit(Action actionDone, const std::string& position, Action hasAd, bool ignore_ads_interval);
    void ShowAdUnitSkipInterval(Action actionDone, Action hasAd);
    void ShowRewardVideo(Action actionDone, const std::string& position);
    void ShowAOAAdIfReady(Action action);
    void ShowBanner();
    void HideBanner();
    void ShowMRECsBottom();
    void ShowMRECCenter();
    void ShowMRECs();
    void HideMRECs();
    void SetDone();
    bool IsDone() const;
    void SetFirstUse();
    bool IsDoneFirstUse() const;
    void SetAdsInterval();
    bool CanShowInterAds() const { return doneAdsInterval; }
    void CheckResetAdsInterval();
    void LoadInterstitial();
    void TryInitAndRequestAd();
    void CheckBanner();
    void CheckMRECS();
    void ShowMessage(const std::string& msg);
    bool CheckInternet() const;

    bool doneAdsInterval = true;
    bool isBannerLoaded = false;
    bool isDebug = false;
    std::string BannerAdUnitId;
    std::string MrecAdUnitId;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    bool isAdsShowing = false;
    int interstitialRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    int mrecsRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int tracking_timeLoadAds = 0;
    Capping capping{0};

    // A full-screen ad that has not shown itself this long after it was asked for is
    // taken as failed to display, so its completion never waits for a network that
    // does not answer.
    static constexpr double kDisplayTimeoutSeconds = 5.0;
    // A full-screen ad of this format was asked to show and has not displayed yet.
    bool IsWaitingToDisplay(platform::AdFormat format) const { return m_showing == format && !m_displayed; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    platform::AdNetwork& Network();
    bool IsInterstitialReady();
    bool IsRewardedReady();
    bool IsAppOpenReady();
    void InitializeNetwork();
    void OnAdEvent(const platform::AdEvent& event);
    void OnInitialized();
    void OnInterstitialEvent(const platform::AdEvent& event);
    void OnRewardedEvent(const platform::AdEvent& event);
    void OnAppOpenEvent(const platform::AdEvent& event);
    void OnBannerEvent(const platform::AdEvent& event);
    void OnMrecEvent(const platform::AdEvent& event);
    void InterstitialDone(bool displayFailed);
    void LoadRewardedAd();
    void LoadAppOpenAd();
    void CreateBanner();
    void CreateMrec();
    void ShowFullScreen(platform::AdFormat format, const std::string& unitId, const std::string& placement);
    void EndFullScreen(platform::AdFormat format);
    void RetryLater(const char* key, int& attempt, std::function<void()> load);
    void StartIntervalTimer();
    void ShowMrec();
    void HidePopupLoadInter();
    void LogRevenue(const platform::AdInfo& info);
    // Ad events are reported only while an analytics facade exists.
    void LogAdEvent(const std::string& eventName, const std::string& placement, const std::string& error = {});

    platform::Subscription m_subscription;
    // The full-screen ad up now, and a number per show for its display watchdog.
    std::optional<platform::AdFormat> m_showing;
    bool m_displayed = false;
    uint64_t m_showSerial = 0;
};

}  // namespace brondel
