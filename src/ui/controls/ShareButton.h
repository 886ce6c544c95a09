#pragma once

#include <string>

#include "ui/controls/ButtonBase.h"

namespace brondel {

// A click sounds and clears the message to share; sharing itself is not offered.
class ShareButton : public ButtonBase {
    DECLARE_COMPONENT("Brondel.ShareButton")
public:
    std::string shareMessage;

protected:
    void InvokeOnClick() override { shareMessage.clear(); }
};

}  // namespace brondel
