#pragma once

#include <vector>

#include "calls/CallWaitingUI.h"
#include "platform/core/Ref.h"
#include "ui/UIBase.h"

namespace brondel {

// The incoming-call screen; its skins follow the app id. Only the screen frame's behaviour so far.
class CallUI : public UIBase {
    DECLARE_COMPONENT("Brondel.CallUI")
public:
    std::vector<platform::Ref<CallWaitingUI>> skins;
};

}  // namespace brondel
