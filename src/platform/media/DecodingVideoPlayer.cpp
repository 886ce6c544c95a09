/*
 * Plays a video file against a clock that the caller advances through `Update`. The setters only
 * store the wanted source; the control calls and `Update` first run `ApplySource`, which stops
 * playback when the source differs from the one in use. Preparing starts a `DecodeSession` on its
 * own thread, `CollectPrepare` picks up the outcome, and `ShowDueFrame` moves the picture for the
 * current time into the target texture. Queue, generation and seek request are shared with the
 * worker and touched only under the session's mutex. Listeners are called at the end of `Update`.
 */
#include "platform/media/DecodingVideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/media/VideoSource.h"

namespace platform {

namespace {

// Clock sums of many small steps land a hair short of a frame's exact time.
constexpr double kTimeEpsilon = 1e-6;
// A jump longer than this seeks instead of decoding every frame in between.
constexpr double kSeekInsteadOfDecodingSeconds = 1.0;

}  // namespace

DecodingVideoPlayer::DecodingVideoPlayer(Logger& logger, VideoDecoderFactory decoderFactory, VideoPlayerOptions options)
    : m_logger(logger), m_decoderFactory(std::move(decoderFactory)), m_options(options) {}

// The worker must be joined before the session goes, since a thread object destroyed while
// joinable ends the program.
DecodingVideoPlayer::~DecodingVideoPlayer() { EndSession(); }

void DecodingVideoPlayer::SetSourceMode(VideoSourceMode mode) { m_sourceMode = mode; }

void DecodingVideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) { m_clip = std::move(clip); }

void DecodingVideoPlayer::SetUrl(std::string url) { m_url = std::move(url); }

bool DecodingVideoPlayer::SourceChanged() const {
    const auto [path, refusal] = ResolveSource();
    return path != m_path || refusal != m_refusal || m_audioTrack != m_sourceTrack;
}

std::pair<std::filesystem::path, std::string> DecodingVideoPlayer::ResolveSource() const {
    VideoSource source = ResolveVideoSource(m_sourceMode, m_clip.get(), m_url);
    return {std::move(source.path), std::move(source.refusal)};
}

// Compares the resolved source with the one in use and returns early when they match, so frequent
// calls do not disturb a running session. A changed sound track also counts, because the decoder
// is opened for one track.
void DecodingVideoPlayer::ApplySource() {
    auto [path, refusal] = ResolveSource();
    if (path == m_path && refusal == m_refusal && m_audioTrack == m_sourceTrack) {
        return;
    }
    Stop();
    m_path = std::move(path);
    m_refusal = std::move(refusal);
    m_sourceTrack = m_audioTrack;
    m_preparedClip.reset();
}

void DecodingVideoPlayer::Prepare() {
    ApplySource();
    if (m_prepared) {
        // Preparing again does not reopen anything, but the listeners are still told at the next
        // `Update`.
        m_preparedEventDue = true;
        return;
    }
    if (m_session) {
        return;
    }
    if (m_path.empty()) {
        m_logger.Warning("Video: nothing to prepare, the source is empty");
        return;
    }
    if (!m_refusal.empty()) {
        m_logger.Error("Video: cannot prepare '{}': {}", m_path.string(), m_refusal);
        return;
    }
    StartSession();
}

void DecodingVideoPlayer::StartSession() {
    m_session = std::make_unique<DecodeSession>();
    m_lateReported = false;
    DecodeSession* session = m_session.get();
    // The thread gets its own copies of the path, track and start time and shares ownership of the
    // sound buffer, so it never reads the player's members. The raw session pointer holds because
    // `EndSession` joins before it frees.
    session->worker = std::thread([session, factory = m_decoderFactory, path = m_path, track = m_sourceTrack, start = m_time,
                                   audio = m_audio] { session->Run(factory, path, track, start, audio); });
}

void DecodingVideoPlayer::EndSession() {
    if (!m_session) {
        return;
    }
    {
        std::lock_guard lock(m_session->mutex);
        // Set under the mutex, so the worker cannot miss the wake-up between checking its
        // condition and going to sleep.
        m_session->stop = true;
        m_session->changed.notify_all();
    }
    // Joined with the mutex released, because the worker needs it to notice `stop`. A decode in
    // progress is finished first, so this can block for that long.
    m_session->worker.join();
    m_session.reset();
}

void DecodingVideoPlayer::Play() {
    ApplySource();
    if (!m_prepared) {
        Prepare();
        // Records the wish to play only when a session is under way; the clock itself waits until
        // preparation is done.
        m_playing = m_session != nullptr;
        return;
    }
    // Playing again from the end starts over, while a player that is already running is left where
    // it is.
    if (!m_playing && m_time + kTimeEpsilon >= m_info.length) {
        Seek(0.0);
    }
    m_playing = true;
}

void DecodingVideoPlayer::Pause() {
    ApplySource();
    m_playing = false;
    m_audio->SetPlaying(false);
}

