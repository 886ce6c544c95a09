#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The character list. Only the screen frame's behaviour so far.
class OtherCharacterUI : public UIBase {
    DECLARE_COMPONENT("Brondel.OtherCharacterUI")
};

}  // namespace brondel
