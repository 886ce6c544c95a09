#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceBridge.h"

namespace brondel {

// The on-screen keyboard shows no input line of its own: the text is edited only in the
// app's field, where the user sees it in place.
class KeyboardManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.KeyboardManager")
protected:
    void Start() override {
        if (platform::DeviceBridge* device = engine().services().device) device->SetHideKeyboardInput(true);
    }
};

}  // namespace brondel
