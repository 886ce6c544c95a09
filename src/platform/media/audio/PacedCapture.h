#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/audio/AudioCapture.h"
#include "platform/media/audio/AudioClip.h"

namespace platform {

// A capture backend with no device clock: each Update makes exactly the sound of the time
// that passed, counted with the same rounding as the null output, so on the virtual clock a
// frame's capture and a frame's mix are the same number of samples. Subclasses say what
// the sound is.
class PacedCapture : public AudioCapture {
public:
    bool Open() override;
    void Close() override;
    void Update(double seconds) override;
    size_t Read(float* interleaved, size_t frameCount) override;
    bool lost() const override { return m_lost; }

    // As if the device were unplugged now (tests, and a script's lost microphone).
    void Lose() { m_lost = true; }
    // Frames made since Open.
    uint64_t position() const { return m_position; }

protected:
    // Fills frameCount frames that start `position` frames after Open.
    virtual void Produce(float* interleaved, size_t frameCount, uint64_t position) = 0;

private:
    bool m_open = false;
    bool m_lost = false;
    double m_elapsed = 0.0;
    uint64_t m_position = 0;
    std::vector<float> m_pending;
    size_t m_readOffset = 0;
};

// A sound file played as the microphone, from its start when the microphone opens, then
// silence once it is over (the file was decoded into a clip by the host's loader).
class ClipCapture final : public PacedCapture {
public:
    explicit ClipCapture(AudioClipPtr clip) : m_clip(std::move(clip)) {}
    std::string_view Name() const override { return "file"; }

protected:
    void Produce(float* interleaved, size_t frameCount, uint64_t position) override;

private:
    AudioClipPtr m_clip;
};

}  // namespace platform
