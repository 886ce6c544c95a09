// The recorder of unit tests: no encoder, no thread; every call is recorded in the shared
// log and a finished recording is a small text file.
#include "platform/media/synthetic/SyntheticRecorder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace platform {

namespace {

// Keeps the state of one recording at a time and writes what happens to it into the shared log.
// Start adds an entry and creates the partial file, the Push methods fill the entry, Finish only
// marks the recording as finishing, and TakeResult renames the file and reports the outcome once.
// The log's mutex guards the entries and the test's switches; the recorder's own members are used
// outside it, so its methods are meant to be called from one thread.
class SyntheticRecorder final : public Recorder {
public:
    SyntheticRecorder(Logger& log, std::shared_ptr<SyntheticRecordingLog> recordings) : m_log(log), m_recordings(std::move(recordings)) {}

    bool Start(const std::filesystem::path& file, const RecordingSettings& settings) override {
        std::lock_guard lock(m_recordings->mutex);
        // The exchange clears the switch as it reads it, so one request fails exactly one Start.
        // The failure comes before an entry or a file is made, leaving the log without a trace of
        // it.
        if (std::exchange(m_recordings->failNextStart, false)) {
            m_log.Error("Recorder: cannot record to {}: the disk is full", file.string());
            return false;
        }
        m_settings = settings;
        m_file = file;
        // An index rather than a pointer or reference, because another recorder sharing the log
        // may add an entry and make the vector move its elements.
        m_index = m_recordings->recordings.size();
        // The values follow the field order of Recording: file, frameTimes, audioFrames, audio,
        // firstPixels, finished, abandoned. A field added in between has to be added here too.
        m_recordings->recordings.push_back({file, {}, 0, {}, {}, false, false});
        std::filesystem::path partial = file;
        partial += kPartialSuffix;
        files::WriteAllAtomic(partial, "recording");
        m_recording = true;
        return true;
    }
    bool isRecording() const override { return m_recording; }
    void PushVideo(const Texture& frame, double seconds) override {
        if (!m_recording) return;
        std::lock_guard lock(m_recordings->mutex);
        auto& recording = m_recordings->recordings[m_index];
        recording.frameTimes.push_back(seconds);
        uint32_t pixel = 0;
        // Copies the first four bytes as they lie in memory, so the number depends on the
        // machine's byte order. A picture without pixels is logged as 0, which keeps firstPixels
        // in step with frameTimes.
        if (frame.rgba.size() >= 4) std::memcpy(&pixel, frame.rgba.data(), 4);
        recording.firstPixels.push_back(pixel);
        m_lastFrame = seconds;
    }
    void PushAudio(const float* interleaved, size_t frameCount) override {
        if (!m_recording) return;
        std::lock_guard lock(m_recordings->mutex);
        auto& recording = m_recordings->recordings[m_index];
        recording.audioFrames += static_cast<int64_t>(frameCount);
        // audioFrames counts samples per channel, while the interleaved buffer holds kMixChannels
        // values for each of them.
        if (m_recordings->keepAudio) recording.audio.insert(recording.audio.end(), interleaved, interleaved + frameCount * kMixChannels);
    }
    void Finish() override {
        if (!m_recording) return;
        m_recording = false;
        m_finishing = true;
    }
    // Gives the result once: m_finishing is cleared here, so a second call returns nothing. While
    // holdResults is set it stays pending and can be asked for again.
    std::optional<RecordingResult> TakeResult() override {
        if (!m_finishing) return std::nullopt;
        std::lock_guard lock(m_recordings->mutex);
        if (m_recordings->holdResults) return std::nullopt;
        m_finishing = false;
        auto& recording = m_recordings->recordings[m_index];
        recording.finished = true;
        std::filesystem::path partial = m_file;
        partial += kPartialSuffix;
        RecordingResult result;
        result.ok = files::CommitRename(partial, m_file);
        result.file = m_file;
        result.framesWritten = static_cast<int64_t>(recording.frameTimes.size());
        // The longer of picture and sound. The last picture lasts one frame period beyond its
        // time: at 25 frames per second, a last frame at 1.96 s ends at 2.0 s, and 2.5 s of sound
        // would make the result 2.5.
        result.seconds = std::max(recording.frameTimes.empty() ? 0.0 : m_lastFrame + 1.0 / m_settings.framesPerSecond,
                                  static_cast<double>(recording.audioFrames) / kMixSampleRate);
        if (!result.ok) result.problem = "cannot rename the finished file into place";
        return result;
    }
    std::optional<RecordingResult> WaitForResult() override {
        {
            // The block releases the mutex before TakeResult locks it again; a std::mutex must not
            // be locked twice by one thread. Clearing holdResults stands in for waiting, and it
            // stays cleared for every recorder on this log.
            std::lock_guard lock(m_recordings->mutex);
            m_recordings->holdResults = false;
        }
        return TakeResult();
    }
    void Abandon() override {
        // Nothing to abandon before a Start or after the result was taken, so a finished entry is
        // not marked as abandoned.
        if (!m_recording && !m_finishing) return;
        m_recording = m_finishing = false;
        std::lock_guard lock(m_recordings->mutex);
        m_recordings->recordings[m_index].abandoned = true;
    }

private:
    Logger& m_log;
    std::shared_ptr<SyntheticRecordingLog> m_recordings;
    RecordingSettings m_settings;
    std::filesystem::path m_file;
    size_t m_index = 0;
    double m_lastFrame = 0.0;
    bool m_recording = false;
    bool m_finishing = false;
};

}  // namespace

std::unique_ptr<Recorder> CreateSyntheticRecorder(Logger& log, std::shared_ptr<SyntheticRecordingLog> recordings) {
    return std::make_unique<SyntheticRecorder>(log, std::move(recordings));
}

}  // namespace platform
