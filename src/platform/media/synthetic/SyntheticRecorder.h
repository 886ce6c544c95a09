#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/Recorder.h"

namespace platform {

class Logger;

// What the synthetic recorders of one test saw, shared with the test that made them.
struct SyntheticRecordingLog {
    struct Recording {
        std::filesystem::path file;
        std::vector<double> frameTimes;
        int64_t audioFrames = 0;
        // The sound itself, when the log keeps it (keepAudio).
        std::vector<float> audio;
        // The pictures' first pixel, enough to tell what was composed.
        std::vector<uint32_t> firstPixels;
        bool finished = false;
        bool abandoned = false;
    };
    std::mutex mutex;
    std::vector<Recording> recordings;
    // Set by a test: the next Start fails as a full disk would.
    bool failNextStart = false;
    // Set by a test: results wait until it is cleared (the encoder is still busy).
    bool holdResults = false;
    // Set by a test: recordings keep the sound they were given, not only its length.
    bool keepAudio = false;
};

// A recorder for tests: keeps what it was given in the shared log and, on Finish, writes a
// short stand-in file through the same temporary name and rename as the real one, so the
// app's bookkeeping of files can be checked without encoding anything.
std::unique_ptr<Recorder> CreateSyntheticRecorder(Logger& log, std::shared_ptr<SyntheticRecordingLog> recordings);

}  // namespace platform
