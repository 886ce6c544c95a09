/*
 * Shows the offline screen over the current one, sends its OK button to the Wi-Fi settings and
 * polls the network so it can leave by itself. The close button, the back key and Update all leave
 * through Close, which also gives the navigator its earlier screen back and asks for the ads
 * again. isShow, set by Open and cleared by Close, keeps Update idle while the screen is away.
 */
#include "home/NoInternetUI.h"

#include "ads/AdSlots.h"
#include "home/WifiSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "ui/Navigator.h"

namespace brondel {

void NoInternetUI::AddEvent() {
    platform::Ref<NoInternetUI> self = SelfRef<NoInternetUI>();
    if (btnOK)
        btnOK->SetAction([self] {
            if (self) self->OnOkHandle();
        });
    if (btnClose)
        btnClose->SetAction([self] {
            // A second tap during the closing animation is ignored, or the ads would be asked for
            // twice.
            if (self && self->isShow) self->Close();
        });
}

void NoInternetUI::Open() {
    platform::CanvasGroup* group = Group.Get();
    if (!group) {
        Log().Error("Screen {} has no canvas group and cannot open", gameObject().name());
        return;
    }
    // Not the base fade-in: that would close the screen under it, and closing this one
    // would then leave nothing on screen.
    gameObject().SetAsLastSibling();
    engine().Tweens().Kill(group->Id());
    group->interactable = true;
    group->blocksRaycasts = true;
    platform::FadeTo(engine().Tweens(), *group, 1.0f, activeTime);
    if (platform::RectTransform* frame = mainFrame.Get()) {
        // Close may have left a shrink to 0 running on the frame; it would work against the growth
        // started next.
        engine().Tweens().Kill(frame->Id());
        platform::ScaleTo(engine().Tweens(), *frame, 1.0f, activeTime);
    }
    isShow = true;
}

void NoInternetUI::Close() {
    UIBase::Close();
    if (platform::RectTransform* frame = mainFrame.Get()) {
        engine().Tweens().Kill(frame->Id());
        platform::ScaleTo(engine().Tweens(), *frame, 0.0f, activeTime);
    }
    isShow = false;
    Navigator& navigator = Navigator::Of(engine());
    // If another screen has become current meanwhile, it keeps its place.
    if (navigator.CurrentScreen() == this) navigator.SetCurrent(returnTo);
    returnTo.Reset();
    Log().Info("Offline screen closed; the ads are asked for again");
    if (!AdGate::RequestAgain()) Log().Warning("No ads manager to ask for ads again");
}

void NoInternetUI::Update() {
    if (!isShow) return;
    const platform::Reachability* reachability = engine().services().reachability;
    // A missing reachability service counts as connected, so the screen closes on its next update.
    if (!reachability || reachability->Status() != platform::NetworkReachability::NotReachable) Close();
}

void NoInternetUI::OnOkHandle() { OpenWifiSettings(engine()); }

}  // namespace brondel
