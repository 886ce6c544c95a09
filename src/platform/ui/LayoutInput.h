#pragma once

#include "platform/core/Component.h"

namespace platform {

// A component that sets rect sizes or positions in the layout pass (groups, fitters). It
// joins the engine's layout while enabled.
class LayoutController : public Component {
public:
    // Sets what this controller drives along one axis (0 = x, 1 = y); the pass calls x first.
    virtual void SetLayout(int axis) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
