#pragma once

#include "ui/UIBase.h"

namespace brondel {

// The chat-message teaser popup. Only the screen frame's behaviour so far.
class SpawnPopUpMess : public UIBase {
    DECLARE_COMPONENT("Brondel.SpawnPopUpMess")
public:
    virtual void Init() {}
};

}  // namespace brondel
