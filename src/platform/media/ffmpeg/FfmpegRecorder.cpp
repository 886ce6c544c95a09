// Encodes recordings with libavcodec into MP4 with libavformat: H.264 through libx264 (or
// MPEG-4 part 2 where the libraries lack it) and AAC (or Opus). Pictures are converted with
// libswscale and sound with libswresample. All encoding runs on one worker thread of the
// recorder; the main thread only copies pictures into a bounded queue, and the mixer's
// thread appends sound. The file is written under a temporary name and renamed into place
// once the trailer is on the disk. This is the recorder of the desktop app and of the
// recording tests that check real files; the synthetic recorder stands in elsewhere.
#include "platform/media/ffmpeg/FfmpegRecorder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/FreeMemory.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// libx264 is asked for by name because OpenVideo sets options that belong to it. The result is
// null when the libraries have neither encoder, and Start then refuses to record.
const AVCodec* FindVideoEncoder() {
    if (const AVCodec* codec = avcodec_find_encoder_by_name("libx264")) return codec;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

const AVCodec* FindAudioEncoder() {
    if (const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC)) return codec;
    return avcodec_find_encoder_by_name("libopus");
}

// One queued picture with its own copy of the pixels, so the app can draw into its texture again
// while the worker encodes. The pts counts recorded frames: at 30 a second, 45 stands for 1.5 s.
struct VideoItem {
    std::vector<uint8_t> rgba;
    int64_t pts = 0;
};

// Start opens the encoders and the file on the calling thread, then leaves them to the worker.
// PushVideo and PushAudio fill two queues under m_mutex; the worker empties them, encodes, and at
// the end stores m_result and sets m_done. Finish asks for that end and TakeResult collects the
// outcome, while Abandon stops without one. Other threads may touch the libav objects only before
// the worker starts or after it is joined.
class FfmpegRecorder final : public Recorder {
public:
    FfmpegRecorder(Logger& log, RecorderOptions options) : m_log(log), m_options(options) {}
    ~FfmpegRecorder() override {
        // Nobody is left to list the file, so an unfinished recording is thrown away.
        bool done = false;
        {
            std::lock_guard lock(m_mutex);
            done = m_done;
        }
        // A worker that set m_done has already renamed or removed its temporary file, so a join is
        // enough. A joined thread is no longer joinable, which skips the block below.
        if (done && m_worker.joinable()) m_worker.join();
        if (m_worker.joinable()) {
            Abandon();
            std::error_code error;
            std::filesystem::remove(m_partial, error);
        }
        Close();
        // The encoder's buffers were its thread's: they go back to the system.
        ReturnFreeMemory();
    }

    bool Start(const std::filesystem::path& file, const RecordingSettings& settings) override;
    bool isRecording() const override { return m_accepting.load(); }
    void PushVideo(const Texture& frame, double seconds) override;
    void PushAudio(const float* interleaved, size_t frameCount) override;
    void Finish() override;
    std::optional<RecordingResult> TakeResult() override;
    // Joins only when an end was requested or reached. Before Finish the worker would go on
    // waiting for work and the join would not return, so this then gives nullopt at once.
    std::optional<RecordingResult> WaitForResult() override {
        if (m_worker.joinable()) {
            bool finishing = false;
            {
                std::lock_guard lock(m_mutex);
                finishing = m_finishRequested || m_done;
            }
            if (finishing) m_worker.join();
        }
        return TakeResult();
    }
    void Abandon() override;

private:
    bool Fail(const std::string& problem);
    bool OpenVideo(const AVCodec* codec);
    bool OpenAudio(const AVCodec* codec);
    void Run();
    // Encodes what the main thread queues until it asks to finish: nullopt when the
    // recording was abandoned, else whether every encode went well.
    std::optional<bool> EncodeQueued();
    // Flushes the encoders and writes the trailer; why the file is not good, if it is not.
    std::string Finish(bool healthy);
    bool EncodeVideo(const VideoItem& item);
    bool EncodeAudio(bool flush);
    bool Drain(AVCodecContext* context, AVStream* stream, bool flush);
    void Close();

    Logger& m_log;
    RecorderOptions m_options;
    RecordingSettings m_settings;
    std::filesystem::path m_file;
    std::filesystem::path m_partial;

