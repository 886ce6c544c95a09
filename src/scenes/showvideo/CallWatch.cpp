/*
 * Gives the hub, and its random caller if it has one, a shared test of whether home or the
 * character list is what the user really sees. Nothing is watched or cached: the test reads the
 * live state of the hub, both layers and the ads manager when it is called, and a single obstacle
 * makes it false.
 */
#include "scenes/showvideo/CallWatch.h"

#include "ads/AdsManager.h"
#include "chat/OtherCharacterUI.h"
#include "home/HomeUI.h"
#include "home/RateUs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "schedule/RandomCall.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

namespace {

bool Showing(const platform::CanvasGroup* group) { return group && group->gameObject().activeInHierarchy() && group->alpha > 0.0f; }

// Any screen of the popup layer that is open, even fading in or out.
bool PopupOpen(const platform::GameObject& layer) {
    for (const auto& child : layer.children())
        if (const auto* screen = child->GetComponent<UIBase>(); screen && Showing(screen->Group.Get())) return true;
    return false;
}

}  // namespace

void WatchIdleCaller(HUD& hub, platform::GameObject& hudObject, platform::GameObject& popupLayer) {
    platform::Ref<HUD> self = hub.SelfRef<HUD>();
    platform::Ref<platform::GameObject> hudLayer = hudObject.SelfRef();
    platform::Ref<platform::GameObject> popups = popupLayer.SelfRef();
    // The test is stored and may outlive what it looks at, so it captures refs instead of the
    // references passed in and answers false once one is empty.
    hub.homeOrListInSight = [self, hudLayer, popups] {
        const HUD* hub = self.Get();
        if (!hub || !hudLayer || !popups) return false;
        const UIBase* now = hub->current.Get();
        const bool homeOrList = now && ((hub->Home && now == static_cast<const UIBase*>(hub->Home.Get())) ||
                                        (hub->OtherCharacter && now == static_cast<const UIBase*>(hub->OtherCharacter.Get())));
        if (!homeOrList) return false;
        // The mode tabs show a page of their own by fading the hub's whole layer out.
        const auto* layer = hudLayer->GetComponent<platform::CanvasGroup>();
        // A layer without a CanvasGroup counts as fully shown; with one, an alpha of 0.99 already
        // fails.
        if (layer && layer->alpha < 1.0f) return false;
        if (PopupOpen(*popups)) return false;
        if (hub->Rate && hub->Rate->gameObject().activeInHierarchy()) return false;
        const AdsManager* ads = AdsManager::instance();
        return !(ads && ads->IsFullScreenAdUp());
    };
    if (RandomCall* caller = hub.randomCall.Get()) caller->inSight = hub.homeOrListInSight;
}

}  // namespace brondel::showvideo
