#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

namespace brondel {

// The wait before a scheduled call: a circle that fills as the time runs and the time
// left as "mm:ss". When the wait is over it passes an interstitial and then runs the
// action it was given (the call rings). The wait runs on real time, so it goes on while
// the app is in the background. The back key cancels the call and keeps the screen, with
// its countdown, so the user sees what was cancelled; a second back leaves.
class WaitingUI : public UIBase {
    DECLARE_COMPONENT("Brondel.WaitingUI")
public:
    platform::Ref<platform::Image> Circle;
    platform::TweenHandle waitTween;
    platform::TweenHandle waitTween1;
    float timeRemaining = 10;
    float timeSaved = 0;
    bool timerIsRunning = false;
    platform::Ref<platform::Text> timeText;
    // The line under the circle: what is coming, or that it was cancelled.
    platform::Ref<platform::Text> statusText;
    platform::Ref<platform::Text> hintText;
    // Who is going to call; the request screen fills them in.
    platform::Ref<platform::Image> avatar;
    platform::Ref<platform::Text> callerName;

    // A wait of `time` seconds, then `onCompleted`; replaces a wait still running.
    void Active(float time, std::function<void()> onCompleted);
    // A call is still to come.
    bool IsWaiting() const { return static_cast<bool>(waitTween); }

    void Open() override;
    void Close() override;
    void PhysicalBack() override;

    // The label's text for `seconds` left: the time shown counts the second under way.
    static std::string FormatRemaining(float seconds);

protected:
    void Update() override;
    // A call still to come when the app quits is left as a notification at its time, as
    // the wait itself ends with the app.
    void OnApplicationQuit() override;

private:
    void ShowStatus(const char* status, const char* hint);
};

}  // namespace brondel