    // Worker-owned once the thread runs.
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    SwsContext* m_scaler = nullptr;
    SwrContext* m_resampler = nullptr;
    AVFrame* m_videoFrame = nullptr;
    AVFrame* m_audioFrame = nullptr;
    AVPacket* m_packet = nullptr;
    // Where the next sound block starts, in samples per channel at the mix rate. Sound cut from
    // the queue moves it on too.
    int64_t m_audioPts = 0;
    // Stays -1 until a picture is encoded, which Run takes as a recording without video length.
    int64_t m_lastVideoPts = -1;
    int64_t m_written = 0;
    // Interleaved samples taken from m_audioQueue, so that encoding them does not hold the lock
    // the mixer's thread needs.
    std::vector<float> m_audioWork;

    std::thread m_worker;
    // Atomic, so the push methods can turn work away without taking the mutex, and the mixer's
    // thread sees a stop made on another thread.
    std::atomic<bool> m_accepting{false};
    int64_t m_lastQueuedPts = -1;  // main thread

    // Guards the queues, counters, flags and result below. m_wake tells the worker of new work or
    // a request; m_room tells a waiting PushVideo that the queue was emptied or the recording is
    // over.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_room;
    std::deque<VideoItem> m_videoQueue;
    std::vector<float> m_audioQueue;
    // Sample frames cut from the front of the queue that the worker has not yet added to
    // m_audioPts.
    int64_t m_audioSkipped = 0;
    int64_t m_dropped = 0;
    bool m_finishRequested = false;
    bool m_abandoned = false;
    bool m_done = false;
    std::optional<RecordingResult> m_result;
};

// For problems during Start, before a worker exists: it frees whatever was opened and removes the
// temporary file. It returns false so that callers can return its result directly.
bool FfmpegRecorder::Fail(const std::string& problem) {
    m_log.Error("Recorder: cannot record to {}: {}", m_file.string(), problem);
    Close();
    std::error_code error;
    std::filesystem::remove(m_partial, error);
    return false;
}

bool FfmpegRecorder::Start(const std::filesystem::path& file, const RecordingSettings& settings) {
    // m_format also catches a recording whose worker was joined by a blocking Finish but whose
    // result was not taken. Fail would be wrong here: it would close that recording's objects and
    // delete its temporary file.
    if (m_worker.joinable() || m_format) {
        m_log.Error("Recorder: already recording; {} is not started", file.string());
        return false;
    }
    m_settings = settings;
    m_file = file;
    m_partial = file;
    m_partial += kPartialSuffix;
    // YUV 4:2:0 halves the colour planes in both directions, so odd sizes such as 1279x720 are
    // turned away before anything is opened.
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 || settings.framesPerSecond <= 0)
        return Fail(fmt::format("a picture of {}x{} at {} frames a second cannot be encoded", settings.width, settings.height,
                                settings.framesPerSecond));

    const AVCodec* videoCodec = FindVideoEncoder();
    const AVCodec* audioCodec = FindAudioEncoder();
    if (!videoCodec || !audioCodec) return Fail("the libraries have no video or no sound encoder");
    // The name carries ".part", so the container is named rather than guessed from it.
    int code = avformat_alloc_output_context2(&m_format, nullptr, "mp4", m_partial.c_str());
    if (code < 0 || !m_format) return Fail("no MP4 muxer: " + ErrorText(code));
    // Both log and clean up through Fail themselves, so a second Fail here would only repeat the
    // error.
    if (!OpenVideo(videoCodec) || !OpenAudio(audioCodec)) return false;
    if ((code = avio_open(&m_format->pb, m_partial.c_str(), AVIO_FLAG_WRITE)) < 0) return Fail("cannot open the file: " + ErrorText(code));
    // The header describes both streams, so they must be complete by now. The muxer may also
    // replace their time bases here, which is why Drain rescales each packet.
    if ((code = avformat_write_header(m_format, nullptr)) < 0) return Fail("cannot write the header: " + ErrorText(code));

    m_packet = av_packet_alloc();
    m_videoFrame = av_frame_alloc();
    m_audioFrame = av_frame_alloc();
    if (!m_packet || !m_videoFrame || !m_audioFrame) return Fail("out of memory");
    m_videoFrame->format = m_video->pix_fmt;
    m_videoFrame->width = m_video->width;
    m_videoFrame->height = m_video->height;
    if (av_frame_get_buffer(m_videoFrame, 0) < 0) return Fail("out of memory");
    m_scaler = sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGBA, settings.width, settings.height, m_video->pix_fmt,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler) return Fail("no picture converter");

    m_log.Info("Recorder: recording {}x{} at {} fps with {} and {} to {}", settings.width, settings.height, settings.framesPerSecond,
               videoCodec->name, audioCodec->name, m_file.string());
    m_accepting = true;
    // Everything the worker uses has to exist by now, as it takes no lock for the encoders, the
    // converters or the file.
    m_worker = std::thread([this] { Run(); });
    return true;
}

