/*
 * Applies the orientation set on the component once, at Start, so changing the field later does
 * not turn the screen.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"

namespace brondel {

class SceenOrientation : public platform::Component {
    DECLARE_COMPONENT("Brondel.SceenOrientation")
public:
    platform::ScreenOrientation orientation = platform::ScreenOrientation::Portrait;

protected:
    void Start() override { engine().services().screen->orientation = orientation; }
};

}  // namespace brondel
