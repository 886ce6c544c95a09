#pragma once

#include "platform/ui/LayoutInput.h"

namespace platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rect to its layout size (its group's or its text's), for lists that grow
// with their rows and labels that grow with their text. The pivot decides which edge stays.
class ContentSizeFitter : public LayoutController {
    DECLARE_COMPONENT("UI.ContentSizeFitter")
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    void HashLayoutInput(LayoutHash& hash) const override {
        hash.Add(enabled());
        hash.Add(static_cast<int>(horizontalFit));
        hash.Add(static_cast<int>(verticalFit));
    }
};

}  // namespace platform