bool FfmpegRecorder::OpenVideo(const AVCodec* codec) {
    m_videoStream = avformat_new_stream(m_format, nullptr);
    m_video = avcodec_alloc_context3(codec);
    if (!m_videoStream || !m_video) return Fail("out of memory");
    m_video->width = m_settings.width;
    m_video->height = m_settings.height;
    // One tick is one recorded frame, so the pts that PushVideo works out goes to the encoder
    // unchanged.
    m_video->time_base = AVRational{1, m_settings.framesPerSecond};
    m_video->framerate = AVRational{m_settings.framesPerSecond, 1};
    m_video->pix_fmt = AV_PIX_FMT_YUV420P;
    // At 30 frames a second a key frame comes at least every 60 frames, which limits how much a
    // player must decode after a seek.
    m_video->gop_size = m_settings.framesPerSecond * 2;
    if (std::string_view(codec->name) == "libx264") {
        const FfmpegEncoderChoice choice;
        // The preset and crf are libx264's private options, hence priv_data. The MPEG-4 fallback
        // gets a target bit rate instead.
        av_opt_set(m_video->priv_data, "preset", choice.preset.c_str(), 0);
        av_opt_set(m_video->priv_data, "crf", std::to_string(choice.crf).c_str(), 0);
    } else {
        m_video->bit_rate = 1'500'000;
    }
    // MP4 stores the codec's headers once for the whole stream. The flag must be set before the
    // encoder opens, because opening it produces the header data that is then copied to the
    // stream.
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER) m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(m_video, codec, nullptr);
    if (code < 0) return Fail(fmt::format("cannot open the {} encoder: {}", codec->name, ErrorText(code)));
    if ((code = avcodec_parameters_from_context(m_videoStream->codecpar, m_video)) < 0) return Fail(ErrorText(code));
    m_videoStream->time_base = m_video->time_base;
    return true;
}

bool FfmpegRecorder::OpenAudio(const AVCodec* codec) {
    m_audioStream = avformat_new_stream(m_format, nullptr);
    m_audio = avcodec_alloc_context3(codec);
    if (!m_audioStream || !m_audio) return Fail("out of memory");
    m_audio->sample_rate = kMixSampleRate;
    av_channel_layout_default(&m_audio->ch_layout, kMixChannels);
    // The encoder's first listed sample format is used, or planar float if it lists none; the
    // resampler turns the mixer's interleaved floats into it.
    m_audio->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    m_audio->bit_rate = FfmpegEncoderChoice{}.audioBitRate;
    m_audio->time_base = AVRational{1, kMixSampleRate};
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER) m_audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(m_audio, codec, nullptr);
    if (code < 0) return Fail(fmt::format("cannot open the {} encoder: {}", codec->name, ErrorText(code)));
    if ((code = avcodec_parameters_from_context(m_audioStream->codecpar, m_audio)) < 0) return Fail(ErrorText(code));
    m_audioStream->time_base = m_audio->time_base;
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, kMixChannels);
    // Rate and channel count match on both sides, so only the sample format changes. The resampler
    // is also the store in which EncodeAudio gathers samples until they fill a block.
    code = swr_alloc_set_opts2(&m_resampler, &m_audio->ch_layout, m_audio->sample_fmt, m_audio->sample_rate, &stereo, AV_SAMPLE_FMT_FLT,
                               kMixSampleRate, 0, nullptr);
    av_channel_layout_uninit(&stereo);
    if (code < 0 || !m_resampler || swr_init(m_resampler) < 0) return Fail("no sound converter");
    return true;
}

