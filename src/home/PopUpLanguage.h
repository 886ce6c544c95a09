#pragma once

#include <vector>

#include "ads/AdSlots.h"
#include "framework/SceneInstance.h"
#include "platform/core/Ref.h"
#include "platform/services/Localization.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The language popup: one row per language of the localization service, the tapped one
// applied at once and stored as its position in the service's list (the language id).
// The stored language is applied again 1 s after the popup starts with its scene, whether
// or not it is ever opened. Like the settings popup it shows at once over the current
// screen; closing passes an interstitial break first.
class PopUpLanguage : public UIBase {
    DECLARE_COMPONENT("Brondel.PopUpLanguage")
public:
    // A native row after the languages; no banner over the sheet.
    static constexpr AdSlots kAdSlots{.nativeRows = NativeUnit::Home};

    static constexpr double kRestoreDelay = 1.0;

    platform::Ref<ButtonBase> btnClose;
    platform::Ref<ButtonBase> btnCloseX;
    std::vector<platform::LocaleInfo> locales;

    // Selects the locale at `id` and stores `id`; an id outside the list selects and
    // stores the first language instead.
    void ChangeLanguage(int id);
    void Open() override;
    void Close() override;
    void AddEvent() override;

protected:
    // The feature's parts reach this screen through its SceneInstance.
    void Awake() override { SceneInstance<PopUpLanguage>::Claim(*this); }

private:
    platform::Routine RestoreStoredLanguage();
};

}  // namespace brondel
