#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace brondel {

using Action = std::function<void()>;

// The one place screens ask for ads. Every request takes the rest of the caller's work as
// a completion that runs exactly once: at once when no ad is shown, otherwise after it.
// No ad service is attached yet, so every request takes its no-ad branch.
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

    void ShowAdUnit(Action actionDone, const std::string& position, const Action& hasAd, bool ignore_ads_interval);
    void ShowAdUnitSkipInterval(Action actionDone, const Action& hasAd);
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
    // 0 banners only, 1 MRECs only, other values both; remote settings replace it.
    int bannerType = 2;
    // Seconds of real time the interstitial gate stays closed; remote settings replace it.
    int adsIntervalSeconds = 20;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsInterstitialReady() const { return false; }
    bool IsRewardedReady() const { return false; }
    bool IsAppOpenReady() const { return false; }
    void StartIntervalTimer();
    void ShowMrec();
    // Ad events are reported only while an analytics facade exists.
    void LogAdEvent(const std::string& eventName, const std::string& placement, const std::string& error = {});
};

}  // namespace brondel