void FfmpegRecorder::PushVideo(const Texture& frame, double seconds) {
    if (!m_accepting) return;
    // The scaler and the stride are set up for the size given to Start, so a picture of another
    // size counts as dropped.
    if (frame.width != m_settings.width || frame.height != m_settings.height) {
        std::lock_guard lock(m_mutex);
        ++m_dropped;
        return;
    }
    // Rounds to the nearest recorded frame, with negative times taken as 0. At 30 a second, 0.50 s
    // gives 15 and 0.51 s gives 15.3, so 15 again, and the second picture is skipped without
    // counting as dropped; 0.52 s gives 16.
    const int64_t pts = std::llround(std::max(0.0, seconds) * m_settings.framesPerSecond);
    // Two app frames inside one recorded frame: the first one stands.
    if (pts <= m_lastQueuedPts) return;
    std::unique_lock lock(m_mutex);
    if (m_videoQueue.size() >= m_settings.maxQueuedFrames) {
        if (m_options.backpressure == RecorderBackpressure::DropFrames) {
            ++m_dropped;
            return;
        }
        // The caller stops here until the worker takes the queue. The two flags end the wait when
        // no worker is left to make room.
        m_room.wait(lock, [this] { return m_videoQueue.size() < m_settings.maxQueuedFrames || m_done || m_abandoned; });
        if (m_done || m_abandoned) return;
    }
    // Set only once the picture is sure to be queued, so a dropped one leaves its place free for a
    // later picture with the same pts.
    m_lastQueuedPts = pts;
    m_videoQueue.push_back(VideoItem{frame.rgba, pts});
    m_wake.notify_one();
}

void FfmpegRecorder::PushAudio(const float* interleaved, size_t frameCount) {
    if (!m_accepting || frameCount == 0) return;
    std::lock_guard lock(m_mutex);
    m_audioQueue.insert(m_audioQueue.end(), interleaved, interleaved + frameCount * kMixChannels);
    // Rounding to whole frames before multiplying by the channels keeps the limit, and so the cut,
    // on a frame boundary; a cut inside a frame would swap the channels.
    const size_t limit = static_cast<size_t>(m_settings.maxQueuedAudioSeconds * kMixSampleRate) * kMixChannels;
    if (m_audioQueue.size() > limit) {
        // The oldest sound goes; its time is kept, so what follows stays in step with the picture.
        const size_t excess = m_audioQueue.size() - limit;
        m_audioQueue.erase(m_audioQueue.begin(), m_audioQueue.begin() + static_cast<std::ptrdiff_t>(excess));
        // The excess is in floats and the time in frames: with two channels, 960 floats are 480
        // frames.
        m_audioSkipped += static_cast<int64_t>(excess / kMixChannels);
    }
    m_wake.notify_one();
}

// The worker's whole life. An abandoned recording leaves here without a result and without m_done;
// any other ends with a result, good or bad.
void FfmpegRecorder::Run() {
    const std::optional<bool> healthy = EncodeQueued();
    if (!healthy) return;
    std::string problem = Finish(*healthy);
    // The added one is the last picture's own duration: pts 89 at 30 a second ends at 3.0 s. The
    // stated length is that of the longer track.
    const double videoEnd = static_cast<double>(m_lastVideoPts + 1) / m_settings.framesPerSecond;
    const double audioEnd = static_cast<double>(m_audioPts) / kMixSampleRate;
    // Closing writes out what is still buffered, so it comes before the rename that gives the file
    // its final name.
    if (m_format && m_format->pb) avio_closep(&m_format->pb);
    RecordingResult result;
    if (problem.empty() && !files::CommitRename(m_partial, m_file)) problem = "cannot rename the finished file into place";
    if (problem.empty()) {
        result.ok = true;
        result.file = m_file;
        result.seconds = std::max(m_lastVideoPts >= 0 ? videoEnd : 0.0, audioEnd);
    } else {
        std::error_code error;
        std::filesystem::remove(m_partial, error);
        result.problem = problem;
        m_log.Error("Recorder: {} is not saved: {}", m_file.string(), problem);
    }
    result.framesWritten = m_written;
    std::lock_guard lock(m_mutex);
    result.framesDropped = m_dropped;
    m_result = std::move(result);
    m_done = true;
    // Releases a PushVideo still waiting for room after the encoder failed.
    m_room.notify_all();
}

