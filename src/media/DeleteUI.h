#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The delete confirmation of a recorded video. Only the screen frame's behaviour so far.
class DeleteUI : public UIBase {
    DECLARE_COMPONENT("Brondel.DeleteUI")
};

}  // namespace brondel
