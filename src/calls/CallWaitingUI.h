#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace brondel {

// One look of the ringing screen. The ringing screen hands it the accept and decline
// actions and the caller's picture and name; only the skin of the chosen app is shown.
class CallWaitingUI : public platform::Component {
    DECLARE_COMPONENT("Brondel.CallWaitingUI")
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;

    virtual void Init(std::function<void()> accept, std::function<void()> cancel, const std::string& avatarImg,
                      const std::string& nametext);
    // At once, with no fade.
    void SetActive(bool isActive);
};

}  // namespace brondel
