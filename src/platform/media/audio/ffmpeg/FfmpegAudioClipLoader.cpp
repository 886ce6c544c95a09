/*
 * Turns a sound file into a clip in the mixer's format. Load checks the path and runs a Decoder,
 * whose Open sets up the demuxer, codec and resampler. DecodeAll then feeds packets to the codec,
 * Drain collects the frames each one yields, and Convert appends them resampled to a single sample
 * vector. Failures are logged where they happen and surface from Load as a null clip, while damage
 * inside the file only costs the affected sound.
 */
#include "platform/media/audio/ffmpeg/FfmpegAudioClipLoader.h"

#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
}

#include "platform/core/Log.h"
#include "platform/media/PcmStream.h"

namespace platform {

namespace {

// Longer sounds are cut here rather than filling memory; clips are effects and songs.
constexpr size_t kMaxClipFrames = static_cast<size_t>(kMixSampleRate) * 60 * 20;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// FFmpeg's free functions take the pointer's address so they can null it. In these deleters that
// is just the local copy.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ResamplerCloser {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Handles one file. Open must succeed before DecodeAll, which can run only once because it
// finishes by flushing the codec and the resampler.
class Decoder {
public:
    Decoder(Logger& logger, const std::filesystem::path& path) : m_logger(logger), m_path(path.string()) {}

    bool Open();
    bool DecodeAll(std::vector<float>& samples);

private:
    // Always returns false, so a caller can log and leave in one statement.
    bool Fail(std::string_view what, int code) {
        m_logger.Error("Audio file '{}' could not be loaded: {} ({})", m_path, what, ErrorText(code));
        return false;
    }
    bool Convert(const AVFrame* frame, std::vector<float>& samples);
    bool Drain(std::vector<float>& samples);

    Logger& m_logger;
    std::string m_path;
    std::unique_ptr<AVFormatContext, FormatCloser> m_format;
    std::unique_ptr<AVCodecContext, CodecCloser> m_codec;
    std::unique_ptr<SwrContext, ResamplerCloser> m_resampler;
    int m_stream = -1;
    // Set by Convert when the length limit is hit, which ends DecodeAll's read loop.
    bool m_truncated = false;
};

bool Decoder::Open() {
    AVFormatContext* format = nullptr;
    if (int code = avformat_open_input(&format, m_path.c_str(), nullptr, nullptr); code < 0) return Fail("cannot open", code);
    // Ownership is taken only after success, since a failed open leaves nothing to free.
    m_format.reset(format);
    if (int code = avformat_find_stream_info(format, nullptr); code < 0) return Fail("unreadable stream info", code);

    const AVCodec* codec = nullptr;
    m_stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_stream < 0 || !codec) return Fail("no audio stream", m_stream < 0 ? m_stream : AVERROR_DECODER_NOT_FOUND);

    m_codec.reset(avcodec_alloc_context3(codec));
    if (!m_codec) return Fail("no decoder memory", AVERROR(ENOMEM));
    if (int code = avcodec_parameters_to_context(m_codec.get(), format->streams[m_stream]->codecpar); code < 0) {
        return Fail("bad codec parameters", code);
    }
    if (int code = avcodec_open2(m_codec.get(), codec, nullptr); code < 0) return Fail("cannot open decoder", code);
    // Some files give a channel count without a layout, and the resampler needs a layout. The
    // default for the count is used, so 2 channels become stereo, and a missing count is treated
    // as mono.
    if (m_codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        const int channels = m_codec->ch_layout.nb_channels > 0 ? m_codec->ch_layout.nb_channels : 1;
        av_channel_layout_uninit(&m_codec->ch_layout);
        av_channel_layout_default(&m_codec->ch_layout, channels);
    }

    SwrContext* resampler = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    int code = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, kMixSampleRate, &m_codec->ch_layout, m_codec->sample_fmt,
                                   m_codec->sample_rate, 0, nullptr);
    // Owned before the checks, so a resampler that fails in swr_init is still freed.
    m_resampler.reset(resampler);
    if (code < 0) return Fail("cannot set up resampling", code);
    if (code = swr_init(resampler); code < 0) return Fail("cannot start resampling", code);
    return true;
}

