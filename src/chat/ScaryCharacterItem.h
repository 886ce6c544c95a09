#pragma once

#include "data/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brondel {

// One row of the character list: icon, name and a lock cover while the character is locked.
class ScaryCharacterItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.ScaryCharacterItem")
public:
    platform::Ref<platform::Image> imgIcon;
    platform::Ref<platform::GameObject> lockObj;
    platform::Ref<platform::Text> txtName;
    CharacterConfig config;
    int index = 0;
    platform::Ref<platform::GameObject> icon;  // the call button, shown while the character is unlocked

    void OnInit(const CharacterConfig& character);
    // The row's tap: an interstitial break, then the call.
    void OnBtnClick();
    // The lock cover's tap: a rewarded ad unlocks the character and starts the call.
    void OnBtnUnlock();

private:
    void OnClickItemHandle();
};

}  // namespace brondel
