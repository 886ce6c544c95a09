#pragma once

#include <cstddef>
#include <span>

namespace platform {

// How strongly one frequency sounds in a span of interleaved stereo mixer-format sound
// (both channels averaged), as the amplitude of a sine at that frequency: a full-scale
// tone reads about 1, a tone at half scale about 0.5, silence 0. Goertzel's filter, so a
// check of one frequency costs one pass and no FFT.
float ToneLevel(std::span<const float> interleaved, double frequency, int sampleRate);

}  // namespace platform
