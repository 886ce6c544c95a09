#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"

namespace brondel {

// A plainer keeper of the second network's collapsible banner: it makes its view at the
// bottom, loads into it and, unlike BannerAdsManager, retries a failed load by itself
// after 2, 4, 8 ... 64 s. It takes no turns with the mediation banner, and no screen asks
// it to show, so its banner stays hidden unless a caller shows it.
class AltBannerAdsManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.AltBannerAdsManager")
public:
    static AltBannerAdsManager* instance();

    bool doneAdsInterval = true;
    std::string BannerAdUnitId;
    bool isBannerShowing = false;
    int bannerRetryAttempt = 0;

    void ShowBanner();
    void HideBanner();
    void LoadBannerAds();
    void DestroyBanner();
    void SetAdsInterval();
    bool HasView() const { return m_viewExists; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAdEvent(const platform::AdEvent& event);

    platform::Subscription m_subscription;
    bool m_viewExists = false;
};

}  // namespace brondel
