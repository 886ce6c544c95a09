#pragma once

#include "ui/PopupBase.h"

namespace brondel {

// The rating popup. Only the dialog frame's behaviour so far.
class RateUs : public PopupBase {
    DECLARE_COMPONENT("Brondel.RateUs")
};

}  // namespace brondel
