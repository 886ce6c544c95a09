#include "ads/ScreenAds.h"

#include "ads/BannerAdsManager.h"
#include "ads/CharacterItemNativeAds.h"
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
    if (bottomBanner)
        if (BannerAdsManager* banners = BannerAdsManager::instance()) banners->ReloadAdsView();
    for (const auto& row : screen->nativeList)
        if (CharacterItemNativeAds* ad = row.Get()) ad->CheckActive();
}

}  // namespace brondel
