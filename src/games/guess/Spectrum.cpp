/*
 * Turns the playing sound's spectrum into the heights of a set of bars. Awake builds the bars from
 * a template and places them in a circle; Update reads the spectrum when it has changed and hands
 * each bar its level in decibels. The index of a bar in spectrumElements decides both its place
 * and the spectrum slot it shows.
 */
#include "games/guess/Spectrum.h"

#include <cmath>

#include "games/guess/SpectrumElement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

void Spectrum::Awake() {
    if (!elementTemplate) return;
    spectrumElements.clear();
    for (int i = 0; i < kBarCount; ++i) {
        platform::GameObject& bar = elementTemplate->Instantiate(engine(), &gameObject());
        bar.SetName("SpectrumElement" + std::to_string(i));
        if (auto* element = bar.GetComponent<SpectrumElement>()) {
            element->spectrum = SelfRef<Spectrum>();
            spectrumElements.push_back(element->SelfRef<SpectrumElement>());
        }
    }
    LayoutCircle();
}

void Spectrum::LayoutCircle() {
    constexpr float kStep = 360.0f / kBarCount;
    for (int k = 1; k <= kBarCount / 2; ++k) {
        const float angles[2] = {-kStep * static_cast<float>(k - 1), kStep * static_cast<float>(k)};
        for (int side = 0; side < 2; ++side) {
            const size_t index = 2 * static_cast<size_t>(k - 1) + static_cast<size_t>(side);
            if (index >= spectrumElements.size()) continue;
            SpectrumElement* element = spectrumElements[index].Get();
            if (!element) continue;
            auto* rect = element->gameObject().GetComponent<platform::RectTransform>();
            if (!rect) continue;
            rect->localRotation = angles[side];
            // Out from the centre along the bar's own up direction.
            const float radians = angles[side] * 3.14159265358979f / 180.0f;
            rect->anchoredPosition = {-std::sin(radians) * kRadius, std::cos(radians) * kRadius};
        }
    }
}

void Spectrum::LayoutLine() {
    for (size_t i = 0; i < spectrumElements.size(); ++i) {
        SpectrumElement* element = spectrumElements[i].Get();
        if (!element) continue;
        if (auto* rect = element->gameObject().GetComponent<platform::RectTransform>()) {
            rect->localRotation = 0;
            // Shifts the row left by half of 92 * 1.5, so bar 0 is at -69 and bar 91 at 67.5.
            rect->anchoredPosition = {static_cast<float>(i) * kLineSpacing - kBarCount * kLineSpacing * 0.5f, 0};
        }
    }
}

float Spectrum::LevelOf(float sample) const {
    // 20 log10(x) through the natural logarithm, which the C library does several times faster.
    constexpr float kDecibelsPerNeper = 8.685889638f;  // 20 / ln 10
    // A sample equal to refValue gives 0, one ten times as large gives 20, and a sample of 0 gives
    // minus infinity.
    return kDecibelsPerNeper * std::log(sample / refValue);
}

void Spectrum::Update() {
    const platform::Input& input = platform::Input::Of(engine());
    if (input.GetKeyDown(platform::KeyCode::C)) LayoutCircle();
    if (input.GetKeyDown(platform::KeyCode::H)) LayoutLine();

    // Set before the returns below, so Seen() stays current even with no audio source.
    m_seen = !platform::HiddenFromView(gameObject());
    platform::AudioSourceComponent* source = audioSource.Get();
    if (!source || !m_seen) return;
    const uint64_t revision = source->Source().SpectrumRevision();
    // The source is compared as well, because another source could happen to have the same
    // revision number.
    if (source == m_readSource && m_readRevision == revision) return;
    m_readSource = source;
    m_readRevision = revision;
    source->Source().GetSpectrumData(spectrum.data(), kSampleCount, 0);
    // The two lowest slots hold the hum below any voice, so the bars start at the third.
    for (size_t i = 0; i < spectrumElements.size() && i + 2 < spectrum.size(); ++i)
        if (SpectrumElement* element = spectrumElements[i].Get()) element->SetScale(LevelOf(spectrum[i + 2]));
}

}  // namespace brondel
