#pragma once

#include <optional>
#include <vector>

#include "framework/Prefab.h"
#include "platform/core/Component.h"
#include "platform/media/audio/AudioSourceComponent.h"

namespace brondel {

class SpectrumElement;

// 92 bars around a circle (or in a line) whose heights jump to the level of their band of
// the playing sound in decibels and fall back within the release time.
class Spectrum : public platform::Component {
    DECLARE_COMPONENT("Brondel.Spectrum")
public:
    static constexpr int kBarCount = 92;
    static constexpr int kSampleCount = 2048;
    static constexpr float kRadius = 100;
    static constexpr float kLineSpacing = 1.5f;

    float refValue = 0.00005f;
    float scaleMultiplier = 1;
    float releaseTime = 0.2f;
    // Editor-set.
    platform::Ref<platform::AudioSourceComponent> audioSource;
    PrefabRef elementTemplate;

    std::vector<platform::Ref<SpectrumElement>> spectrumElements;
    // Allocated once and reused every frame.
    std::vector<float> spectrum = std::vector<float>(kSampleCount, 0.0f);

    void LayoutCircle();
    void LayoutLine();
    // Level in decibels of spectrum slot `sample`; below refValue it is negative.
    float LevelOf(float sample) const;
    // False while the screen it is on is closed (faded out): then neither the spectrum nor
    // its bars do any work.
    bool Seen() const { return m_seen; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_seen = true;
    // The source's spectrum revision the bars were last given; the same again means nothing
    // new to give them.
    std::optional<uint64_t> m_readRevision;
    const platform::AudioSourceComponent* m_readSource = nullptr;
};

}  // namespace brondel
