#pragma once

#include "calls/CallWaitingUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/Text.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The ringing look with the caller's picture filling the screen.
class TelegramUI : public CallWaitingUI {
    DECLARE_COMPONENT("Brondel.TelegramUI")
public:
    platform::Ref<platform::RatioFitter> aspectRatioFitter;  // laid out by the scene, not driven
    platform::Ref<ButtonBase> btnDeline;
    platform::Ref<ButtonBase> btnAccept;
    platform::Ref<platform::Text> name;
    platform::Ref<platform::Image> avatarCharacter;
    bool firstSetup = false;
    platform::Ref<platform::GameObject> videoCall;
    platform::Ref<platform::GameObject> voiceCall;

    void Init(std::function<void()> accept, std::function<void()> cancel, const std::string& avatarImg,
              const std::string& nametext) override;
};

}  // namespace brondel
