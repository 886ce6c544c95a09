#pragma once

#include "ads/AdSlots.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brondel {

class UIBase;

// Places the ad slots a screen declared each time it opens: the bottom banner turns
// restart, and its native rows that had an ad show again. It watches the screen's fade
// instead of being called by it, so screens stay free of the ad managers.
class ScreenAds : public platform::Component {
    DECLARE_COMPONENT("Brondel.ScreenAds")
public:
    platform::Ref<UIBase> screen;
    AdSlots slots{.bottomBanner = true};

protected:
    void Update() override;

private:
    void Opened();
    bool m_shown = false;
};

}  // namespace brondel
