/*
 * Writes the scrub slider's value as a clock text at each reported change, and starts playback
 * again when the drag ends.
 */
#include "media/ScrubBarTimer.h"

#include <cmath>

#include <fmt/format.h>

#include "media/NewVideoUrlManager.h"

namespace brondel {

std::string ScrubBarTimer::FormatTime(float seconds) {
    // NaN, infinity and negative values count as 0, which also keeps the cast to int away from
    // them. 75.9 becomes 75 and then "01:15"; an hour shows as "60:00".
    const int whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<int>(seconds) : 0;
    return fmt::format("{:02d}:{:02d}", whole / 60, whole % 60);
}

void ScrubBarTimer::Start() {
    if (platform::Text* label = m_ScrubTime.Get()) label->text.clear();
    if (platform::Slider* slider = m_ScrubBarSlider.Get()) {
        m_sliderMoved = slider->onValueChanged.AddListener([self = SelfRef<ScrubBarTimer>()](float) {
            if (self) self->OnScrubBarSliderMove();
        });
    }
}

void ScrubBarTimer::OnScrubBarSliderMove() {
    const platform::Slider* slider = m_ScrubBarSlider.Get();
    platform::Text* label = m_ScrubTime.Get();
    if (!slider || !label) return;
    m_CurrentTimer = m_CooldownTime;
    label->text = FormatTime(slider->value());
}

void ScrubBarTimer::OnEndDrag(platform::PointerEventData&) {
    if (NewVideoUrlManager* manager = newVideoUrlManager.Get()) manager->Play();
}

}  // namespace brondel
