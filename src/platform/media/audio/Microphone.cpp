/*
 * Captures sound from one backend and copies it to every listener's own queue. Each frame
 * Microphone::Update drains the backend in blocks and appends them to the live streams, whose Read
 * or MixInto consume them, possibly on another thread. Each stream guards its queue, meter and
 * counters with its own mutex. Microphone holds the streams weakly, so a listener leaves by
 * dropping its pointer, and the device is closed at the next Update that finds none left.
 */
#include "platform/media/audio/Microphone.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

MicrophoneStream::MicrophoneStream(std::string name, size_t maxQueuedFrames)
    : m_name(std::move(name)), m_maxQueuedFrames(std::max<size_t>(maxQueuedFrames, 1)) {}

// Hands out whole frames and removes them from the queue. When fewer are waiting than asked for,
// the rest of the buffer is left untouched, so the caller must go by the returned count.
size_t MicrophoneStream::Read(float* interleaved, size_t frameCount) {
    std::lock_guard lock(m_mutex);
    const size_t frames = std::min(frameCount, m_queue.size() / kMixChannels);
    const size_t samples = frames * kMixChannels;
    std::copy_n(m_queue.begin(), samples, interleaved);
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(samples));
    return frames;
}

// Consumes from the same queue as Read, so a frame goes to whichever of the two takes it first.
size_t MicrophoneStream::MixInto(float* interleaved, size_t frameCount) {
    std::lock_guard lock(m_mutex);
    const size_t frames = std::min(frameCount, m_queue.size() / kMixChannels);
    const size_t samples = frames * kMixChannels;
    auto from = m_queue.begin();
    for (size_t i = 0; i < samples; ++i, ++from) interleaved[i] = std::clamp(interleaved[i] + *from, -1.0f, 1.0f);
    m_queue.erase(m_queue.begin(), from);
    return frames;
}

size_t MicrophoneStream::availableFrames() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size() / kMixChannels;
}

void MicrophoneStream::SetMuted(bool muted) {
    std::lock_guard lock(m_mutex);
    m_muted = muted;
}

bool MicrophoneStream::muted() const {
    std::lock_guard lock(m_mutex);
    return m_muted;
}

void MicrophoneStream::SetVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float MicrophoneStream::volume() const {
    std::lock_guard lock(m_mutex);
    return m_volume;
}

AudioLevel MicrophoneStream::TakeLevel() {
    std::lock_guard lock(m_mutex);
    AudioLevel level;
    level.peak = m_levelPeak;
    level.frames = m_levelFrames;
    // The squares are summed over every channel, hence the division by samples and not frames.
    // With two channels, 100 frames at 0.5 sum to 50; 50 / 200 is 0.25, whose root is 0.5. With no
    // frames the level stays at its default, avoiding a division by zero.
    if (m_levelFrames > 0) level.rms = static_cast<float>(std::sqrt(m_levelSquares / static_cast<double>(m_levelFrames * kMixChannels)));
    m_levelPeak = 0.0f;
    m_levelSquares = 0.0;
    m_levelFrames = 0;
    return level;
}

bool MicrophoneStream::lost() const {
    std::lock_guard lock(m_mutex);
    return m_lost;
}

uint64_t MicrophoneStream::capturedFrames() const {
    std::lock_guard lock(m_mutex);
    return m_captured;
}

uint64_t MicrophoneStream::droppedFrames() const {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

void MicrophoneStream::Append(const float* interleaved, size_t frameCount) {
    std::lock_guard lock(m_mutex);
    const float gain = m_muted ? 0.0f : m_volume;
    for (size_t i = 0; i < frameCount * kMixChannels; ++i) {
        // A broken device's NaN never reaches a recording.
        const float sample = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i] * gain, -1.0f, 1.0f) : 0.0f;
        m_queue.push_back(sample);
        m_levelPeak = std::max(m_levelPeak, std::fabs(sample));
        m_levelSquares += static_cast<double>(sample) * sample;
    }
    m_levelFrames += frameCount;
    m_captured += frameCount;
    const size_t limit = m_maxQueuedFrames * kMixChannels;
    // The oldest sound goes first. With a limit of 100 frames, 90 waiting and 30 arriving, the 20
    // oldest are dropped, while m_captured still grows by 30.
    if (m_queue.size() > limit) {
        const size_t excess = m_queue.size() - limit;
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(excess));
        m_dropped += excess / kMixChannels;
    }
}

