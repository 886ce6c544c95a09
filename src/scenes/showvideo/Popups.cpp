#include "chat/SpawnPopUpMess.h"
#include "home/PopUpLanguage.h"
#include "home/PopUpSettings.h"
#include "home/RateUs.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;

void BuildPopups(GameObject& hud, HUD& hub) {
    BuildDeletePopup(hud, hub);
    hub.PopUpSettings = Screen<PopUpSettings>(hud, "PopUpSettings", nullptr).SelfRef<PopUpSettings>();
    hub.popUpLanguage = Screen<PopUpLanguage>(hud, "PopUpLanguage", nullptr).SelfRef<PopUpLanguage>();
    // The teaser popup has no message card yet: handed to the hub it would cover home with an
    // empty screen every few seconds, so the hub's teaser timer finds none and skips.
    Screen<SpawnPopUpMess>(hud, "SpawnPopUpMess", nullptr);

    GameObject& rate = build::Stretch(hud, "RateUs");
    auto& rateUs = rate.AddComponent<RateUs>();
    rateUs.canvasGroup = build::Group(rate, 0, false).SelfRef<platform::CanvasGroup>();
    rate.SetActive(false);
    hub.Rate = rateUs.SelfRef<RateUs>();

    GameObject& lockFrame = build::Stretch(hud, "LockFrame");
    lockFrame.SetActive(false);
    hub.LockFrame = lockFrame.SelfRef();
}

}  // namespace brondel::showvideo
