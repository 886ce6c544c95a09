/*
 * Applies a language by its position in the localization service's list and keeps that position in
 * the user record. AddEvent wires the close buttons, copies the list and starts the delayed
 * restore, which goes through the same ChangeLanguage as any other change.
 */
#include "home/PopUpLanguage.h"

#include "ads/AdSlots.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/FeatureLinks.h"

namespace brondel {

void PopUpLanguage::ChangeLanguage(int id) {
    platform::Localization& localization = platform::Localization::Of(engine());
    const int count = static_cast<int>(localization.AvailableLocales().size());
    // With 5 languages the valid ids are 0 to 4, so -1 or 5 becomes 0, and 0 is what gets stored.
    // With an empty list nothing is selected or stored.
    if (id < 0 || id >= count) {
        Log().Warning("Language id {} is not one of the {} languages of the pack; the first language is used", id, count);
        id = 0;
        if (count == 0) return;
    }
    localization.SelectLocaleAt(id);
    if (DataUser* user = DataManager::Current<DataUser>()) user->SetLanguageID(id);
}

void PopUpLanguage::Open() {
    if (!ShowAtOnce(true)) return;
    gameObject().SetAsLastSibling();
    AdSlots::Reopened(*this);
}

void PopUpLanguage::Close() {
    ShowAtOnce(false);
    AdSlots::HideNativeRows(*this);
}

void PopUpLanguage::AddEvent() {
    platform::Ref<PopUpLanguage> self = SelfRef<PopUpLanguage>();
    const std::function<void()> close = [self] {
        if (!self) return;
        FeatureLinks::Of(self->engine())
            .PassAdBreak(
                [self] {
                    // Checked again because the popup may be gone by the time the ad break calls
                    // back.
                    if (self) self->Close();
                },
                "close_lang");
    };
    if (btnClose) btnClose->SetAction(close);
    if (btnCloseX) btnCloseX->SetAction(close);
    locales = platform::Localization::Of(engine()).AvailableLocales();
    StartRoutine(RestoreStoredLanguage());
}

platform::Routine PopUpLanguage::RestoreStoredLanguage() {
    co_await platform::WaitSeconds{kRestoreDelay};
    const DataUser* user = DataManager::Current<DataUser>();
    // No user record means id 0. A stored id outside the list is also overwritten with 0 here.
    ChangeLanguage(user ? user->GetLanguageId() : 0);
}

}  // namespace brondel
