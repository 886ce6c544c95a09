#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

namespace brondel {

// The player's control panel: it shows on request and hides itself a little later,
// unless it is pinned.
class PanelHandle : public platform::Component {
    DECLARE_COMPONENT("Brondel.PanelHandle")
public:
    static constexpr double kHideDelay = 3.0;

    platform::Ref<platform::Animator> animatorPanel;

    void SetShowPanel();
    void HidePanel();
    void FixedPanel();
};

}  // namespace brondel
