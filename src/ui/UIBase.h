#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
}

namespace brondel {

// Base of every call-app screen. Opening fades the screen in and only then closes the
// screen opened before it, so the old one stays visible underneath during the fade and
// the new one takes no input until it is fully shown. Screens never deactivate: hidden
// is opacity 0 with input off. Opening or closing stops the fades still running on the
// screen's group, and a fade-in never closes a screen opened after it (back during a
// fade-in leaves the screen it went back to).
class UIBase : public platform::Component {
public:
    static constexpr float activeTime = 0.3f;

    platform::Ref<platform::CanvasGroup> Group;

    // Wires the screen's buttons; runs once when the screen starts.
    virtual void AddEvent() {}
    // Runs when the screen is destroyed.
    virtual void RemoveEvent() {}
    virtual void Open();
    virtual void Close();
    // The answer to the back key: an interstitial break at "back", then home.
    virtual void PhysicalBack();

protected:
    // When this screen was last opened, counted in ScreenTrail::openings.
    uint64_t openedAt = 0;

    // Shows or hides the screen at once, as a system sheet appears: no fade, and the
    // screen under it keeps its place. False without a canvas group (logged on opening).
    bool ShowAtOnce(bool shown);

    // Subclasses that override these call the base, which runs AddEvent and RemoveEvent.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace brondel
