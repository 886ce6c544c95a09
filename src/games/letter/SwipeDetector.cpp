/*
 * Measures finger travel each frame and posts SwitchPage for a horizontal swipe. Despite their
 * names, fingerUp holds the starting point and fingerDown the latest one.
 */
#include "games/letter/SwipeDetector.h"

#include <cmath>

#include "framework/EventDispatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace brondel::letter {

void SwipeDetector::Update() {
    const platform::Input& input = platform::Input::Of(engine());
    for (int index = 0; index < input.touchCount(); ++index) {
        const platform::Touch& touch = input.GetTouch(index);
        if (touch.phase == platform::TouchPhase::Began) {
            fingerUp = touch.position;
            fingerDown = touch.position;
        }
        // With detectSwipeOnlyAfterRelease set, only the end of a touch is checked; otherwise a
        // swipe can fire mid-drag.
        const bool moved = touch.phase == platform::TouchPhase::Moved && !detectSwipeOnlyAfterRelease;
        if (moved || touch.phase == platform::TouchPhase::Ended) {
            fingerDown = touch.position;
            CheckSwipe();
            return;
        }
    }
}

void SwipeDetector::CheckSwipe() {
    const float vertical = std::abs(fingerDown.y - fingerUp.y);
    const float horizontal = std::abs(fingerDown.x - fingerUp.x);
    if (vertical > SWIPE_THRESHOLD && vertical > horizontal) {
        Log().Info(fingerDown.y - fingerUp.y > 0 ? "Swipe Up" : "Swipe Down");
    } else if (horizontal > SWIPE_THRESHOLD && horizontal > vertical) {
        // A finger going from x 100 to x 70 travels -30, past the threshold of 20, and posts +1.
        const int direction = fingerDown.x - fingerUp.x > 0 ? -1 : +1;
        if (EventDispatcher::HasInstance()) EventDispatcher::Instance().PostEvent(EventID::SwitchPage, direction);
    } else {
        // The start point is kept here, so a slow drag adds up over several frames.
        return;
    }
    // Measuring restarts from here, so one long drag can post several moves.
    fingerUp = fingerDown;
}

}  // namespace brondel::letter
