#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/RawImage.h"

namespace brondel {

// Keeps a raw image switched off until its texture holds a picture (and, with `live`, while
// its source runs), so an empty or stopped camera or clip shows what lies beneath instead
// of a blank rectangle.
class PictureGate : public platform::Component {
    DECLARE_COMPONENT("Brondel.PictureGate")
public:
    std::function<bool()> live;

protected:
    void LateUpdate() override {
        auto* image = gameObject().GetComponent<platform::RawImage>();
        if (!image) return;
        const bool lit = image->texture && image->texture->width > 0 && (!live || live());
        if (image->enabled() != lit) image->SetEnabled(lit);
    }
};

}  // namespace brondel
