/*
 * Keeps the list of toggles that form one choice and turns the others off when one goes on.
 * Toggles add and remove themselves as they are enabled and disabled, and call NotifyToggleOn from
 * their setters. The list holds Refs, so entries whose toggle is gone are skipped or swept out.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::Register(Toggle& toggle) {
    std::erase_if(m_toggles, [](const Ref<Toggle>& t) { return !t; });
    // Registering twice is harmless: SetGroup and a later OnEnable may both add the same toggle.
    for (const Ref<Toggle>& t : m_toggles)
        if (t.Get() == &toggle) return;
    m_toggles.push_back(toggle.SelfRef<Toggle>());
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(m_toggles, [&toggle](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : m_toggles)
        if (t && t->isOn()) on.push_back(t.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Set refuses to turn off the last toggle unless this flag is up, so it is raised for the loop
    // and then put back.
    allowSwitchOff = true;
    for (const Ref<Toggle>& t : std::vector(m_toggles))
        if (t) t->Set(false, notify);
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Iterates over a copy, because a listener may enable, disable or regroup toggles and so
    // change m_toggles during the loop.
    for (const Ref<Toggle>& t : std::vector(m_toggles))
        if (t && t.Get() != &toggle && t->isOn()) {
            // The others go off without asking the group again.
            t->m_isOn = false;
            t->UpdateGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

}  // namespace platform
