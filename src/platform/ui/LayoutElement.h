#pragma once

#include "platform/ui/LayoutInput.h"
#include "platform/ui/Observed.h"

namespace platform {

// Overrides the sizes a layout group reads from an object (negative = not set), or takes
// the object out of its parent's layout.
class LayoutElement : public Component {
    DECLARE_COMPONENT("UI.LayoutElement")
public:
    Observed<bool> ignoreLayout{*this, false};
    Observed<float> minWidth{*this, -1.0f}, minHeight{*this, -1.0f};
    Observed<float> preferredWidth{*this, -1.0f}, preferredHeight{*this, -1.0f};
    Observed<float> flexibleWidth{*this, -1.0f}, flexibleHeight{*this, -1.0f};
};

}  // namespace platform
