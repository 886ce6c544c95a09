#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace brondel {

// The "n/limit" counter beside an input field; warm yellow (it reads on the night-blue
// pages) once the field is full.
class LimitCharacter : public platform::Component {
    DECLARE_COMPONENT("Brondel.LimitCharacter")
public:
    int limit = 0;
    platform::Ref<platform::Text> text;

    void SetLimit();
    void ChangeText(int numberOfText);
};

}  // namespace brondel
