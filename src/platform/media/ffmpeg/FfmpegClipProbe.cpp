// Checks a video file the way the players will meet it: libavformat opens the container,
// libavcodec decodes the first picture of the best video stream, and every packet is then
// read (not decoded) to the end, so a body cut short is found even when the container's
// index at the front still describes the whole clip. Reading packets costs about as much
// as copying the file once.
#include "platform/media/ffmpeg/FfmpegClipProbe.h"

#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace platform {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// A clip may end a little before its stated length (the last frame's duration is not
// always counted); anything shorter than this share of it is a cut body.
constexpr double kWholeShare = 0.9;

class Probe {
public:
    ~Probe() {
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }

    ClipCheck Run(const std::filesystem::path& path) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return Fail("it is not a regular file");
        if (std::filesystem::file_size(path, error) == 0) return Fail("it is empty");
        int result = avformat_open_input(&m_format, path.c_str(), nullptr, nullptr);
        if (result < 0) return Fail("it is not a video file (" + AvError(result) + ")");
        if ((result = avformat_find_stream_info(m_format, nullptr)) < 0)
            return Fail("its streams cannot be read (" + AvError(result) + ")");
        const int index = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index < 0) return Fail("it has no video stream");
        AVStream* stream = m_format->streams[index];
        const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!decoder) return Fail("its video cannot be decoded here");
        m_codec = avcodec_alloc_context3(decoder);
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();
        if (!m_codec || !m_packet || !m_frame) return Fail("out of memory");
        if (avcodec_parameters_to_context(m_codec, stream->codecpar) < 0 || avcodec_open2(m_codec, decoder, nullptr) < 0)
            return Fail("its video decoder cannot be opened");

        const double timeBase = av_q2d(stream->time_base);
        double statedLength = stream->duration > 0 ? static_cast<double>(stream->duration) * timeBase : 0.0;
        if (statedLength <= 0.0 && m_format->duration > 0) statedLength = static_cast<double>(m_format->duration) / AV_TIME_BASE;
        double dataEnd = 0.0;
        bool decodedPicture = false;
        while ((result = av_read_frame(m_format, m_packet)) >= 0) {
            if (m_packet->stream_index == index) {
                if (m_packet->flags & AV_PKT_FLAG_CORRUPT) return Fail("its data is damaged or cut short");
                if (m_packet->pts != AV_NOPTS_VALUE) {
                    const double end = static_cast<double>(m_packet->pts - (stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0) +
                                                           m_packet->duration) *
                                       timeBase;
                    dataEnd = std::max(dataEnd, end);
                }
                if (!decodedPicture) decodedPicture = Decode(m_packet);
            }
            av_packet_unref(m_packet);
        }
        if (result != AVERROR_EOF) return Fail("its data cannot be read to the end (" + AvError(result) + ")");
        if (!decodedPicture) decodedPicture = Decode(nullptr);
        if (!decodedPicture) return Fail("no picture of it decodes");
        if (statedLength > 0.0 && dataEnd < statedLength * kWholeShare)
            return Fail("it is cut short (" + std::to_string(dataEnd) + " of " + std::to_string(statedLength) + " s)");
        ClipCheck check;
        check.playable = true;
        check.length = statedLength > 0.0 ? statedLength : dataEnd;
        return check;
    }

private:
    static ClipCheck Fail(std::string problem) {
        ClipCheck check;
        check.problem = std::move(problem);
        return check;
    }

    // Feeds one packet (nullptr drains) and tells whether a picture came out.
    bool Decode(const AVPacket* packet) {
        if (avcodec_send_packet(m_codec, packet) < 0) return false;
        return avcodec_receive_frame(m_codec, m_frame) >= 0;
    }

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
};

}  // namespace

ClipProbe CreateFfmpegClipProbe() {
    return [](const std::filesystem::path& path) { return Probe().Run(path); };
}

}  // namespace platform
