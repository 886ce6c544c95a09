/*
 * Builds immutable clips from stereo or mono samples; the mono path doubles each sample and then
 * goes through the stereo one.
 */
#include "platform/media/audio/AudioClip.h"

#include "platform/media/PcmStream.h"

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples) : m_name(std::move(name)), m_samples(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromStereo(std::string name, std::vector<float> interleaved) {
    // One pop is enough with two channels: 5 floats become 4, which is 2 frames.
    if (interleaved.size() % kMixChannels != 0) interleaved.pop_back();
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(interleaved)));
}

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
    std::vector<float> stereo;
    stereo.reserve(mono.size() * kMixChannels);
    for (float sample : mono) {
        stereo.push_back(sample);
        stereo.push_back(sample);
    }
    return FromStereo(std::move(name), std::move(stereo));
}

// The cast comes before the division to keep fractions: 24000 frames at 48 kHz give 0.5 seconds.
double AudioClip::Length() const { return static_cast<double>(FrameCount()) / kMixSampleRate; }

}  // namespace platform
