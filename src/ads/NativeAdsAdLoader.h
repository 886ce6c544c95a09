#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdNetwork.h"

namespace brondel {

class UIBase;

// Fills the native-ad rows a screen declared (AdSlots::DeclareNativeRow) one after
// another: one request at a time, each loaded ad poured into the next row still behind its
// placeholder once the screen is fully shown, the next request 0.1 s later, until no row
// is left; failed loads retry after 2, 4 then 8 s.
class NativeAdsAdLoader : public platform::Component {
    DECLARE_COMPONENT("Brondel.NativeAdsAdLoader")
public:
    static constexpr double kNextRequestSeconds = 0.1;

    platform::Ref<UIBase> screenCallList;
    std::optional<platform::NativeAdContent> adNative;
    bool nativeLoaded = false;
    // The unit it loads from, set by whoever attaches it (empty: the network's failure
    // drives the retries).
    std::string idNative;
    float temp = 1;
    float timeOffset = 0;
    bool isOpenNativeAds = false;

    void RequestAd();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAdEvent(const platform::AdEvent& event);
    void Place();

    platform::Subscription m_subscription;
    uint64_t m_request = 0;
    uint64_t m_loadedRequest = 0;
};

// An empty marker component of the alphabet scenes; it loads nothing.
class NativeAdsAdLoaderSaber : public platform::Component {
    DECLARE_COMPONENT("Brondel.NativeAdsAdLoaderSaber")
};

}  // namespace brondel
