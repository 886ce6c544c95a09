#include "home/HomeUI.h"

#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "media/SoundManager.h"
#include "ui/HUD.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

namespace {

// An interstitial request whose completion the screen relies on running exactly once.
void RequestInterstitial(const std::string& placement, std::function<void()> done) {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowAdUnit(std::move(done), placement, nullptr, false);
    else if (done) done();
}

}  // namespace

void HomeUI::AddEvent() {
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    if (ButtonBase* button = btnMessage.Get())
        button->AddEvent(MakeAction([self] {
            if (self) self->OnMessage();
        }));
}

void HomeUI::OnMessage() {
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->LogModeEvent("chat");
    platform::Ref<HomeUI> self = SelfRef<HomeUI>();
    RequestInterstitial("btn_click", [self] {
        if (!self) return;
        if (AdsManager* ads = AdsManager::instance()) ads->SetDone();
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Click);
        self->OpenChatScene();
    });
}

void HomeUI::OpenChatScene() {
    RequestInterstitial("chat_santa", [] {
        if (HUD* hud = HUD::Instance()) hud->OpenChatSelectScene();
    });
}

}  // namespace brondel
