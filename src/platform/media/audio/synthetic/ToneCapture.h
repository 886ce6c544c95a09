#pragma once

// The microphone of tests: a steady sine tone made on the capture's own clock (the virtual
// one in tests), so a recording's microphone can be found again by its frequency.

#include <string_view>

#include "platform/media/audio/PacedCapture.h"

namespace platform {

class ToneCapture final : public PacedCapture {
public:
    explicit ToneCapture(double frequency = 1000.0, float amplitude = 0.5f) : m_frequency(frequency), m_amplitude(amplitude) {}
    std::string_view Name() const override { return "tone"; }
    double frequency() const { return m_frequency; }

protected:
    void Produce(float* interleaved, size_t frameCount, uint64_t position) override;

private:
    double m_frequency;
    float m_amplitude;
};

}  // namespace platform
