#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The chat list. Only the screen frame's behaviour so far.
class ScreenSelectChat : public UIBase {
    DECLARE_COMPONENT("Brondel.ScreenSelectChat")
};

}  // namespace brondel
