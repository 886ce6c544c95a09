#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
}

namespace brondel {

// A short loading cover: it fades in, runs the caller's work one second later (real time)
// and fades out again, holding the back key meanwhile.
class LoadUI : public platform::Component {
    DECLARE_COMPONENT("Brondel.LoadUI")
public:
    static constexpr double kFade = 0.3;
    static constexpr double kHold = 1.0;

    platform::Ref<platform::CanvasGroup> Group;

    void Active(std::function<void()> onCompleted);

private:
    static void LockBack(bool locked);
};

}  // namespace brondel
