#pragma once

#include "ui/ScreenRegistry.h"

namespace brondel::alphabet {

// The page registry of the alphabet scene; a class of its own beside the letter scene's
// registry. It opens on the level preview dialog.
class UIManager final : public ScreenRegistry<UIManager> {
    DECLARE_COMPONENT("Brondel.UIManager")
public:
    static constexpr std::string_view kPreviewPopupName = "Brondel.PopupPreview";

    void OnInit() override;
};

}  // namespace brondel::alphabet
