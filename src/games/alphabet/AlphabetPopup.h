#pragma once

#include "ui/PopupBase.h"

namespace brondel {

// A dialog of the player scene that takes taps exactly while it shows, so a hidden one
// never swallows a press meant for the player beneath.
class AlphabetPopup : public PopupBase {
public:
    void OnShow() override;
    void OnHide() override;
    // The back key closes the dialog while it shows, as its close control would.
    bool OnBack() override;
    bool IsShown() const;
};

}  // namespace brondel
