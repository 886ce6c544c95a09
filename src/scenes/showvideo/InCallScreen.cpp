#include "calls/ScreenCallingUI.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

void BuildInCall(platform::GameObject& hud, HUD& hub) {
    hub.ScreenCalling = Screen<ScreenCallingUI>(hud, "ScreenCallingUI", nullptr).SelfRef<ScreenCallingUI>();
}

}  // namespace brondel::showvideo
