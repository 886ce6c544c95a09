#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Toggle;

// Makes its toggles one choice: at most one is on, and unless switching off is allowed,
// the one that is on cannot be turned off by itself.
class ToggleGroup : public Component {
    DECLARE_COMPONENT("UI.ToggleGroup")
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace platform
