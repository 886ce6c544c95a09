/*
 * Tells root canvases from nested ones and works out the UI scale, which a nested canvas takes
 * from the root above it.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace platform {

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Vector2 Canvas::screenSize() const {
    const Screen* screen = engine().services().screen;
    // Without a screen the reference size stands in, which makes the scale 1.
    if (!screen) return referenceResolution;
    return {static_cast<float>(screen->width), static_cast<float>(screen->height)};
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        const Canvas* root = gameObject().parent()->GetComponentInParent<Canvas>();
        return root->scaleFactor();
    }
    // Width alone counts: a 540 pixel wide screen with a 1080 reference gives 0.5, whatever the
    // heights.
    return referenceResolution.x > 0 ? screenSize().x / referenceResolution.x : 1.0f;
}

}  // namespace platform
