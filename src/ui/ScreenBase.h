#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class CanvasGroup;
}  // namespace platform

namespace brondel {

// Base of a page of the letter and alphabet scenes; pages are shown and hidden at once.
class ScreenBase : public platform::Component {
public:
    platform::Ref<platform::CanvasGroup> cvGroup;
    // Set by the scene for the page's own animations; the base never drives it.
    platform::Ref<platform::Animator> uiAnimator;
    bool isShowing = false;

    virtual void OnInit() { OnHide(); }
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease() {}
    // True when the page used the back key, which then goes no further.
    virtual bool OnBack() { return false; }
    // The registry key: the page class's qualified type name.
    virtual std::string GetName() const { return std::string(TypeName()); }
};

}  // namespace brondel
