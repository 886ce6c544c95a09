/*
 * Plays generated tones through the audio mixer and checks how two visualisers of the same source
 * respond: a circle of 92 bars and a row of eight UI bars. The fixture places both under the
 * object that holds the source, so one canvas group there governs them together. A test starts a
 * clip, lets time pass so that the spectrum is read, and then looks at bar levels, drawn meshes or
 * rectangle heights. Bars rise at once but fall over time, so a test that plays a second sound has
 * to let the first die away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/Prefab.h"
#include "games/guess/AudioVisualizer.h"
#include "games/guess/Spectrum.h"
#include "games/guess/SpectrumElement.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

// Hz of one slot of the 2048-slot spectrum.
constexpr double kSlotHz = platform::kMixSampleRate / 4096.0;

// The default 2 s outlasts the waits in these tests, so a tone does not end before its bars are
// read.
platform::AudioClipPtr Sine(double hz, double amplitude, double seconds = 2.0) {
    std::vector<float> samples(static_cast<size_t>(seconds * platform::kMixSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / platform::kMixSampleRate));
    return platform::AudioClip::FromMono("tone", samples);
}

// The question's source with both visualisers under it, as on the guess screen.
class SpectrumTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        LoadScene();
        platform::GameObject& holder = engine().CreateObject("QuestionSound");
        source = &holder.AddComponent<platform::AudioSourceComponent>();

        platform::GameObject& spectrumObject = engine().CreateObject("Spectrum");
        spectrumObject.SetParent(&holder);
        // Inactive until the source and the bar template are set, since the bars are made from
        // that template.
        spectrumObject.SetActive(false);
        spectrum = &spectrumObject.AddComponent<Spectrum>();
        spectrum->audioSource = source->SelfRef<platform::AudioSourceComponent>();
        spectrum->elementTemplate = Prefab::Make("Bar", [](platform::GameObject& root) {
            platform::RectOf(root).sizeDelta = {4, 4};
            // The quad stands on y = 0 and is 4 high. That is the resting height the tests expect,
            // with the shown level added on top.
            root.AddComponent<platform::MeshGraphic>().mesh = platform::Mesh::Quad({-1, 0, 2, 4});
            root.AddComponent<SpectrumElement>();
        });
        spectrumObject.SetActive(true);

        platform::GameObject& visualizerObject = engine().CreateObject("AudioVisualizer");
        visualizerObject.SetParent(&holder);
        for (int i = 0; i < 8; ++i) {
            platform::GameObject& bar = engine().CreateObject("Bar" + std::to_string(i));
            bar.SetParent(&visualizerObject);
            platform::RectOf(bar).sizeDelta = {10, 1};
            bar.AddComponent<platform::Image>();
            bar.AddComponent<AudioVisualizerObj>();
        }
        // Added once its eight bars exist as children; the tests reach them through this
        // component's own list, in the same order.
        visualizer = &visualizerObject.AddComponent<AudioVisualizer>();
        Frames(1);
    }

    void Play(platform::AudioClipPtr clip) {
        source->SetClip(std::move(clip));
        source->Play();
    }
    // Uses a checked index, so a missing bar raises an exception instead of reading past the list.
    SpectrumElement& Bar(size_t i) { return *spectrum->spectrumElements.at(i); }
    // The comparison is strict, so equal bars resolve to the lowest index and a flat spectrum
    // gives 0. A result such as 40 therefore proves that the bar really rose.
    size_t HighestBar() {
        size_t best = 0;
        for (size_t i = 0; i < spectrum->spectrumElements.size(); ++i)
            if (Bar(i)._currentScale > Bar(best)._currentScale) best = i;
        return best;
    }
    float VisualizerHeight(size_t i) {
        return visualizer->audioVisualizerObjs.at(i)->gameObject().GetComponent<platform::RectTransform>()->sizeDelta.y;
    }

    platform::AudioSourceComponent* source = nullptr;
    Spectrum* spectrum = nullptr;
    AudioVisualizer* visualizer = nullptr;
};

TEST_F(SpectrumTest, APureToneThroughTheMixerLiftsTheBarOfItsBandHighest) {
    struct Case {
        const char* name;
        double hz;
        size_t bar;  // its slot less the two skipped ones
    };
    // The first two slots have no bar, so slot 42 drives bar 42 - 2 = 40 and slot 85 drives bar
    // 83. The second tone is not centred on its slot and spreads into the neighbours, yet the
    // nearest bar must still lead.
    const Case cases[] = {{"centred on slot 42", 42 * kSlotHz, 40}, {"1 kHz, nearest slot 85", 1000.0, 83}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(Sine(c.hz, 0.5));
        // The 2048 slots come from a window of 4096 samples, less than a tenth of a second at 44.1
        // or 48 kHz, so the window is full of tone by now.
        Advance(0.3);
        EXPECT_EQ(HighestBar(), c.bar);
        // The level the bar last jumped to; between readings it falls, as any bar does.
        EXPECT_GT(Bar(c.bar)._peakScale, 70.0f) << "a full-scale tone is near 80 dB above the reference";
        // The bar's mesh stretches its upper half by the level shown.
        auto* graphic = Bar(c.bar).gameObject().GetComponent<platform::MeshGraphic>();
        EXPECT_NEAR(graphic->DrawnRect().height, 4 + Bar(c.bar).ShownValue(), 1e-3f);
        EXPECT_FLOAT_EQ(graphic->DrawnRect().y, 0) << "the foot of the bar stays on the circle";
        source->Stop();
        // Lets the bars fall to zero, or what is left of the first tone could outrank the bar of
        // the second.
        Advance(0.5);
    }
}

// A closed screen fades out and stays active: its visualisers wait, and take up the sound
// again when it is shown.
TEST_F(SpectrumTest, UnderAFadedOutGroupTheBarsWaitAndFollowTheSoundWhenShownAgain) {
    // The group sits on the source's object, above both visualisers, so its alpha applies to the
    // circle and to the UI bars.
    auto& group = source->gameObject().AddComponent<platform::CanvasGroup>();
    group.alpha = 0;
    Play(Sine(42 * kSlotHz, 0.5));
    Advance(0.3);
    EXPECT_EQ(Bar(40)._currentScale, 0.0f);
    EXPECT_FLOAT_EQ(VisualizerHeight(0), visualizer->minHeight) << "the UI bars keep their resting height too";

    // Half visible is enough: the bars must move during the fade and not wait for full alpha. The
    // tone has been playing all along, so it needs no restart.
    group.alpha = 0.5f;  // fading in
    Advance(0.1);
    EXPECT_EQ(HighestBar(), 40u);
    EXPECT_GT(VisualizerHeight(0), visualizer->minHeight);
}

TEST_F(SpectrumTest, SilenceLeavesEveryBarFlat) {
    Play(platform::AudioClip::FromMono("silence", std::vector<float>(platform::kMixSampleRate, 0.0f)));
    Advance(0.5);
    for (size_t i = 0; i < spectrum->spectrumElements.size(); ++i) {
        // ASSERT ends the test at the first bar that fails, which avoids a long list of identical
        // failures.
        ASSERT_EQ(Bar(i)._currentScale, 0.0f) << i;
        ASSERT_FLOAT_EQ(Bar(i).gameObject().GetComponent<platform::MeshGraphic>()->DrawnRect().height, 4) << i;
    }
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(VisualizerHeight(i), visualizer->minHeight) << i;
}

TEST_F(SpectrumTest, ABarJumpsToALouderLevelAndFallsBackLinearlyWithinTheReleaseTime) {
    // The bar is driven by hand with no clip playing, so the levels below come from SetScale and
    // the fall alone.
    SpectrumElement& bar = Bar(10);
    bar.SetScale(-6.0f);
    EXPECT_EQ(bar._currentScale, 0.0f) << "a level below the reference never raises a bar";
    // Half the reference is quieter than the reference, so its level is negative, like the -6
    // tried above.
    EXPECT_LT(spectrum->LevelOf(spectrum->refValue / 2), 0.0f);
    bar.SetScale(60.0f);
    EXPECT_EQ(bar._currentScale, 60.0f);
    struct Step {
        double after;
        float level;
    };
    // From 60 the bar reaches zero in 0.2 s, a fall of 300 a second: 30 after 0.1 s, 15 after 0.15
    // s and 0 after 0.2 s. The last step shows that it stops at zero and does not go below.
    const Step steps[] = {{0.1, 30.0f}, {0.05, 15.0f}, {0.05, 0.0f}, {0.5, 0.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        Advance(step.after);
        EXPECT_NEAR(bar._currentScale, step.level, 1.0f);
    }
    bar.SetScale(20.0f);
    // A bar takes the same 0.2 s to fall from any peak, so 20 has dropped to about 15 here. The
    // new level of 10 is still below that and must be ignored.
    Advance(0.05);
    bar.SetScale(10.0f);
    EXPECT_NEAR(bar._peakScale, 20.0f, 1e-4f) << "a quieter level does not reset a falling bar";
}

TEST_F(SpectrumTest, TheBarsStandInAMirroredCircleAndTheDevelopmentKeysSwitchLayoutAndScaling) {
    ASSERT_EQ(spectrum->spectrumElements.size(), 92u);
    auto rect = [this](size_t i) { return Bar(i).gameObject().GetComponent<platform::RectTransform>(); };
    EXPECT_FLOAT_EQ(rect(0)->localRotation, 0);
    EXPECT_NEAR(rect(0)->anchoredPosition.y, 100, 1e-3f);
    // Neighbouring places on the circle are 360 / 92, about 3.91 degrees, apart. Bar 0 stands at
    // the top, bar 1 one step to one side and bar 2 one step to the other, so their x positions
    // are opposite.
    EXPECT_NEAR(rect(1)->localRotation, 360.0f / 92, 1e-4f);
    EXPECT_NEAR(rect(2)->localRotation, -360.0f / 92, 1e-4f);
    EXPECT_NEAR(rect(1)->anchoredPosition.x, -rect(2)->anchoredPosition.x, 1e-3f);
    // Any bar must lie at the radius of 100; 57 is simply one far from the top.
    const float length = std::hypot(rect(57)->anchoredPosition.x, rect(57)->anchoredPosition.y);
    EXPECT_NEAR(length, 100, 1e-3f);

    platform::Input& input = platform::Input::Of(engine());
    input.InjectKeyDown(platform::KeyCode::H);
    Frames(1);
    input.InjectKeyUp(platform::KeyCode::H);
    Frames(1);
    // In a row the bars are 1.5 apart and start at -69, half of 92 * 1.5 = 138. The last one
    // stands at 91 * 1.5 - 69 = 67.5, with its rotation cleared.
    EXPECT_FLOAT_EQ(rect(0)->anchoredPosition.x, -69.0f);
    EXPECT_FLOAT_EQ(rect(91)->anchoredPosition.x, 91 * 1.5f - 69.0f);
    EXPECT_FLOAT_EQ(rect(91)->localRotation, 0);

    Play(Sine(42 * kSlotHz, 0.5));
    // The key stays down for the whole wait, so the switch must act on the press and not again on
    // later frames.
    input.InjectKeyDown(platform::KeyCode::M);
    Advance(0.4);  // past the rise of every bar at the tone's onset
    EXPECT_FALSE(Bar(40).useMeshScaling);
    EXPECT_GT(rect(40)->localScale.y, 50.0f) << "the transform stretches instead of the mesh";
    // The mesh has to return to its own height, or the bar would be stretched twice.
    EXPECT_FLOAT_EQ(Bar(40).gameObject().GetComponent<platform::MeshGraphic>()->DrawnRect().height, 4);
    EXPECT_FLOAT_EQ(rect(0)->localScale.y, 1.0f) << "a quiet bar keeps at least its own size";
}

// Unlike the circle, this row skips no slots, so slot 3 drives bar 3. Its height is the minimum
// plus magnitude times span times 5: at 0.25 that is 1.25 times the span, so a bar can rise above
// `maxHeight`.
TEST_F(SpectrumTest, TheUiBarsFollowTheLowestSlotsOfTheSmallSpectrum) {
    // Slot 3 of the 64-slot spectrum.
    Play(Sine(3 * platform::kMixSampleRate / 128.0, 0.5));
    Advance(0.2);
    size_t tallest = 0;
    for (size_t i = 0; i < 8; ++i)
        if (VisualizerHeight(i) > VisualizerHeight(tallest)) tallest = i;
    EXPECT_EQ(tallest, 3u);
    // 0.25 is the slot's magnitude for a half-scale sine.
    EXPECT_NEAR(VisualizerHeight(3), visualizer->minHeight + 0.25f * (visualizer->maxHeight - visualizer->minHeight) * 5, 0.5f);
    auto* image = visualizer->audioVisualizerObjs[0]->gameObject().GetComponent<platform::Image>();
    EXPECT_EQ(image->color, visualizer->visualizerColor);
}

}  // namespace
}  // namespace brondel
