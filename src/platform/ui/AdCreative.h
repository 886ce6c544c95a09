#pragma once

#include "platform/core/Component.h"

namespace platform {

// Marks a picture that shows an ad's own creative (its icon, the network's choices mark):
// the advertiser's art, drawn as the network delivers it. Our layout places it but cannot
// recolour it, so checks of our own icons' colours leave it out.
class AdCreative : public Component {
    DECLARE_COMPONENT("UI.AdCreative")
};

}  // namespace platform
