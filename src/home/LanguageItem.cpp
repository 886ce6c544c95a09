/*
 * Keeps one row's mark in step with the user's language and with taps on any row, which reach it
 * through the ChangeLanguge event.
 */
#include "home/LanguageItem.h"

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "framework/EventDispatcherExtension.h"
#include "home/PopUpLanguage.h"

namespace brondel {

void LanguageItem::Start() {
    platform::Ref<LanguageItem> self = SelfRef<LanguageItem>();
    m_listener = RegisterListener(*this, EventID::ChangeLanguge, [self](const std::any& param) {
        const auto* tapped = std::any_cast<platform::Ref<LanguageItem>>(&param);
        if (self && tapped) self->OnClick(*tapped);
    });
    const DataUser* user = DataManager::Current<DataUser>();
    // With no user data loaded, the row starts unmarked.
    Mark(user && user->GetLanguageId() == idLanguage);
    if (btnLanguage)
        btnLanguage->SetAction([self] {
            // The row sends itself as the payload and takes its mark only when its own listener
            // hears the event.
            if (self) PostEvent(*self, EventID::ChangeLanguge, self);
        });
}

void LanguageItem::OnDestroy() { m_listener.Cancel(); }

void LanguageItem::OnClick(const platform::Ref<LanguageItem>& languageItem) {
    if (languageItem.Get() != this) {
        if (isSelected) Mark(false);
        return;
    }
    // Tapping the row already marked does not apply the language again.
    if (isSelected) return;
    Mark(true);
    if (PopUpLanguage* popup = SceneInstance<PopUpLanguage>::Find(engine())) popup->ChangeLanguage(idLanguage);
}

void LanguageItem::Mark(bool selected) {
    isSelected = selected;
    if (imgSelect) imgSelect->SetActive(selected);
}

}  // namespace brondel
