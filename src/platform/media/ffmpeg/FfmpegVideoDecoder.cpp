// Decodes video files with libavformat/libavcodec, converting pictures straight into RGBA with
// libswscale and sound into the mixer's format with libswresample. This is the decoder behind
// the app's video players and the file camera; tests that need no real file use the synthetic
// decoder instead.
#include "platform/media/ffmpeg/FfmpegVideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/core/FreeMemory.h"
#include "platform/media/DecodingVideoPlayer.h"
#include "platform/media/PcmStream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

// Room past the last row of a converted picture for the scaler's block stores.
constexpr size_t kScalerSlack = 256;

// One thread decodes clips up to 720p faster than they play, with less memory and CPU
// than a pool would take; larger pictures get a few threads. Sound takes one.
int DecoderThreadsFor(const AVCodecParameters* parameters) {
    if (parameters->codec_type != AVMEDIA_TYPE_VIDEO) return 1;
    const int64_t pixels = static_cast<int64_t>(parameters->width) * parameters->height;
    if (pixels <= int64_t{1280} * 720) return 1;
    if (pixels <= int64_t{1920} * 1080) return 2;
    return 4;
}

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

class FfmpegVideoDecoder final : public VideoDecoder {
public:
    ~FfmpegVideoDecoder() override {
        sws_freeContext(m_scaler);
        swr_free(&m_resampler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_video);
        avcodec_free_context(&m_audio);
        avformat_close_input(&m_format);
        // The decoder's frames and packets were its thread's: they go back to the system.
        ReturnFreeMemory();
    }

    // Sound tracks are numbered in file order, as a muxer writes them (one per language); a
    // number the file does not hold plays its first. Without a track that opens, the picture
    // still plays without its sound.
    void OpenSoundTrack(int audioTrack) {
        std::vector<int> audioStreams;
        for (unsigned i = 0; i < m_format->nb_streams; ++i)
            if (m_format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) audioStreams.push_back(static_cast<int>(i));
        m_info.audioTracks = static_cast<int>(audioStreams.size());
        if (audioStreams.empty()) return;
        m_info.audioTrack = audioTrack >= 0 && audioTrack < m_info.audioTracks ? audioTrack : 0;
        m_audioIndex = audioStreams[static_cast<size_t>(m_info.audioTrack)];
        // The other languages' packets are skipped by the demuxer, not read and dropped.
        for (int other : audioStreams)
            if (other != m_audioIndex) m_format->streams[other]->discard = AVDISCARD_ALL;
        std::string audioError;
        if (!OpenCodec(m_audioIndex, m_audio, audioError) || !OpenResampler()) {
            avcodec_free_context(&m_audio);
            m_audioIndex = -1;
            m_info.audioTrack = -1;
        }
    }

