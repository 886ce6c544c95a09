#pragma once

#include <functional>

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
    // Told the choice when the button is selected; the wizard writes it into its letter.
    std::function<void(bool isNaughty)> onChosen;

    void OnSelect(bool isNaughty);
    void OnDeselect();
    void StopEffect();
};

}  // namespace brondel
