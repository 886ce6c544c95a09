#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// Keeps a raw image switched off until its texture holds a picture (and, with `live`, while
// its source runs), so an empty or stopped camera or clip shows what lies beneath instead
// of a blank rectangle. With `cropToFill` the picture fills the image's rectangle without
// being stretched, its overhang cut off through the texture rectangle rather than drawn
// off screen.
class PictureGate : public platform::Component {
    DECLARE_COMPONENT("Brondel.PictureGate")
public:
    std::function<bool()> live;
    bool cropToFill = false;

protected:
    void LateUpdate() override {
        auto* image = gameObject().GetComponent<platform::RawImage>();
        if (!image) return;
        const bool lit = image->texture && image->texture->width > 0 && (!live || live());
        if (image->enabled() != lit) image->SetEnabled(lit);
        if (lit && cropToFill) Crop(*image);
    }

private:
    static void Crop(platform::RawImage& image) {
        const platform::Vector2 size = platform::RectOf(image.gameObject()).size();
        if (size.x <= 0 || size.y <= 0 || image.texture->height <= 0) return;
        const float picture = static_cast<float>(image.texture->width) / static_cast<float>(image.texture->height);
        const float frame = size.x / size.y;
        if (picture > frame) {
            const float width = frame / picture;
            image.uvRect = {(1 - width) / 2, 0, width, 1};
        } else {
            const float height = picture / frame;
            image.uvRect = {0, (1 - height) / 2, 1, height};
        }
    }
};

}  // namespace brondel