bool Decoder::Convert(const AVFrame* frame, std::vector<float>& samples) {
    // This is an upper bound that includes samples the resampler still holds. The vector grows by
    // it, is written in place, then shrinks to what really arrived. A null frame asks for the held
    // samples alone.
    const int room = swr_get_out_samples(m_resampler.get(), frame ? frame->nb_samples : 0);
    if (room <= 0) return true;
    const size_t start = samples.size();
    samples.resize(start + static_cast<size_t>(room) * kMixChannels);
    // The output format is packed, so one pointer covers both channels.
    auto* out = reinterpret_cast<uint8_t*>(samples.data() + start);
    // extended_data also reaches the planes of planar sound with more channels than the frame's
    // fixed data array has room for.
    const int written = swr_convert(m_resampler.get(), &out, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                                    frame ? frame->nb_samples : 0);
    if (written < 0) {
        samples.resize(start);
        return Fail("resampling failed", written);
    }
    samples.resize(start + static_cast<size_t>(written) * kMixChannels);
    if (samples.size() > kMaxClipFrames * kMixChannels) {
        samples.resize(kMaxClipFrames * kMixChannels);
        m_truncated = true;
    }
    return true;
}

// A packet may yield no frame or several, so this reads until the codec wants more input (EAGAIN)
// or, after the flush, has nothing left (EOF).
bool Decoder::Drain(std::vector<float>& samples) {
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    while (true) {
        const int code = avcodec_receive_frame(m_codec.get(), frame.get());
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
        if (code < 0) {
            // A damaged packet costs its own samples only; the rest of the file still plays.
            m_logger.Warning("Audio file '{}': a frame could not be decoded ({})", m_path, ErrorText(code));
            return true;
        }
        const bool converted = Convert(frame.get(), samples);
        av_frame_unref(frame.get());
        if (!converted) return false;
    }
}

bool Decoder::DecodeAll(std::vector<float>& samples) {
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    while (!m_truncated) {
        const int code = av_read_frame(m_format.get(), packet.get());
        if (code == AVERROR_EOF) break;
        // A read error keeps what was decoded so far, and the file plays up to that point.
        if (code < 0) {
            m_logger.Warning("Audio file '{}': reading stopped early ({})", m_path, ErrorText(code));
            break;
        }
        // Packets of other streams, such as cover art, are passed over.
        if (packet->stream_index == m_stream) {
            const int sent = avcodec_send_packet(m_codec.get(), packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                m_logger.Warning("Audio file '{}': a packet was rejected ({})", m_path, ErrorText(sent));
            }
            if (!Drain(samples)) return false;
        }
        av_packet_unref(packet.get());
    }
    // The order matters: the null packet makes the codec release its delayed frames, Drain passes
    // them to the resampler, and only then can the resampler give up its own tail. Flushing it
    // earlier would cut the end of the sound.
    avcodec_send_packet(m_codec.get(), nullptr);
    if (!Drain(samples)) return false;
    if (!Convert(nullptr, samples)) return false;
    if (m_truncated) m_logger.Warning("Audio file '{}' is longer than {} s and was cut", m_path, kMaxClipFrames / kMixSampleRate);
    return true;
}

}  // namespace

AudioClipPtr FfmpegAudioClipLoader::Load(const std::filesystem::path& path, std::string name) {
    // Without a name the clip takes the file's, less folder and extension: sounds/door.wav becomes
    // door.
    if (name.empty()) name = path.stem().string();
    std::error_code error;
    // The error_code overload makes a failed lookup return false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        m_logger.Error("Audio file '{}' could not be loaded: no such file", path.string());
        return nullptr;
    }
    Decoder decoder(m_logger, path);
    std::vector<float> samples;
    if (!decoder.Open() || !decoder.DecodeAll(samples)) return nullptr;
    // Decoding can succeed without a sample, for instance when every packet was rejected.
    if (samples.empty()) {
        m_logger.Error("Audio file '{}' could not be loaded: it holds no sound", path.string());
        return nullptr;
    }
    return AudioClip::FromStereo(std::move(name), std::move(samples));
}

}  // namespace platform
