#include "chat/OtherCharacterUI.h"
#include "chat/ScreenSelectChat.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

void BuildLists(platform::GameObject& hud, HUD& hub) {
    hub.OtherCharacter =
        Screen<OtherCharacterUI>(hud, "OtherCharacterUI", "pictures/ui/bg_screen.png").SelfRef<OtherCharacterUI>();
    hub.ChatSelect =
        Screen<ScreenSelectChat>(hud, "ScreenSelectChat", "pictures/ui/bg_screen.png").SelfRef<ScreenSelectChat>();
}

}  // namespace brondel::showvideo
