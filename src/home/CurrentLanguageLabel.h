#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"

namespace brondel {

// Shows the name of the language in use, in that language ("Français"), and follows every
// change of language while it is enabled.
class CurrentLanguageLabel : public platform::Component {
    DECLARE_COMPONENT("Brondel.CurrentLanguageLabel")
public:
    platform::Ref<platform::Text> target;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::LocaleSubscription m_subscription;
};

}  // namespace brondel
