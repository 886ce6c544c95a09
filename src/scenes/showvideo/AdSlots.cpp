#include <algorithm>
#include <string>
#include <vector>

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

// The native unit a screen's rows load from: the remote settings in force when the scene
// is built.
std::string UnitOf(NativeUnit unit) {
    const RemoteConfigControl* remote = RemoteConfigControl::instance();
    if (!remote) return {};
    switch (unit) {
    case NativeUnit::Home: return remote->native_home;
    case NativeUnit::Call: return remote->native_call;
    case NativeUnit::Chat: return remote->native_chat;
    case NativeUnit::None: break;
    }
    return {};
}

// Shown at all: opening fades a screen in, so a call counts from its first frame on screen.
bool OnScreen(const platform::Ref<UIBase>& screen) {
    const UIBase* live = screen.Get();
    return live && live->gameObject().activeInHierarchy() && live->Group && live->Group->alpha > 0.0f;
}

// Places the slots `screen` declared: what it asks for on opening, a loader for its native
// rows, and whether it holds the collapsible banner folded.
void Place(platform::GameObject& hud, UIBase* screen, const AdSlots& slots, std::vector<platform::Ref<UIBase>>& folding) {
    if (!screen) return;
    if (slots.bannerFolded) folding.push_back(screen->SelfRef<UIBase>());
    platform::GameObject& slot = build::Node(hud, (screen->gameObject().name() + "Ads").c_str(), {0, 0}, {0, 0});
    auto& ads = slot.AddComponent<ScreenAds>();
    ads.screen = screen->SelfRef<UIBase>();
    ads.slots = slots;
    if (slots.nativeRows == NativeUnit::None) return;
    auto& loader = slot.AddComponent<NativeAdsAdLoader>();
    loader.screenCallList = screen->SelfRef<UIBase>();
    loader.idNative = UnitOf(slots.nativeRows);
}

}  // namespace

void BuildAdSlots(platform::GameObject& hud, HUD& hub) {
    std::vector<platform::Ref<UIBase>> folding;
    Place(hud, hub.Home.Get(), HomeUI::kAdSlots, folding);
    Place(hud, hub.OtherCharacter.Get(), OtherCharacterUI::kAdSlots, folding);
    Place(hud, hub.ChatSelect.Get(), ScreenSelectChat::kAdSlots, folding);
    Place(hud, hub.Call.Get(), CallUI::kAdSlots, folding);
    Place(hud, hub.ScreenCalling.Get(), ScreenCallingUI::kAdSlots, folding);
    Place(hud, hub.guessScreen.Get(), GuessScreen::kAdSlots, folding);
    Place(hud, hub.popUpLanguage.Get(), PopUpLanguage::kAdSlots, folding);
    if (BannerAdsManager* banners = BannerAdsManager::instance())
        banners->keepFolded = [folding] { return std::ranges::any_of(folding, OnScreen); };
}

}  // namespace brondel::showvideo
