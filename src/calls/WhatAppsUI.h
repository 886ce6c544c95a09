#pragma once

#include "calls/CallWaitingUI.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The ringing look answered by sliding the phone icon upwards. The slide starts on the
// icon and is measured from where the finger went down, so a tap never answers; an upward
// slide of at least kAnswerSlide answers when the finger lifts; the icon follows the
// finger at most 150 up.
class WhatAppsUI : public CallWaitingUI {
    DECLARE_COMPONENT("Brondel.WhatAppsUI")
public:
    static constexpr float kSlideRange = 150.0f;
    static constexpr float kAnswerSlide = 24.0f;

    platform::Ref<platform::GameObject> AvatarNull;
    platform::Ref<ButtonBase> btnDeline;
    platform::Ref<platform::GameObject> btnAccept;  // carries the event trigger
    platform::Ref<platform::Text> name;
    platform::Ref<platform::Image> avatarCharacter;
    bool firstSetup = false;
    platform::Ref<platform::GameObject> vector;
    platform::Ref<platform::GameObject> voiceImg;
    platform::Ref<platform::GameObject> videoImg;
    platform::Ref<platform::RectTransform> Icon;
    float initY = 0;
    bool checkCAll = false;
    std::function<void()> actionAccept;
    platform::Vector2 pos;
    // Where the finger went down, in the accept control's space.
    platform::Vector2 touchStart;
    platform::Ref<platform::GameObject> background;

    void Init(std::function<void()> accept, std::function<void()> cancel, const std::string& avatarImg,
              const std::string& nametext) override;

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceIcon(float y);
};

}  // namespace brondel
