/*
 * Draws the settings switches from the user record, flips them in it and leads on to the ringtone
 * and language popups. Open redraws everything through ShowLooks, while a press goes through Flip,
 * which changes one value and redraws only that button.
 */
#include "home/PopUpSettings.h"

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "home/PopUpLanguage.h"
#include "media/Ringtones.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

// Skips a button the scene does not have, so that one missing reference does not keep the others
// from being wired.
void Wire(const platform::Ref<ButtonBase>& button, std::function<void()> action) {
    if (ButtonBase* live = button.Get()) live->SetAction(std::move(action));
}

}  // namespace

void PopUpSettings::Open() {
    if (!ShowAtOnce(true)) return;
    gameObject().SetAsLastSibling();
    ShowLooks();
}

void PopUpSettings::Close() { ShowAtOnce(false); }

void PopUpSettings::AddEvent() {
    platform::Ref<PopUpSettings> self = SelfRef<PopUpSettings>();
    const auto close = [self] {
        if (self) self->Close();
    };
    Wire(btnOff, close);
    Wire(btnClose, close);
    Wire(btnVibration, [self] {
        if (self) self->Flip(Switch::Vibration);
    });
    Wire(btnNotification, [self] {
        if (self) self->Flip(Switch::Notification);
    });
    Wire(btnFlash, [self] {
        if (self) self->Flip(Switch::Flash);
    });
    Wire(btnSound, [self] {
        if (self) self->Flip(Switch::Sound);
    });
    Wire(btnRingtone, [self] {
        if (!self) return;
        // Closed first, so that the ringtone popup does not open on top of this one; the language
        // button does the same.
        self->Close();
        Navigator::Of(self->engine()).OpenRingtones();
    });
    Wire(btnLanguage, [self] {
        if (!self) return;
        self->Close();
        Navigator::Of(self->engine()).OpenLanguage();
    });
}

void PopUpSettings::Flip(Switch which) {
    DataUser* user = DataManager::Current<DataUser>();
    // Without a record the looks stay as they are too, so no switch shows a value that was not
    // kept.
    if (!user) {
        Log().Error("Settings: no user record to change");
        return;
    }
    switch (which) {
    case Switch::Vibration:
        // The setter takes no value, so the new state is read back from the record and not worked
        // out here; the other cases follow the same pattern.
        user->SetVibration();
        ShowLook(btnVibration, user->HasVibration());
        break;
    case Switch::Notification:
        user->SetNotification();
        ShowLook(btnNotification, user->HasNotification());
        break;
    case Switch::Flash:
        user->SetFlash();
        ShowLook(btnFlash, user->HasFlash());
        break;
    case Switch::Sound:
        user->SetSound();
        ShowLook(btnSound, user->HasSound());
        break;
    }
}

void PopUpSettings::ShowLooks() {
    // The name comes from Ringtones and not from the user record, so it is set before the early
    // return and appears even without a record.
    if (platform::LocalizedString* ringtone = txtRingtone.Get()) ringtone->SetEntry("Tavrel", Ringtones::Of(engine()).chosenNameKey());
    const DataUser* user = DataManager::Current<DataUser>();
    if (!user) return;
    ShowLook(btnVibration, user->HasVibration());
    ShowLook(btnNotification, user->HasNotification());
    ShowLook(btnFlash, user->HasFlash());
    ShowLook(btnSound, user->HasSound());
}

void PopUpSettings::ShowLook(const platform::Ref<ButtonBase>& button, bool isOn) {
    if (!button) return;
    platform::GameObject& object = button->gameObject();
    // With isOn true the first child shows and the second hides. The counts are checked one by
    // one, so a button with a single child still switches that one.
    if (object.childCount() > 0) object.GetChild(0).SetActive(isOn);
    if (object.childCount() > 1) object.GetChild(1).SetActive(!isOn);
}

}  // namespace brondel
