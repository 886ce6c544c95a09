#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// Watches the network every frame: its panel shows within a frame of the connection
// going, and hides within a frame of it coming back; while the system shows a notification
// banner over the top of the screen, the panel steps aside for it. Its button opens the
// Wi-Fi settings and leaves the panel as it is.
class PopupInternetConnection : public platform::Component {
    DECLARE_COMPONENT("Brondel.PopupInternetConnection")
public:
    platform::Ref<platform::GameObject> panel;
    platform::Ref<ButtonBase> btnOk;
    bool isShow = false;

    void OnShow();
    void OnHide();
    void OnBtnOkClicked();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace brondel
