#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The in-call screen: the character's clip and the user's camera. Only the screen frame's behaviour so far.
class ScreenCallingUI : public UIBase {
    DECLARE_COMPONENT("Brondel.ScreenCallingUI")
public:
    virtual void ChangeUIApp() {}
    virtual void InitCamera() {}
    virtual void SetUpVideoCall(int id) { (void)id; }
    virtual void SetupUIApp() {}
    virtual void EndCallActive() {}
};

}  // namespace brondel
