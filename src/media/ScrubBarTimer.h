#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace brondel {

class NewVideoUrlManager;

// Shows the scrub bar's position as "mm:ss" and resumes playback when a drag of the
// scrub bar ends. It sits on the scrub bar, so the bar's end of drag reaches it.
class ScrubBarTimer : public platform::Component, public platform::IEndDragHandler {
    DECLARE_COMPONENT("Brondel.ScrubBarTimer")
public:
    platform::Ref<platform::Text> m_ScrubTime;
    platform::Ref<platform::Slider> m_ScrubBarSlider;
    platform::Ref<NewVideoUrlManager> newVideoUrlManager;
    float m_CooldownTime = 0.5f;
    float m_CurrentTimer = 0.0f;

    // "mm:ss" of the whole seconds of `seconds`.
    static std::string FormatTime(float seconds);

    void OnScrubBarSliderMove();
    void OnEndDrag(platform::PointerEventData& event) override;

protected:
    void Start() override;

private:
    platform::Subscription m_sliderMoved;
};

}  // namespace brondel