    bool Open(const std::filesystem::path& path, int audioTrack, std::string& error) override {
        int result = avformat_open_input(&m_format, path.c_str(), nullptr, nullptr);
        if (result < 0) {
            error = ErrorText(result);
            return false;
        }
        if ((result = avformat_find_stream_info(m_format, nullptr)) < 0) {
            error = "no stream information: " + ErrorText(result);
            return false;
        }
        m_videoIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (m_videoIndex < 0) {
            error = "it has no video stream";
            return false;
        }
        if (!OpenCodec(m_videoIndex, m_video, error)) {
            return false;
        }
        if (m_video->width <= 0 || m_video->height <= 0) {
            error = "the video stream has no picture size";
            return false;
        }
        OpenSoundTrack(audioTrack);
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();

        const AVStream* stream = m_format->streams[m_videoIndex];
        m_videoTimeBase = av_q2d(stream->time_base);
        m_videoStart = stream->start_time != AV_NOPTS_VALUE ? static_cast<double>(stream->start_time) * m_videoTimeBase : 0.0;
        const AVRational rate = av_guess_frame_rate(m_format, const_cast<AVStream*>(stream), nullptr);
        m_info.width = m_video->width;
        m_info.height = m_video->height;
        m_info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
            m_info.length = static_cast<double>(stream->duration) * m_videoTimeBase;
        } else if (m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0) {
            m_info.length = static_cast<double>(m_format->duration) / AV_TIME_BASE;
        } else if (stream->nb_frames > 0) {
            m_info.length = static_cast<double>(stream->nb_frames) / m_info.frameRate;
        }
        m_info.hasAudio = m_audioIndex >= 0;
        return true;
    }

    VideoStreamInfo Info() const override { return m_info; }

    DecodeStatus NextFrame(VideoFrame& frame, VideoAudioSink& audio, std::string& error) override {
        for (;;) {
            const int received = avcodec_receive_frame(m_video, m_frame);
            if (received == 0) {
                const double time = FrameTime();
                const bool beforeTarget = m_seekTarget >= 0.0 && time + 1.0 / m_info.frameRate <= m_seekTarget + 1e-6;
                if (beforeTarget) {
                    av_frame_unref(m_frame);
                    continue;
                }
                m_seekTarget = -1.0;
                const bool converted = Convert(frame, error);
                av_frame_unref(m_frame);
                if (!converted) {
                    return DecodeStatus::Failed;
                }
                frame.time = time;
                return DecodeStatus::Frame;
            }
            if (received == AVERROR_EOF) {
                return DecodeStatus::EndOfStream;
            }
            if (received != AVERROR(EAGAIN)) {
                error = "decoding failed: " + ErrorText(received);
                return DecodeStatus::Failed;
            }
            if (m_inputDone) {
                return DecodeStatus::EndOfStream;
            }
            FeedPacket(audio);
        }
    }

    // Hands the decoders the file's next packet, or tells them at its end that none follows.
    void FeedPacket(VideoAudioSink& audio) {
        const int read = av_read_frame(m_format, m_packet);
        if (read < 0) {
            // The end of the file, or a cut-off file: what was read is still shown.
            m_inputDone = true;
            avcodec_send_packet(m_video, nullptr);
            if (m_audio) {
                avcodec_send_packet(m_audio, nullptr);
                DrainAudio(audio);
            }
            return;
        }
        if (m_packet->stream_index == m_videoIndex) {
            // A damaged packet is skipped; the decoder recovers at the next key frame.
            avcodec_send_packet(m_video, m_packet);
        } else if (m_packet->stream_index == m_audioIndex) {
            if (avcodec_send_packet(m_audio, m_packet) == 0) {
                DrainAudio(audio);
            }
        }
        av_packet_unref(m_packet);
    }

    // Jumps to a key frame at or before the target, since decoding can only start there, and
    // leaves it to NextFrame to decode and drop pictures up to the exact time. With the 0.1 s
    // start above, seeking to 2.0 asks for timestamp 189000.
    bool Seek(double seconds, std::string& error) override {
        const auto timestamp = static_cast<int64_t>(std::llround((seconds + m_videoStart) / m_videoTimeBase));
        const int result = av_seek_frame(m_format, m_videoIndex, timestamp, AVSEEK_FLAG_BACKWARD);
        if (result < 0) {
            error = "seeking failed: " + ErrorText(result);
            return false;
        }
        // Flushing discards pictures from the old position and also ends draining, so a decoder
        // that had reached the end accepts packets again.
        avcodec_flush_buffers(m_video);
        if (m_audio) {
            avcodec_flush_buffers(m_audio);
            // Closing and reopening throws away samples the resampler still held from before the
            // jump, which would otherwise be heard at the new position.
            swr_close(m_resampler);
            swr_init(m_resampler);
        }
        m_inputDone = false;
        // Without this reset, FrameTime would take the earlier times after a backward seek for
        // faulty ones and push them past the old position.
        m_lastTime = -1.0;
        m_seekTarget = seconds;
        return true;
    }