void DecodingVideoPlayer::Stop() {
    m_playing = false;
    // The worker has to be gone before the sound buffer is reset below, or it could still add
    // sound from the old position.
    EndSession();
    m_pendingStart.reset();
    m_prepared = false;
    m_preparedEventDue = false;
    m_endEventDue = false;
    m_time = 0.0;
    m_audio->SetPlaying(false);
    m_audio->Reset(0.0);
}

void DecodingVideoPlayer::StepForward() {
    ApplySource();
    if (!m_prepared) {
        m_logger.Debug("Video: step forward ignored, not prepared");
        return;
    }
    const double frameRate = m_info.frameRate > 0.0 ? m_info.frameRate : 30.0;
    // The small addition keeps rounding from repeating a frame: at 30 frames per second a time of
    // 0.09999 gives 2.9997, which still counts as frame 3, so the step goes to frame 4.
    const double frame = std::floor(m_time * frameRate + 1e-3);
    m_time = std::min((frame + 1.0) / frameRate, m_info.length);
    ShowDueFrame();
}

void DecodingVideoPlayer::SetTime(double seconds) {
    ApplySource();
    if (!std::isfinite(seconds)) {
        return;
    }
    seconds = std::max(0.0, seconds);
    if (!m_prepared) {
        // Where playback starts once prepared.
        if (m_session) {
            // The worker already took its own start time, so this one is kept until
            // `CollectPrepare` can seek to it. Without a session, `m_time` is enough, as
            // `StartSession` passes it on.
            m_pendingStart = seconds;
        } else {
            m_time = seconds;
        }
        return;
    }
    Seek(std::min(seconds, m_info.length));
    ShowDueFrame();
}

// Needs a session. Moves the clock and leaves the request for the worker; the picture on screen
// stays until `ShowDueFrame` finds one for the new time.
void DecodingVideoPlayer::Seek(double seconds) {
    m_time = seconds;
    std::lock_guard lock(m_session->mutex);
    // Together with emptying the queue, this discards the old position: queued pictures go now,
    // and the one being decoded is rejected when it arrives.
    ++m_session->generation;
    m_session->seekPending = true;
    m_session->seekTime = seconds;
    m_session->endOfStream = false;
    m_session->decodeError.clear();
    for (auto& queued : m_session->queue) {
        m_session->Recycle(std::move(queued.frame.rgba));
    }
    m_session->queue.clear();
    m_audio->Reset(seconds);
    m_session->changed.notify_all();
}

void DecodingVideoPlayer::SetMute(bool mute) {
    m_mute = mute;
    m_audio->SetMute(mute);
}

void DecodingVideoPlayer::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    m_audio->SetVolume(m_volume);
}

void DecodingVideoPlayer::CollectPrepare() {
    if (!m_session || m_prepared) {
        return;
    }
    std::unique_lock lock(m_session->mutex);
    // In this mode the call blocks until the session has opened or failed, or the wait runs out;
    // otherwise it just looks at the state and tries again at the next `Update`.
    if (m_options.prepareCompletion == PrepareCompletion::NextUpdate) {
        const auto wait = std::chrono::duration<double>(m_options.maxDecoderWaitSeconds);
        m_session->changed.wait_for(lock, wait, [&] { return m_session->state != DecodeSession::State::Opening; });
    }
    switch (m_session->state) {
    case DecodeSession::State::Opening: return;
    case DecodeSession::State::Failed: {
        const std::string reason = m_session->error;
        // Released before `EndSession`, which locks the same mutex; the reason was copied because
        // the session is about to be freed.
        lock.unlock();
        m_logger.Error("Video: cannot prepare '{}': {}", m_path.string(), reason);
        EndSession();
        m_playing = false;
        return;
    }
    case DecodeSession::State::Opened: m_info = m_session->info; break;
    }
    // `Seek` and `ShowDueFrame` below lock the mutex themselves.
    lock.unlock();
    m_prepared = true;
    m_preparedEventDue = true;
    auto clip = std::make_shared<VideoClip>();
    clip->name = m_path.stem().string();
    clip->path = m_path;
    clip->length = m_info.length;
    clip->width = m_info.width;
    clip->height = m_info.height;
    clip->audioTracks = m_info.audioTracks;
    clip->audioTrack = m_info.audioTrack;
    m_preparedClip = std::move(clip);
    if (m_info.audioTracks > 0 && m_info.audioTrack != m_sourceTrack)
        m_logger.Warning("Video: '{}' has {} sound track(s), none numbered {}; track {} plays", m_path.string(), m_info.audioTracks,
                         m_sourceTrack, m_info.audioTrack);
    // A start time chosen before the length was known may lie past the end.
    m_time = std::min(m_time, m_info.length);
    if (m_pendingStart) {
        Seek(std::min(*m_pendingStart, m_info.length));
        m_pendingStart.reset();
    }
    ShowDueFrame();
}

