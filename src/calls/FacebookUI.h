/*
 * Declares a ringing look that overrides the empty base Init, so the accept and decline actions
 * and the caller's details reach this class. It inherits the canvas group and SetActive, so
 * showing and hiding work as in the base.
 */
#pragma once

#include "calls/CallWaitingUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The ringing look with round accept and decline buttons.
class FacebookUI : public CallWaitingUI {
    DECLARE_COMPONENT("Brondel.FacebookUI")
public:
    platform::Ref<ButtonBase> btnAccept;
    platform::Ref<ButtonBase> btnCancel;
    platform::Ref<platform::Image> Avatar;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::GameObject> videoCallImg;
    platform::Ref<platform::GameObject> voiceCallImg;
    bool firstSetup = false;

    void Init(std::function<void()> accept, std::function<void()> cancel, const std::string& avatarImg,
              const std::string& nametext) override;
};

}  // namespace brondel
