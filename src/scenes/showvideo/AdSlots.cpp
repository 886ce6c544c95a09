#include "ads/BannerAdsManager.h"
#include "ads/NativeAdsAdLoader.h"
#include "ads/RemoteConfigControl.h"
#include "ads/ScreenAds.h"
#include "calls/CallUI.h"
#include "calls/ScreenCallingUI.h"
#include "chat/OtherCharacterUI.h"
#include "chat/ScreenSelectChat.h"
#include "games/guess/GuessScreen.h"
#include "home/HomeUI.h"
#include "home/PopUpLanguage.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

namespace {

// The screen's ad slot; a screen with native rows also gets the loader that fills them.
void Watch(platform::GameObject& hud, UIBase* screen, bool bottomBanner, bool nativeRows = false) {
    if (!screen) return;
    platform::GameObject& slot = build::Node(hud, (screen->gameObject().name() + "Ads").c_str(), {0, 0}, {0, 0});
    auto& ads = slot.AddComponent<ScreenAds>();
    ads.screen = screen->SelfRef<UIBase>();
    ads.bottomBanner = bottomBanner;
    if (nativeRows) slot.AddComponent<NativeAdsAdLoader>().screenCallList = screen->SelfRef<UIBase>();
}

// Shown at all: opening fades a screen in, so a call counts from its first frame on screen.
bool OnScreen(const platform::Ref<UIBase>& screen) {
    const UIBase* live = screen.Get();
    return live && live->gameObject().activeInHierarchy() && live->Group && live->Group->alpha > 0.0f;
}

std::string NativeUnit(std::string RemoteConfigControl::*field) {
    const RemoteConfigControl* remote = RemoteConfigControl::instance();
    return remote ? remote->*field : std::string();
}

}  // namespace

void BuildAdSlots(platform::GameObject& hud, HUD& hub) {
    // The screens that carry the bottom banner.
    Watch(hud, hub.Home.Get(), true);
    Watch(hud, hub.OtherCharacter.Get(), true, true);
    Watch(hud, hub.ChatSelect.Get(), true, true);
    Watch(hud, hub.Call.Get(), true);
    Watch(hud, hub.ScreenCalling.Get(), true);
    Watch(hud, hub.guessScreen.Get(), true);
    Watch(hud, hub.popUpLanguage.Get(), false, true);
    // The opened collapsible banner would cover Decline and Accept, and the in-call bar.
    if (BannerAdsManager* banners = BannerAdsManager::instance()) {
        platform::Ref<UIBase> ringing = hub.Call ? hub.Call->SelfRef<UIBase>() : platform::Ref<UIBase>{};
        platform::Ref<UIBase> inCall = hub.ScreenCalling ? hub.ScreenCalling->SelfRef<UIBase>() : platform::Ref<UIBase>{};
        banners->keepFolded = [ringing, inCall] { return OnScreen(ringing) || OnScreen(inCall); };
    }
    // Their native units, from the remote settings in force when the scene is built.
    if (hub.Home) hub.Home->nativeKey = NativeUnit(&RemoteConfigControl::native_home);
    if (hub.popUpLanguage) hub.popUpLanguage->nativeKey = NativeUnit(&RemoteConfigControl::native_home);
    if (hub.OtherCharacter) hub.OtherCharacter->nativeKey = NativeUnit(&RemoteConfigControl::native_call);
    if (hub.ChatSelect) hub.ChatSelect->nativeKey = NativeUnit(&RemoteConfigControl::native_chat);
}

}  // namespace brondel::showvideo
