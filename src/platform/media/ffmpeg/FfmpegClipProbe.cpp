// Checks a video file the way the players will meet it: libavformat opens the container,
// libavcodec decodes the first picture of the best video stream, and every packet is then
// read (not decoded) to the end, so a body cut short is found even when the container's
// index at the front still describes the whole clip. Reading packets costs about as much
// as copying the file once.
#include "platform/media/ffmpeg/FfmpegClipProbe.h"

#include <algorithm>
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
        if (std::string problem = Open(path); !problem.empty()) return Fail(std::move(problem));
        const AVStream& stream = *m_format->streams[m_index];
        const double timeBase = av_q2d(stream.time_base);
        double statedLength = stream.duration > 0 ? static_cast<double>(stream.duration) * timeBase : 0.0;
        if (statedLength <= 0.0 && m_format->duration > 0) statedLength = static_cast<double>(m_format->duration) / AV_TIME_BASE;
        double dataEnd = 0.0;
        bool decodedPicture = false;
        if (std::string problem = ReadPackets(stream, dataEnd, decodedPicture); !problem.empty()) return Fail(std::move(problem));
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

    // Opens the container and the decoder of its best video stream; why not, when it cannot.
    std::string Open(const std::filesystem::path& path) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return "it is not a regular file";
        if (std::filesystem::file_size(path, error) == 0) return "it is empty";
        int result = avformat_open_input(&m_format, path.c_str(), nullptr, nullptr);
        if (result < 0) return "it is not a video file (" + AvError(result) + ")";
        if ((result = avformat_find_stream_info(m_format, nullptr)) < 0) return "its streams cannot be read (" + AvError(result) + ")";
        m_index = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (m_index < 0) return "it has no video stream";
        const AVStream* stream = m_format->streams[m_index];
        const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!decoder) return "its video cannot be decoded here";
        m_codec = avcodec_alloc_context3(decoder);
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();
        if (!m_codec || !m_packet || !m_frame) return "out of memory";
        if (avcodec_parameters_to_context(m_codec, stream->codecpar) < 0 || avcodec_open2(m_codec, decoder, nullptr) < 0)
            return "its video decoder cannot be opened";
        return {};
    }

    // Reads every packet to the end: dataEnd gets where the video stream's data ends, and its
    // packets are decoded until a picture comes out. Why the data is bad, if it is.
    std::string ReadPackets(const AVStream& stream, double& dataEnd, bool& decodedPicture) {
        const double timeBase = av_q2d(stream.time_base);
        const int64_t start = stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
        int result = 0;
        while ((result = av_read_frame(m_format, m_packet)) >= 0) {
            if (m_packet->stream_index == m_index) {
                if (m_packet->flags & AV_PKT_FLAG_CORRUPT) return "its data is damaged or cut short";
                if (m_packet->pts != AV_NOPTS_VALUE)
                    dataEnd = std::max(dataEnd, static_cast<double>(m_packet->pts - start + m_packet->duration) * timeBase);
                if (!decodedPicture) decodedPicture = Decode(m_packet);
            }
            av_packet_unref(m_packet);
        }
        if (result != AVERROR_EOF) return "its data cannot be read to the end (" + AvError(result) + ")";
        return {};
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
    int m_index = -1;  // the best video stream's
};

}  // namespace

ClipProbe CreateFfmpegClipProbe() {
    return [](const std::filesystem::path& path) { return Probe().Run(path); };
}

}  // namespace platform
