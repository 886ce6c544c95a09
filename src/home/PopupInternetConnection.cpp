/*
 * Compares the engine's reachability status with isShow on every Update and calls OnShow or OnHide
 * when the two disagree, so the panel is switched on a change and not on each frame.
 */
#include "home/PopupInternetConnection.h"

#include "home/WifiSettings.h"
#include "platform/core/Engine.h"
#include "platform/net/Reachability.h"

namespace brondel {

void PopupInternetConnection::Awake() {
    platform::Ref<PopupInternetConnection> self = SelfRef<PopupInternetConnection>();
    if (btnOk)
        btnOk->AddListener(MakeAction([self] {
                               if (self) self->OnBtnOkClicked();
                           }),
                           true);
}

void PopupInternetConnection::Update() {
    const platform::Reachability* reachability = engine().services().reachability;
    // A missing reachability service counts as reachable, so Update does not raise the panel where
    // the connection cannot be checked.
    const bool reachable = !reachability || reachability->Status() != platform::NetworkReachability::NotReachable;
    if (isShow && reachable) OnHide();
    else if (!isShow && !reachable) OnShow();
}

void PopupInternetConnection::OnShow() {
    if (isShow) return;
    isShow = true;
    if (panel) panel->SetActive(true);
}

void PopupInternetConnection::OnHide() {
    if (!isShow) return;
    isShow = false;
    if (panel) panel->SetActive(false);
}

void PopupInternetConnection::OnBtnOkClicked() { OpenWifiSettings(engine()); }

}  // namespace brondel
