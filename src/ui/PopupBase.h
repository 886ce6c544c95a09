#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class CanvasGroup;
}  // namespace platform

namespace brondel {

// Base of a dialog of the letter and alphabet scenes. Showing and hiding change only the
// opacity; whether the dialog takes input is left to the dialog.
class PopupBase : public platform::Component {
public:
    platform::Ref<platform::CanvasGroup> canvasGroup;
    // Set by the scene for the dialog's own animations; the base never drives it.
    platform::Ref<platform::Animator> uiAnimator;

    virtual void OnInit() { OnHide(); }
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease() {}
    // True when the dialog used the back key, which then reaches no page.
    virtual bool OnBack() { return false; }
    virtual std::string GetName() const { return std::string(TypeName()); }
};

}  // namespace brondel
