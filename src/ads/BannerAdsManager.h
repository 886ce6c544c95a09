#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/services/AdNetwork.h"

namespace brondel {

// The collapsible banner of the second network and its turns with the mediation banner
// at the bottom of the screen: once a screen asks (ReloadAdsView), the collapsible banner
// shows for 6 s, then the mediation banner for `collap_capping` seconds, and so on for the
// life of the app; each ask restarts from the collapsible turn.
class BannerAdsManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.BannerAdsManager")
public:
    static constexpr double kCollapsibleSeconds = 6.0;

    static BannerAdsManager* instance();

    bool doneAdsInterval = true;
    std::string BannerAdUnitId;
    bool isBannerShowing = false;
    bool isDebug = false;
    int bannerRetryAttempt = 0;
    bool canShowCollap = false;
    // True while the screen up has controls the opened banner must not cover (a ringing or
    // running call): the banner is then folded into its strip, also when it loads again.
    // Set by the scene that has such screens; unset, the banner opens as it loads.
    std::function<bool()> keepFolded;

    void ReloadAdsView();
    void SetShowCollapViews();
    void SetShowBannerCapping();
    void ShowBanner();
    void HideBanner();
    void LoadBannerAds();
    void ReLoadBannerAds();
    void DestroyBanner();
    void SetAdsInterval();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    platform::Routine ShowCollapsible(double showingTime);
    platform::Routine Capping();
    void RequestInto(bool logLine);
    void OnAdEvent(const platform::AdEvent& event);
    bool MustStayFolded() const { return keepFolded && keepFolded(); }
    void Fold();

    platform::Subscription m_subscription;
    bool m_viewExists = false;
    std::string m_viewUnit;
    platform::RoutineHandle m_collapsibleRoutine;
    platform::RoutineHandle m_cappingRoutine;
    bool m_holdingFolded = false;
};

}  // namespace brondel
