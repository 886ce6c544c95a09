/*
 * Keeps a text in step with the selected locale by refreshing on enable and on each change.
 */
#include "home/CurrentLanguageLabel.h"

#include "platform/core/Engine.h"

namespace brondel {

void CurrentLanguageLabel::OnEnable() {
    platform::Ref<CurrentLanguageLabel> self = SelfRef<CurrentLanguageLabel>();
    m_subscription = platform::Localization::Of(engine()).OnLocaleChanged([self] {
        if (self) self->Refresh();
    });
    // Needed besides the subscription, since the language may have changed while the label was
    // disabled.
    Refresh();
}

void CurrentLanguageLabel::OnDisable() { m_subscription.Reset(); }

void CurrentLanguageLabel::Refresh() {
    platform::Text* text = target.Get();
    if (!text) return;
    const platform::LocaleInfo* locale = platform::Localization::Of(engine()).SelectedLocale();
    // Falls back from name to code, and to empty text when no locale is selected.
    text->text = locale ? (locale->name.empty() ? locale->code : locale->name) : std::string();
}

}  // namespace brondel
