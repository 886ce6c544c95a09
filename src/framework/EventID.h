/*
 * Numbers the events that EventDispatcher carries; its listener map is keyed by these values, so
 * two events sharing a number would share their listeners.
 */
#pragma once

#include <cstdint>

namespace brondel {

enum class EventID : int32_t {
    None = 0,
    FadeInUI = 1,
    ZoomLetter = 2,
    ZoomOutLetter = 3,
    SwitchPage = 4,
    FadeOutUI = 5,
    ResetOriginAlpha = 6,
    ChangeEnvelope = 7,
    ChangeGameMode = 8,
    HideBottomNav = 9,
    ShowBottmNav = 10,
    DeleteMyVideo = 11,
    HideTutorialPopup = 12,
    SendMessage = 13,
    SelectMinuteItem = 14,
    SelectSecondItem = 15,
    OpenCallScene = 16,
    ChangeUICallScene = 17,
    LockingTouch = 18,
    ResetMess = 19,
    ChangeLanguge = 20,
};

}  // namespace brondel
