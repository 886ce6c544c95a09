#pragma once

#include "platform/core/Component.h"

namespace platform {

// Base of the controls a user works (buttons, toggles, sliders, input fields). A control
// takes input only while it is interactable itself and every canvas group above it lets
// input through.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const;
    // Makes this object the engine's selected object.
    void Select();
    bool IsSelected() const;
};

}  // namespace platform