private:
    // The context is written straight into the caller's member, so after a failure it is still
    // owned there and freed by Open or the destructor.
    bool OpenCodec(int index, AVCodecContext*& context, std::string& error) {
        const AVCodecParameters* parameters = m_format->streams[index]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (!codec) {
            error = std::string("no decoder for ") + avcodec_get_name(parameters->codec_id);
            return false;
        }
        context = avcodec_alloc_context3(codec);
        int result = avcodec_parameters_to_context(context, parameters);
        if (result >= 0) {
            // Thread count and packet time base have to be set before avcodec_open2, which sets up
            // the decoder from them.
            context->thread_count = DecoderThreadsFor(parameters);
            context->pkt_timebase = m_format->streams[index]->time_base;
            result = avcodec_open2(context, codec, nullptr);
        }
        if (result < 0) {
            error = std::string("cannot open the ") + avcodec_get_name(parameters->codec_id) + " decoder: " + ErrorText(result);
            return false;
        }
        return true;
    }

    bool OpenResampler() {
        AVChannelLayout input{};
        if (m_audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_audio->ch_layout.nb_channels <= 0) {
            av_channel_layout_default(&input, std::max(1, m_audio->ch_layout.nb_channels));
        } else if (av_channel_layout_copy(&input, &m_audio->ch_layout) < 0) {
            return false;
        }
        AVChannelLayout output{};
        av_channel_layout_default(&output, kMixChannels);
        const int result = swr_alloc_set_opts2(&m_resampler, &output, AV_SAMPLE_FMT_FLT, kMixSampleRate, &input, m_audio->sample_fmt,
                                               m_audio->sample_rate, 0, nullptr);
        if (result >= 0 && input.nb_channels == 1) {
            // A mono track plays at full level on both sides rather than 3 dB down.
            const double toBothSides[kMixChannels] = {1.0, 1.0};
            swr_set_matrix(m_resampler, toBothSides, 1);
        }
        av_channel_layout_uninit(&input);
        av_channel_layout_uninit(&output);
        return result >= 0 && swr_init(m_resampler) >= 0;
    }

    double FrameTime() {
        const int64_t pts = m_frame->best_effort_timestamp;
        double time =
            pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * m_videoTimeBase - m_videoStart : m_lastTime + 1.0 / m_info.frameRate;
        if (m_lastTime >= 0.0 && time <= m_lastTime) {
            time = m_lastTime + 1.0 / m_info.frameRate;
        }
        m_lastTime = time;
        return time;
    }

    bool Convert(VideoFrame& frame, std::string& error) {
        const int width = m_frame->width;
        const int height = m_frame->height;
        m_scaler = sws_getCachedContext(m_scaler, width, height, static_cast<AVPixelFormat>(m_frame->format), width, height,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_scaler) {
            error = "no conversion to RGBA for this picture format";
            return false;
        }
        frame.width = width;
        frame.height = height;
        // Without an alpha plane the converter writes 255 into every alpha byte.
        const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(m_frame->format));
        frame.opaque = format && !(format->flags & AV_PIX_FMT_FLAG_ALPHA);
        // The scaler's vector code stores whole blocks of pixels and may run past the end of the
        // last row; it writes into slack that is dropped again, never past the buffer.
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        frame.rgba.resize(bytes + kScalerSlack);
        uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, height, planes, strides);
        frame.rgba.resize(bytes);
        return true;
    }

    void DrainAudio(VideoAudioSink& audio) {
        const AVStream* stream = m_format->streams[m_audioIndex];
        const double timeBase = av_q2d(stream->time_base);
        while (avcodec_receive_frame(m_audio, m_frame) == 0) {
            const int64_t pts = m_frame->best_effort_timestamp;
            const double time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * timeBase - m_videoStart : m_audioNext;
            const int capacity = swr_get_out_samples(m_resampler, m_frame->nb_samples);
            if (capacity > 0) {
                m_audioSamples.resize(static_cast<size_t>(capacity) * kMixChannels);
                uint8_t* out[1] = {reinterpret_cast<uint8_t*>(m_audioSamples.data())};
                const int converted =
                    swr_convert(m_resampler, out, capacity, const_cast<const uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
                if (converted > 0) {
                    audio.Push(time, m_audioSamples.data(), static_cast<size_t>(converted));
                    m_audioNext = time + static_cast<double>(converted) / kMixSampleRate;
                }
            }
            av_frame_unref(m_frame);
        }
    }

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_audio = nullptr;
    SwsContext* m_scaler = nullptr;
    SwrContext* m_resampler = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    double m_videoTimeBase = 1.0;
    double m_videoStart = 0.0;
    double m_lastTime = -1.0;
    // Negative means no seek is pending.
    double m_seekTarget = -1.0;
    double m_audioNext = 0.0;
    bool m_inputDone = false;
    VideoStreamInfo m_info;
    std::vector<float> m_audioSamples;
};

}  // namespace

std::unique_ptr<VideoDecoder> CreateFfmpegVideoDecoder() {
    // The library would print to stderr on its own; the player logs why a file failed instead.
    static std::once_flag quietLibrary;
    // The log level is global to the library, so it is set once per process and also affects its
    // other users there.
    std::call_once(quietLibrary, [] { av_log_set_level(AV_LOG_FATAL); });
    return std::make_unique<FfmpegVideoDecoder>();
}

std::unique_ptr<VideoPlayer> CreateFfmpegVideoPlayer(Logger& logger, VideoPlayerOptions options) {
    // The player receives the factory rather than a finished decoder.
    return std::make_unique<DecodingVideoPlayer>(logger, &CreateFfmpegVideoDecoder, options);
}

}  // namespace platform
