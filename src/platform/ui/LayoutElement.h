#pragma once

#include "platform/ui/LayoutInput.h"

namespace platform {

// Overrides the sizes a layout group reads from an object (negative = not set), or takes
// the object out of its parent's layout.
class LayoutElement : public Component, public ILayoutInput {
    DECLARE_COMPONENT("UI.LayoutElement")
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    void HashLayoutInput(LayoutHash& hash) const override {
        hash.Add(enabled());
        hash.Add(ignoreLayout);
        for (float v : {minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight}) hash.Add(v);
    }
};

}  // namespace platform
