#include "chat/ChatUI.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

void BuildChat(platform::GameObject& hud, HUD& hub) {
    hub.Chat = Screen<ChatUI>(hud, "ChatUI", "pictures/ui/bg_screen.png").SelfRef<ChatUI>();
}

}  // namespace brondel::showvideo
