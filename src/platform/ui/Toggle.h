#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class ToggleGroup;

// An on/off control. Its check graphic is enabled while it is on. In a group, turning it
// on turns the group's other toggles off.
class Toggle : public Selectable, public IPointerClickHandler {
    DECLARE_COMPONENT("UI.Toggle")
public:
    Ref<Graphic> graphic;
    Signal<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Fires onValueChanged only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
};

}  // namespace platform