std::optional<bool> FfmpegRecorder::EncodeQueued() {
    bool healthy = true;
    while (true) {
        std::deque<VideoItem> pictures;
        bool finishing = false;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_videoQueue.empty() || !m_audioQueue.empty() || m_finishRequested || m_abandoned; });
            if (m_abandoned) return std::nullopt;
            // Swapping the whole queue out keeps the lock short. PushVideo can fill the queue
            // again meanwhile, so up to twice maxQueuedFrames pictures may be in memory.
            pictures.swap(m_videoQueue);
            m_audioWork.insert(m_audioWork.end(), m_audioQueue.begin(), m_audioQueue.end());
            m_audioQueue.clear();
            // Moves the clock past the sound that was cut; without this, all later sound would
            // play too early.
            m_audioPts += m_audioSkipped;
            m_audioSkipped = 0;
            // Read under the same lock as the queues, so whatever was queued before the request is
            // encoded before the loop ends.
            finishing = m_finishRequested;
        }
        m_room.notify_all();
        for (const VideoItem& item : pictures)
            if (healthy && !EncodeVideo(item)) healthy = false;
        if (healthy && !EncodeAudio(false)) healthy = false;
        if (finishing || !healthy) return healthy;
    }
}

std::string FfmpegRecorder::Finish(bool healthy) {
    if (!healthy) return "the encoder failed";
    // The order matters: the resampler's remaining sound must reach the audio encoder before that
    // encoder is flushed, and both must be empty before the trailer, which carries the index, is
    // written.
    if (!(EncodeAudio(true) && Drain(m_video, m_videoStream, true) && Drain(m_audio, m_audioStream, true)))
        return "the encoder failed while finishing";
    const int code = av_write_trailer(m_format);
    if (code < 0) return "cannot write the trailer: " + ErrorText(code);
    return {};
}

bool FfmpegRecorder::EncodeVideo(const VideoItem& item) {
    // The encoder may still refer to the previous picture's buffer. In that case the frame gets a
    // new one, so a picture waiting to be encoded is not overwritten.
    if (av_frame_make_writable(m_videoFrame) < 0) return false;
    const uint8_t* source[1] = {item.rgba.data()};
    const int stride[1] = {m_settings.width * 4};
    sws_scale(m_scaler, source, stride, 0, m_settings.height, m_videoFrame->data, m_videoFrame->linesize);
    m_videoFrame->pts = item.pts;
    if (avcodec_send_frame(m_video, m_videoFrame) < 0) return false;
    m_lastVideoPts = item.pts;
    ++m_written;
    return Drain(m_video, m_videoStream, false);
}

bool FfmpegRecorder::EncodeAudio(bool flush) {
    // A frame_size of 0 means the encoder takes blocks of any length, and 1024 is used then.
    const int frameSize = m_audio->frame_size > 0 ? m_audio->frame_size : 1024;
    if (!m_audioWork.empty()) {
        const uint8_t* input[1] = {reinterpret_cast<const uint8_t*>(m_audioWork.data())};
        // With no output buffer the resampler only stores the input; the loop below takes it out
        // in blocks.
        if (swr_convert(m_resampler, nullptr, 0, input, static_cast<int>(m_audioWork.size() / kMixChannels)) < 0) return false;
        m_audioWork.clear();
    }
    while (true) {
        const int64_t waiting = swr_get_out_samples(m_resampler, 0);
        // Without a flush, less than one block waits for the next call. Of 2500 samples in blocks
        // of 1024, two blocks go out and 452 samples stay; a flush sends those as a third, padded
        // block.
        if (waiting <= 0 || (!flush && waiting < frameSize)) break;
        // Each block gets a new buffer, as the encoder may still hold the last one.
        av_frame_unref(m_audioFrame);
        m_audioFrame->format = m_audio->sample_fmt;
        m_audioFrame->sample_rate = m_audio->sample_rate;
        m_audioFrame->nb_samples = frameSize;
        if (av_channel_layout_copy(&m_audioFrame->ch_layout, &m_audio->ch_layout) < 0) return false;
        if (av_frame_get_buffer(m_audioFrame, 0) < 0) return false;
        const int got = swr_convert(m_resampler, m_audioFrame->data, frameSize, nullptr, 0);
        if (got <= 0) break;
        if (got < frameSize) {
            // The last block is padded with silence: the encoder takes whole blocks only.
            av_samples_set_silence(m_audioFrame->data, got, frameSize - got, m_audio->ch_layout.nb_channels, m_audio->sample_fmt);
        }
        m_audioFrame->pts = m_audioPts;
        // Counts the real samples and not the padding, so the length Run reports leaves out the
        // added silence.
        m_audioPts += got;
        if (avcodec_send_frame(m_audio, m_audioFrame) < 0) return false;
        if (!Drain(m_audio, m_audioStream, false)) return false;
    }
    return true;
}

