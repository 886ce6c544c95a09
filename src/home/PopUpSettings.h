#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The settings popup. Only the screen frame's behaviour so far.
class PopUpSettings : public UIBase {
    DECLARE_COMPONENT("Brondel.PopUpSettings")
};

}  // namespace brondel
