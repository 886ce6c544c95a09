#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Geometry.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

// Marks one bar of an AudioVisualizer (a UI image); no behaviour of its own.
class AudioVisualizerObj : public platform::Component {
    DECLARE_COMPONENT("Brondel.AudioVisualizerObj")
};

// A row of UI bars whose heights follow the lowest bands of the sound its parent object
// plays, read from the mixer every frame.
class AudioVisualizer : public platform::Component {
    DECLARE_COMPONENT("Brondel.AudioVisualizer")
public:
    float minHeight = 15;
    float maxHeight = 80;
    platform::Color visualizerColor{0, 0, 1, 1};
    std::vector<platform::Ref<AudioVisualizerObj>> audioVisualizerObjs;
    platform::Ref<platform::AudioSourceComponent> audioSource;
    int visualizerSimple = 64;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<float> m_samples;
    // The bars follow the reading directly: the same reading with the same settings again
    // changes nothing.
    struct Applied {
        const platform::AudioSourceComponent* source = nullptr;
        uint64_t revision = 0;
        float minHeight = 0, maxHeight = 0;
        platform::Color color;
        int sampleCount = 0;
        size_t barCount = 0;
        friend bool operator==(const Applied&, const Applied&) = default;
    };
    std::optional<Applied> m_applied;
};

}  // namespace brondel
