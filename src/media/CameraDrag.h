#pragma once

#include "platform/core/Component.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// Lets the user drag the camera preview window, never past the edges of the screen. The
// window's pivot and anchors are centred, so its anchored position is its centre.
class CameraDrag : public platform::Component, public platform::IDragHandler {
    DECLARE_COMPONENT("Brondel.CameraDrag")
public:
    platform::Ref<platform::Canvas> canvas;  // editor-set
    // The area the window stays inside: this, else the screen hub's, else the canvas's.
    platform::Ref<platform::RectTransform> hubRect;
    platform::Ref<platform::RectTransform> rectTransform;
    platform::Vector2 minPos;
    platform::Vector2 maxPos;
    // Set once a screen rectangle was found; until then, or without one, the window moves
    // freely rather than being pinned to an empty area.
    bool hasBounds = false;

    void OnDrag(platform::PointerEventData& event) override;
    platform::Vector2 GetPosition(platform::Vector2 position);

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine ReadBounds();
};

}  // namespace brondel
