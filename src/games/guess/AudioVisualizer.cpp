/*
 * Gathers the bars below this object once at start, then on each update turns one spectrum sample
 * into the height of one bar. Bar i shows sample i, so hierarchy order decides which band a bar
 * follows.
 */
#include "games/guess/AudioVisualizer.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace brondel {

namespace {
// Depth-first, each parent before its own children.
void CollectBars(platform::GameObject& object, std::vector<platform::Ref<AudioVisualizerObj>>& bars) {
    for (const auto& child : object.children()) {
        if (auto* bar = child->GetComponent<AudioVisualizerObj>()) bars.push_back(bar->SelfRef<AudioVisualizerObj>());
        CollectBars(*child, bars);
    }
}
}  // namespace

void AudioVisualizer::Start() {
    audioVisualizerObjs.clear();
    CollectBars(gameObject(), audioVisualizerObjs);
    if (platform::GameObject* parent = gameObject().parent())
        if (auto* source = parent->GetComponent<platform::AudioSourceComponent>())
            audioSource = source->SelfRef<platform::AudioSourceComponent>();
}

void AudioVisualizer::Update() {
    platform::AudioSourceComponent* source = audioSource.Get();
    if (!source || platform::HiddenFromView(gameObject())) return;
    const Applied now{source,           source->Source().SpectrumRevision(), minHeight, maxHeight, visualizerColor,
                      visualizerSimple, audioVisualizerObjs.size()};
    // The spectrum revision is part of the comparison, so a new reading gets through even when the
    // settings stay the same.
    if (m_applied == now) return;
    m_applied = now;
    std::vector<float>& samples = m_samples;
    samples.assign(static_cast<size_t>(std::max(visualizerSimple, 0)), 0.0f);
    source->Source().GetSpectrumData(samples.data(), visualizerSimple, 0);
    // Surplus bars keep their last height and surplus samples go unused.
    const size_t count = std::min(audioVisualizerObjs.size(), samples.size());
    for (size_t i = 0; i < count; ++i) {
        AudioVisualizerObj* bar = audioVisualizerObjs[i].Get();
        if (!bar) continue;
        if (auto* image = bar->gameObject().GetComponent<platform::Image>()) image->color = visualizerColor;
        // With the default heights a sample of 0.1 gives 15 + 0.1 * 65 * 5 = 47.5, and 0.2 gives
        // 80.
        if (auto* rect = bar->gameObject().GetComponent<platform::RectTransform>())
            rect->sizeDelta.y = minHeight + samples[i] * (maxHeight - minHeight) * 5.0f;
    }
}

}  // namespace brondel
