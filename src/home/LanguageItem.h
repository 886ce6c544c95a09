#pragma once

#include "framework/EventDispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// One row of the language popup. A tap posts EventID::ChangeLanguge with the row; every
// row hears it, so the tapped one takes the mark (and applies its language) while the one
// marked before lets it go.
class LanguageItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.LanguageItem")
public:
    platform::Ref<platform::GameObject> imgSelect;
    platform::Ref<platform::GameObject> defaultObj;
    platform::Ref<ButtonBase> btnLanguage;
    int idLanguage = 0;
    bool isSelected = false;

    void OnClick(const platform::Ref<LanguageItem>& languageItem);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Mark(bool selected);
    platform::Subscription m_listener;
};

}  // namespace brondel
