#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brondel {

// One voice look of the in-call screen: the caller's name, and for a voice call (or while
// the camera is off) the caller's large picture laid over the clip.
class UIVoiceCall : public platform::Component {
    DECLARE_COMPONENT("Brondel.UIVoiceCall")
public:
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Image> avatarImg;
    platform::Ref<platform::GameObject> backgroundImg;
    platform::Ref<platform::RectTransform> timeAnchor;
    platform::Ref<platform::RectTransform> webCamAnchor;
    bool hideTimer = false;

    void TurnOnCamera(bool isOn);
    void Init(const std::string& name, const std::string& avatar);
};

}  // namespace brondel
