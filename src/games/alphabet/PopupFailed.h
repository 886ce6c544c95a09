#pragma once

#include "games/alphabet/AlphabetPopup.h"

namespace brondel {

// Shown when a clip cannot be fetched; its close control only hides it.
class PopupFailed : public AlphabetPopup {
    DECLARE_COMPONENT("Brondel.PopupFailed")
};

}  // namespace brondel
