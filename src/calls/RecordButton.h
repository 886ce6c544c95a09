#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Signal.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brondel {

class videoRecordingManager;

// The in-call record control. A tap starts a recording that runs to the end of the call (a
// second tap ends it sooner); holding it records while it is held, at most `maxDuration`
// seconds, the countdown ring filling meanwhile. The red indicator shows while a recording
// runs, with its length.
class RecordButton : public platform::Component, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
    DECLARE_COMPONENT("Brondel.RecordButton")
public:
    // A press held longer than this is a hold rather than a tap.
    static constexpr double kHoldDelay = 0.2;

    float maxDuration = 10;
    platform::Ref<platform::Image> countdown;
    platform::Signal<> onTouchDown;
    platform::Signal<> onTouchUp;
    platform::Ref<platform::Image> button;
    bool touch = false;
    // Editor-set.
    platform::Ref<videoRecordingManager> manager;
    platform::Ref<platform::GameObject> indicator;
    platform::Ref<platform::Text> indicatorTime;
    // The look of `button` while idle (a record dot) and while recording (a stop square).
    std::string idleSprite;
    std::string stopSprite;

    // Full button, empty ring, no hold.
    void Reset();
    bool holding() const { return m_holding; }

    void OnPointerDown(platform::PointerEventData& event) override;
    void OnPointerUp(platform::PointerEventData& event) override;

protected:
    void Start() override;
    void Update() override;

private:
    platform::Routine PressRoutine();
    void EndRecording();

    bool m_holding = false;
    bool m_stopOnRelease = false;
    // A held recording lasts at most maxDuration from the press.
    double m_pressTime = 0;
    platform::RoutineHandle m_press;
};

}  // namespace brondel
