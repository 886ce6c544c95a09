#pragma once

namespace platform {
class GameObject;
}

namespace brondel {
class HUD;
}

namespace brondel::showvideo {

// Lets the idle caller ring, and the message teaser come, only while home or the character
// list is what the user sees: the hub's layer shown (no mode tab over it), no screen of the
// popup layer or rating popup open, no full-screen ad up. The message card, a passing
// banner that a call covers, does not count.
void WatchIdleCaller(HUD& hub, platform::GameObject& hudObject, platform::GameObject& popupLayer);

}  // namespace brondel::showvideo
