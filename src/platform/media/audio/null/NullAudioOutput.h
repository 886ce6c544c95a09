#pragma once

// The output with no device: nothing plays, and the mixer advances only when told to.
// Tests and headless runs choose it, so sound follows the virtual clock to the frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/media/audio/AudioOutput.h"

namespace platform {

class AudioMixer;

enum class Capture { No, Yes };

class NullAudioOutput : public AudioOutput {
public:
    explicit NullAudioOutput(AudioMixer& mixer, Capture capture = Capture::No);

    std::string_view Name() const override { return "null"; }
    bool HasDevice() const override { return false; }
    void Update(double seconds) override { Advance(seconds); }

    // Renders the frames that fall within the next `seconds`; fractions carry over, so
    // sixty steps of 1/60 s render exactly one second.
    void Advance(double seconds);
    void AdvanceFrames(size_t frameCount);

    uint64_t RenderedFrames() const { return m_renderedFrames; }
    // Everything rendered since construction or ClearCapture, when capturing.
    const std::vector<float>& Captured() const { return m_captured; }
    void ClearCapture() { m_captured.clear(); }

private:
    static constexpr size_t kBlockFrames = 1024;
    void RenderFrames(size_t frameCount);

    AudioMixer& m_mixer;
    Capture m_capture;
    double m_elapsedSeconds = 0.0;
    uint64_t m_renderedFrames = 0;
    std::vector<float> m_block;
    std::vector<float> m_captured;
};

}  // namespace platform
