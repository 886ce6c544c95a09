#include "ads/ScreenAds.h"

#include "ads/BannerAdsManager.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIBase.h"

namespace brondel {

void ScreenAds::Update() {
    UIBase* owner = screen.Get();
    const platform::CanvasGroup* group = owner ? owner->Group.Get() : nullptr;
    // A screen opens when its fade in starts: the first frame it is no longer fully hidden.
    const bool shown = group && group->alpha > 0.0f;
    if (shown && !m_shown) Opened();
    m_shown = shown;
}

void ScreenAds::Opened() {
    if (slots.bottomBanner)
        if (BannerAdsManager* banners = BannerAdsManager::instance()) banners->ReloadAdsView();
    AdSlots::Reopened(*screen);
}

}  // namespace brondel