// Drops pictures that have been overtaken, waits a limited time until it is certain which one
// belongs to the current time, and moves that one into the target. When none is due, the texture
// keeps what it has.
void DecodingVideoPlayer::ShowDueFrame() {
    if (!m_session) {
        return;
    }
    DecodeSession& session = *m_session;
    const double due = m_time + kTimeEpsilon;
    std::unique_lock lock(session.mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                 std::chrono::duration<double>(m_options.maxDecoderWaitSeconds));
    bool frontIsDue = false;
    for (;;) {
        auto& queue = session.queue;
        bool dropped = false;
        // A picture is dropped once its successor is due too. With pictures at 0, 0.033, 0.067 and
        // 0.1 and a time of 0.07, the first two go and 0.067 stays in front.
        while (queue.size() >= 2 && queue[1].frame.time <= due) {
            session.Recycle(std::move(queue.front().frame.rgba));
            queue.pop_front();
            dropped = true;
        }
        if (dropped) {
            // The queue has room again, so the worker may be waiting for this.
            session.changed.notify_all();
        }
        frontIsDue = !queue.empty() && queue.front().frame.time <= due;
        // The front frame is the one to show only once the frame after it is known to be later.
        const bool settled = session.endOfStream || session.stop || (!queue.empty() && (!frontIsDue || queue.size() >= 2));
        if (settled && !session.seekPending) {
            break;
        }
        // Waiting releases the mutex so the worker can deliver. With a wait of zero the deadline
        // has already passed, and the timeout branch decides at once.
        if (session.changed.wait_until(lock, deadline) == std::cv_status::timeout) {
            frontIsDue = !session.seekPending && !queue.empty() && queue.front().frame.time <= due;
            // Without a wait (the window) a due frame whose successor is not known yet is
            // simply shown; only a decoder with nothing due to show is behind. The last
            // frame stays up meanwhile and the sound keeps to the clock.
            const bool behind = m_options.maxDecoderWaitSeconds > 0 || !frontIsDue;
            if (behind && !m_lateReported) {
                // Reported once per session, since a slow decoder would otherwise log on every
                // update.
                m_lateReported = true;
                m_logger.Warning("Video: the decoder of '{}' is late at {:.3f} s; showing what is ready", m_path.string(), m_time);
            }
            break;
        }
    }
    if (!session.decodeError.empty()) {
        m_logger.Warning("Video: decoding '{}' stopped early: {}", m_path.string(), session.decodeError);
        // Cleared after logging so that later calls do not repeat it.
        session.decodeError.clear();
    }
    if (!frontIsDue) {
        return;
    }
    VideoFrame frame = std::move(session.queue.front().frame);
    // A shown picture leaves the queue, so later calls leave the texture and its version alone
    // until the next one is due.
    session.queue.pop_front();
    session.changed.notify_all();
    if (m_target) {
        Texture& texture = *m_target;
        texture.width = frame.width;
        texture.height = frame.height;
        // Swapping avoids copying the pixels, and the texture's previous buffer goes back to the
        // pool below for a later decode.
        texture.rgba.swap(frame.rgba);
        texture.opaque = frame.opaque;
        ++texture.version;
    }
    session.Recycle(std::move(frame.rgba));
}

void DecodingVideoPlayer::Update(double dt) {
    ApplySource();
    const bool wasPrepared = m_prepared;
    CollectPrepare();
    if (m_prepared) {
        // The clock starts on the frame after the one that reports prepared.
        if (wasPrepared && m_playing && dt > 0.0) {
            const double target = m_time + dt;
            if (target + kTimeEpsilon >= m_info.length) {
                m_endEventDue = true;
                if (m_looping == Looping::Yes && m_info.length > 0.0) {
                    // The overshoot carries into the next round: with a length of 10, time 9.99
                    // and a step of 0.03, playback goes on at 0.02. A target a hair below the
                    // length would leave a remainder still at the end, so that case starts at 0.
                    const double wrapped = std::fmod(target, m_info.length);
                    Seek(wrapped + kTimeEpsilon >= m_info.length ? 0.0 : wrapped);
                } else {
                    m_time = m_info.length;
                    m_playing = false;
                }
            } else if (dt > kSeekInsteadOfDecodingSeconds) {
                Seek(target);
            } else {
                m_time = target;
            }
        }
        ShowDueFrame();
    }
    // Passed on after seeks, wrapping and the end have been handled, so the sound follows the
    // final time of this update.
    m_audio->SetClock(m_time);
    m_audio->SetPlaying(m_prepared && m_playing);
    // The flag is cleared before the listeners run, so a listener that calls `Prepare` again gets
    // its event at the next update. One that calls `Stop` also cancels an end event that is still
    // due.
    if (std::exchange(m_preparedEventDue, false)) m_preparedListeners.Invoke();
    if (std::exchange(m_endEventDue, false)) m_endListeners.Invoke();
}

// Transparent black at the current size; the fill also clears `opaque` and raises the version, so
// a renderer sees the change.
void ClearTexture(Texture& texture) { texture.Fill(0, 0, 0, 0); }

}  // namespace platform
