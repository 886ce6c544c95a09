#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The guess game. Only the screen frame's behaviour so far.
class GuessScreen : public UIBase {
    DECLARE_COMPONENT("Brondel.GuessScreen")
};

}  // namespace brondel
