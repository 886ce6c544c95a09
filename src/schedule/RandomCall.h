#pragma once

#include "platform/core/Component.h"

namespace brondel {

// The idle random caller. The hub locks it on every screen except home and the character
// list; the countdown that rings comes with the schedule screens.
class RandomCall : public platform::Component {
    DECLARE_COMPONENT("Brondel.RandomCall")
public:
    float TimeValue = 8.0f;
    float TimeCountDown = 8.0f;
    bool IsLocking = false;

    void Lock() {
        IsLocking = true;
        TimeCountDown = TimeValue;
    }
    void Unlock() { IsLocking = false; }
    void ResetCall() { TimeCountDown = TimeValue; }
};

}  // namespace brondel
