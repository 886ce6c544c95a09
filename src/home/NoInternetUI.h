#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The offline screen the hub opens when a button that needs the network is pressed
// without one. Once open it closes by itself when a connection returns and then asks the
// ads to initialise and load again. It fades and scales in over the screen the user was
// on, which stays as it was underneath.
class NoInternetUI : public UIBase {
    DECLARE_COMPONENT("Brondel.NoInternetUI")
public:
    platform::Ref<platform::RectTransform> mainFrame;
    platform::Ref<ButtonBase> btnOK;
    // Leaves the screen while still offline; the strip at the top keeps saying so.
    platform::Ref<ButtonBase> btnClose;
    bool isShow = false;
    // The hub's current screen before this one took the back key; it gets it back on close.
    platform::Ref<UIBase> returnTo;

    void AddEvent() override;
    void Open() override;
    void Close() override;
    // The back key closes it, without an interstitial.
    void PhysicalBack() override { Close(); }
    void OnOkHandle();

protected:
    void Update() override;
};

}  // namespace brondel