bool FfmpegRecorder::Drain(AVCodecContext* context, AVStream* stream, bool flush) {
    if (flush && avcodec_send_frame(context, nullptr) < 0) return false;
    while (true) {
        const int code = avcodec_receive_packet(context, m_packet);
        // Neither code is a failure: the first means the encoder wants more input, the second that
        // it is fully flushed. Encoders hold frames back, so one frame sent may yield no packet or
        // several.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) return false;
        // The muxer may count in finer ticks than the encoder: from 1/30 s to 1/15360 s, a pts of
        // 45 becomes 23040.
        av_packet_rescale_ts(m_packet, context->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves m_packet blank, so it needs no unref
        // before the next receive.
        if (av_interleaved_write_frame(m_format, m_packet) < 0) return false;
    }
}

// Does nothing without a worker. Unless completion is Blocking it returns while the worker is
// still encoding, and TakeResult or WaitForResult collects the outcome later.
void FfmpegRecorder::Finish() {
    if (!m_worker.joinable()) return;
    m_accepting = false;
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(m_mutex);
        m_finishRequested = true;
    }
    m_wake.notify_one();
    if (m_options.completion == RecorderCompletion::Blocking) m_worker.join();
}

// Can be polled: it gives nullopt until the worker is done, then hands the result over once. The
// join comes before Close because Close frees what the worker used.
std::optional<RecordingResult> FfmpegRecorder::TakeResult() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_done || !m_result) return std::nullopt;
    }
    if (m_worker.joinable()) m_worker.join();
    Close();
    std::optional<RecordingResult> result;
    std::lock_guard lock(m_mutex);
    result.swap(m_result);
    return result;
}

void FfmpegRecorder::Abandon() {
    if (!m_worker.joinable()) return;
    m_accepting = false;
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    m_wake.notify_one();
    m_room.notify_all();
    // The worker looks at the flag only between rounds, so this waits until it has dealt with the
    // pictures and sound it already took.
    m_worker.join();
    // What the worker wrote stays in the temporary file, without the index a player needs.
    Close();
    m_log.Warning("Recorder: {} was abandoned unfinished", m_file.string());
}

// Must not run beside the worker. It copes with a Start that got only halfway and with repeated
// calls, since the freed pointers become null. The file handle is closed before the format context
// that holds it, and the two streams are freed with that context.
void FfmpegRecorder::Close() {
    if (m_format && m_format->pb) avio_closep(&m_format->pb);
    avformat_free_context(m_format);
    m_format = nullptr;
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    swr_free(&m_resampler);
    av_frame_free(&m_videoFrame);
    av_frame_free(&m_audioFrame);
    av_packet_free(&m_packet);
}

}  // namespace

// Uses the same lookups as Start, so it names the encoders a recording would get; a name keeps its
// default when no encoder is found.
FfmpegEncoderChoice ChooseFfmpegEncoders() {
    FfmpegEncoderChoice choice;
    if (const AVCodec* video = FindVideoEncoder()) choice.videoEncoder = video->name;
    if (const AVCodec* audio = FindAudioEncoder()) choice.audioEncoder = audio->name;
    return choice;
}

// The log level applies to every user of the FFmpeg libraries in the process. It is only ever made
// quieter here, so a stricter level set earlier stays.
std::unique_ptr<Recorder> CreateFfmpegRecorder(Logger& log, RecorderOptions options) {
    // The encoders' own statistics would flood the console at every recording; problems
    // still show, and this recorder logs its own lines.
    if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
    return std::make_unique<FfmpegRecorder>(log, options);
}

}  // namespace platform
