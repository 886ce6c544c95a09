#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Observed.h"

namespace platform {

// Opacity and input of a subtree. Nested groups multiply their opacity and combine their
// input flags unless a group ignores its parents.
class CanvasGroup : public Component {
    DECLARE_COMPONENT("UI.CanvasGroup")
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Observed: the draw walk keeps whether a subtree holds such a group.
    Observed<bool> ignoreParentGroups{*this, false};

    float EffectiveAlpha() const;
    bool EffectiveInteractable() const;
    bool EffectiveBlocksRaycasts() const;
};

// True when the object is inactive or a canvas group over it has faded to nothing, so
// nothing under it can be seen and per-frame work for its looks can wait.
bool HiddenFromView(const GameObject& object);

}  // namespace platform
