/*
 * Shows or hides the offline panel by working out each frame whether it is wanted and comparing
 * that with isShow, so the panel is touched only when the answer changes.
 */
#include "home/PopupInternetConnection.h"

#include "home/WifiSettings.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceBridge.h"
#include "platform/net/Reachability.h"

namespace brondel {

void PopupInternetConnection::Awake() {
    platform::Ref<PopupInternetConnection> self = SelfRef<PopupInternetConnection>();
    if (btnOk)
        btnOk->SetAction([self] {
            if (self) self->OnBtnOkClicked();
        });
}

void PopupInternetConnection::Update() {
    const platform::Reachability* reachability = engine().services().reachability;
    // A missing service counts as reachable, which keeps the panel hidden.
    const bool reachable = !reachability || reachability->Status() != platform::NetworkReachability::NotReachable;
    // A notification banner of the system lies where the strip does; the strip steps aside
    // while it shows and comes back after.
    const platform::DeviceBridge* device = engine().services().device;
    const bool systemBanner = device && device->notificationBannerVisible();
    // Offline with a system banner up gives false and hides the panel; once the banner goes, the
    // next update gives true and shows it again.
    const bool wanted = !reachable && !systemBanner;
    if (isShow && !wanted) OnHide();
    else if (!isShow && wanted) OnShow();
}

void PopupInternetConnection::OnShow() {
    if (isShow) return;
    // Set even without a panel, so Update does not call again every frame.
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
