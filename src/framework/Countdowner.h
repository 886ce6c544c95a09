/*
 * Counts a float down by the frame time or a given step.
 */
#pragma once

#include "platform/core/Engine.h"

namespace brondel {

class Countdowner {
public:
    float Countdown() const { return countdown; }
    void StartCd(float time) { countdown = time; }
    void Cd() { Cd(static_cast<float>(platform::Engine::Current()->Time().deltaTime)); }
    // The last step may go below zero: 0.25 less 0.5 leaves -0.25, and a following Addtime()
    // starts from there.
    void Cd(float deltaTime) {
        if (countdown > 0) countdown -= deltaTime;
    }
    bool IsOut() const { return countdown <= 0; }
    bool IsCd() const { return countdown > 0; }
    void Addtime(float time) { countdown += time; }
    void EndImmediate() { countdown = 0; }

    float countdown = 0.0f;
};

}  // namespace brondel
