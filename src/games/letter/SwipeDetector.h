#pragma once

#include "platform/core/Component.h"
#include "platform/gfx/Geometry.h"

namespace brondel::letter {

// Turns a horizontal swipe of finger 0 into a page move on the event bus: to the left
// +1 (forward), to the right -1 (back). Vertical swipes are only logged.
class SwipeDetector : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.SwipeDetector")
public:
    static constexpr float SWIPE_THRESHOLD = 20.0f;

    platform::Vector2 fingerDown;
    platform::Vector2 fingerUp;
    bool detectSwipeOnlyAfterRelease = false;

protected:
    void Update() override;

private:
    void CheckSwipe();
};

}  // namespace brondel::letter
