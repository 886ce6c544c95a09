#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The language popup. Only the screen frame's behaviour so far.
class PopUpLanguage : public UIBase {
    DECLARE_COMPONENT("Brondel.PopUpLanguage")
};

}  // namespace brondel
