#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/LocalizedString.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

class DataUser;

// The settings popup over whatever screen is up: four switches bound to the user record
// (vibration, notifications, flash, sound), the ways to the ringtone and language popups,
// and close. It
// shows and hides at once and never becomes the hub's current screen. Each switch's first
// child is its "on" look, the second its "off" look; the record is read on every open and
// written on every press, so the popup keeps no state of its own.
class PopUpSettings : public UIBase {
    DECLARE_COMPONENT("Brondel.PopUpSettings")
public:
    platform::Ref<ButtonBase> btnOff;
    platform::Ref<ButtonBase> btnNotification;
    platform::Ref<ButtonBase> btnVibration;
    platform::Ref<ButtonBase> btnLanguage;
    platform::Ref<ButtonBase> btnRateUs;
    platform::Ref<ButtonBase> btnFlash;
    platform::Ref<ButtonBase> btnClose;
    platform::Ref<ButtonBase> btnSound;
    platform::Ref<ButtonBase> btnRingtone;
    // The chosen ringtone's name on its row.
    platform::Ref<platform::LocalizedString> txtRingtone;

    void Open() override;
    void Close() override;
    void AddEvent() override;

private:
    enum class Switch { Vibration, Notification, Flash, Sound };
    void Flip(Switch which);
    void ShowLooks();
    static void ShowLook(const platform::Ref<ButtonBase>& button, bool isOn);
};

}  // namespace brondel
