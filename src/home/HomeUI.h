#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The home screen: calls, chat list, guess game, settings. Only the screen frame's behaviour so far.
class HomeUI : public UIBase {
    DECLARE_COMPONENT("Brondel.HomeUI")
public:
    // The back key has no effect on the home screen.
    void PhysicalBack() override {}
};

}  // namespace brondel
