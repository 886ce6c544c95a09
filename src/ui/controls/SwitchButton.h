#pragma once

#include <functional>

#include "games/letter/CustomInformation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"

namespace brondel {

// The nice and naughty choice of the letter wizard: the chosen one lights up with a burst
// and its sound, the other greys out.
class SwitchButton : public platform::Component {
    DECLARE_COMPONENT("Brondel.SwitchButton")
public:
    static constexpr float kLightUpSeconds = 0.1f;

    platform::Ref<platform::Image> imgButton;
    platform::Ref<platform::Image> imgIcon;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::ParticleSystem> clickFx;
    // The letter being written; the wizard tells the button where it is.
    std::function<CustomInformation*()> letterInfo;

    void OnSelect(bool isNaughty);
    void OnDeselect();
    void StopEffect();
};

}  // namespace brondel
