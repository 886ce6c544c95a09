#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace brondel {

// The phone's back key for a scene that has no screen registry to walk: runs `onBack` when
// the key is released after being pressed while this component was alive. A release whose
// press belonged to the scene before (which loaded this one on the press) is not taken, so
// one press never walks back two scenes.
class BackKey : public platform::Component {
    DECLARE_COMPONENT("Brondel.BackKey")
public:
    std::function<void()> onBack;

protected:
    void Update() override;

private:
    bool m_pressed = false;
};

}  // namespace brondel
