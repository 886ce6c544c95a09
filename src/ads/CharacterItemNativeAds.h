#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Text;
class GameObject;
}  // namespace platform

namespace brondel {

// A native ad drawn as a row of a list: the ad's icon, its ad-choices mark, headline,
// advertiser and button label. It waits behind its loading placeholder until a loader
// fills it, and shows again whenever its screen reopens once it has an ad.
class CharacterItemNativeAds : public platform::Component {
    DECLARE_COMPONENT("Brondel.CharacterItemNativeAds")
public:
    platform::Ref<platform::Image> bigIcon;
    platform::Ref<platform::Image> smallIconChoice;
    platform::Ref<platform::Text> headline;
    platform::Ref<platform::Text> advertiser;
    platform::Ref<platform::Text> cta;
    bool isShowing = false;
    platform::Ref<platform::GameObject> load;
    bool hasAd = false;
    // The objects the network counts impressions and clicks on, once filled, and the
    // network's number of the ad they show.
    bool registered = false;
    uint64_t nativeRequest = 0;

    void SetActive(bool isActive);
    // A press on the filled row goes to the network as a click on its ad.
    void OnClick();
    void CheckActive();
    // Whether the row still waits for an ad.
    bool WaitsForAd() const;
};

// A native slot of the alphabet level list; hidden when built and shown again only once
// it had an ad.
class LevelNativeAds : public platform::Component {
    DECLARE_COMPONENT("Brondel.LevelNativeAds")
public:
    platform::Ref<platform::Image> bigIcon;
    platform::Ref<platform::Image> smallIconChoice;
    platform::Ref<platform::Text> headline;
    platform::Ref<platform::Text> advertiser;
    platform::Ref<platform::Text> cta;
    bool hasAD = false;

    void SetActive(bool isActive);
    void CheckActive();
};

}  // namespace brondel
