/*
 * Holds an on/off state, shows it through the check graphic and settles changes with an optional
 * group. Clicks and both setters end in Set, which first asks the group, then stores the state,
 * updates the graphic and fires the event. The toggle is in its group's list while it is enabled,
 * and leaves it when disabled, destroyed or moved to another group.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

ToggleGroup* Toggle::group() const { return m_group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group) m_group->Unregister(*this);
    m_group = group ? group->SelfRef<ToggleGroup>() : Ref<ToggleGroup>{};
    if (m_group && isActiveAndEnabled()) {
        m_group->Register(*this);
        if (m_isOn) m_group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnEnable() {
    if (m_group) {
        m_group->Register(*this);
        if (m_isOn && m_group->isActiveAndEnabled()) m_group->NotifyToggleOn(*this, true);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (m_group) m_group->Unregister(*this);
}

void Toggle::OnDestroy() {
    if (m_group) m_group->Unregister(*this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (m_group && m_group->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on stays on unless the group allows none.
        if (!on && m_isOn && !m_group->allowSwitchOff) {
            bool othersOn = false;
            // If no other member is on, the request is dropped without an event, so clicking the
            // selected choice leaves it selected.
            for (Toggle* t : m_group->ActiveToggles()) othersOn = othersOn || t != this;
            if (!othersOn) return;
        }
        // The others go off first, so their events come before this toggle's own.
        if (on) m_group->NotifyToggleOn(*this, notify);
    }
    if (m_isOn == on) return;
    // Stored before the event fires, so a listener that reads isOn() sees the new value.
    m_isOn = on;
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::UpdateGraphic() {
    if (graphic) graphic->SetEnabled(m_isOn);
}

}  // namespace platform
