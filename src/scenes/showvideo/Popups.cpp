#include "chat/SpawnPopUpMess.h"
#include "media/DeleteUI.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;

void BuildPopups(GameObject& hud, HUD& hub) {
    hub.Delete = Screen<DeleteUI>(hud, "DeleteUI", nullptr).SelfRef<DeleteUI>();
    // The teaser popup has no message card yet: handed to the hub it would cover home with an
    // empty screen every few seconds, so the hub's teaser timer finds none and skips.
    Screen<SpawnPopUpMess>(hud, "SpawnPopUpMess", nullptr);

    GameObject& lockFrame = build::Stretch(hud, "LockFrame");
    lockFrame.SetActive(false);
    hub.LockFrame = lockFrame.SelfRef();
}

}  // namespace brondel::showvideo
