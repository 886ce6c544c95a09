#pragma once

#include "platform/core/GameObject.h"

namespace brondel::showvideo {

// The call scene's mode panels and bottom bar: tab 0 is the hub itself, then the mode
// chooser and the letter page. Built after the hub, so the bar draws over its screens.
void BuildModeNavigation(platform::GameObject& canvas, platform::GameObject& hudObject);

}  // namespace brondel::showvideo
