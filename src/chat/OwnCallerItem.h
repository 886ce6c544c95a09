#pragma once

#include <functional>

#include "data/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brondel {

// A row of the character list for one of the user's own callers: its picture and name, a
// tap calls it, and its edit and delete controls.
class OwnCallerItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.OwnCallerItem")
public:
    platform::Ref<platform::Image> imgIcon;
    platform::Ref<platform::Text> txtName;
    int index = 0;
    // Set by the list: a caller was deleted and the rows are laid out again.
    std::function<void()> onDeleted;

    void OnInit(const CharacterConfig& caller);
    void OnBtnCall();
    void OnBtnEdit();
    void OnBtnDelete();
};

}  // namespace brondel
