/*
 * Switches native-ad rows on and off while remembering whether they have had an ad, so that
 * CheckActive can bring a filled row back when its list reopens.
 */
#include "ads/CharacterItemNativeAds.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"

namespace brondel {

// Hiding leaves hasAd set, which is what lets CheckActive show the row again.
void CharacterItemNativeAds::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    isShowing = isActive;
    if (!isActive) return;
    hasAd = true;
    if (platform::GameObject* placeholder = load.Get()) placeholder->SetActive(false);
}

void CharacterItemNativeAds::CheckActive() {
    if (!hasAd) return;
    gameObject().SetActive(true);
    isShowing = true;
    if (platform::GameObject* placeholder = load.Get()) placeholder->SetActive(false);
}

void CharacterItemNativeAds::OnClick() {
    if (registered) platform::AdNetwork::Of(engine()).ClickNative(nativeRequest);
}

// A row without a placeholder counts as not waiting, so NativeAdsAdLoader passes over it.
bool CharacterItemNativeAds::WaitsForAd() const {
    const platform::GameObject* placeholder = load.Get();
    return placeholder && placeholder->activeSelf();
}

void LevelNativeAds::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    if (isActive) hasAD = true;
}

void LevelNativeAds::CheckActive() {
    if (hasAD) gameObject().SetActive(true);
}

}  // namespace brondel