void MicrophoneStream::MarkLost() {
    std::lock_guard lock(m_mutex);
    m_lost = true;
}

// Streams still held by callers keep no reference to this object and can go on reading what they
// have queued.
Microphone::~Microphone() { CloseBackend(); }

void Microphone::SetBackend(std::unique_ptr<AudioCapture> backend) {
    // Must run while the old backend is still in place, so that it is closed before being
    // replaced.
    CloseBackend();
    m_backend = std::move(backend);
    if (m_backend) m_log.Info("Microphone: {}", m_backend->Name());
}

std::string_view Microphone::backendName() const { return m_backend ? m_backend->Name() : std::string_view("none"); }

std::shared_ptr<MicrophoneStream> Microphone::Open(std::string name, double maxQueuedSeconds) {
    if (!m_backend) {
        m_log.Info("Microphone: this device has none; '{}' goes without it", name);
        return nullptr;
    }
    // A lost device may be back: try it afresh.
    if (m_lost) CloseBackend();
    // Also entered after a loss, since CloseBackend cleared m_open just above.
    if (!m_open) {
        if (!m_backend->Open()) {
            m_log.Warning("Microphone: the {} microphone cannot be opened; '{}' goes without it", m_backend->Name(), name);
            return nullptr;
        }
        m_open = true;
        m_log.Info("Microphone: the {} microphone is open", m_backend->Name());
    }
    const double seconds = std::isfinite(maxQueuedSeconds) && maxQueuedSeconds > 0 ? maxQueuedSeconds : kDefaultQueueSeconds;
    // A very short duration can truncate to 0 frames; the stream's constructor raises that to 1.
    auto stream = std::make_shared<MicrophoneStream>(std::move(name), static_cast<size_t>(seconds * kMixSampleRate));
    m_streams.push_back(stream);
    return stream;
}

void Microphone::Update(double seconds) {
    if (!m_open) return;
    // Done before the m_lost check, so a lost device is also closed once its last listener is
    // gone.
    std::erase_if(m_streams, [](const std::weak_ptr<MicrophoneStream>& stream) { return stream.expired(); });
    if (m_streams.empty()) {
        CloseBackend();
        return;
    }
    if (m_lost) return;
    m_backend->Update(seconds);
    constexpr size_t kBlockFrames = 1024;
    m_block.resize(kBlockFrames * kMixChannels);
    while (true) {
        // Capped in case a backend reports more than it was asked for, as Append would then read
        // past the block.
        const size_t got = std::min(m_backend->Read(m_block.data(), kBlockFrames), kBlockFrames);
        if (got == 0) break;
        for (const auto& weak : m_streams)
            if (auto stream = weak.lock()) stream->Append(m_block.data(), got);
        // A short block means the backend is drained: 2500 waiting frames arrive as 1024, 1024 and
        // 452, and the loop ends.
        if (got < kBlockFrames) break;
    }
    // Checked after draining, so sound captured before the loss still reaches the streams.
    if (m_backend->lost()) {
        m_lost = true;
        m_log.Warning("Microphone: the {} microphone went away; what follows is silence", m_backend->Name());
        for (const auto& weak : m_streams)
            if (auto stream = weak.lock()) stream->MarkLost();
    }
}

// Keeps the backend object and the stream list, so a later Open can start the same device again.
// Calling it when nothing is open only clears the flags.
void Microphone::CloseBackend() {
    if (m_open && m_backend) {
        m_backend->Close();
        m_log.Info("Microphone: closed");
    }
    m_open = false;
    m_lost = false;
}

}  // namespace platform
