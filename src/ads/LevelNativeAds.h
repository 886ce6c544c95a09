#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace brondel {

// A native-ad slot in a list. It stays hidden until an ad has been put in it; once it has
// had one, CheckActive shows it again whenever its list shows.
class LevelNativeAds : public platform::Component {
    DECLARE_COMPONENT("Brondel.LevelNativeAds")
public:
    bool hasAd = false;

    void SetActive(bool active) { gameObject().SetActive(active); }
    void CheckActive() {
        if (hasAd) SetActive(true);
    }
};

}  // namespace brondel
