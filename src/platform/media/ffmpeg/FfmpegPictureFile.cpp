// PNG encoding and picture decoding with libavcodec's image codecs, converted with
// libswscale; the thumbnails of recordings are written and read back with it.
#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/media/PictureFile.h"
#include "platform/storage/Files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

// The libav free functions take the address of a pointer and null it. The parameter is a copy, so
// they have something to clear without reaching into the unique_ptr.
struct CodecDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

// Thumbnails are small; anything larger is not one of ours.
constexpr std::uint64_t kMaxPictureBytes = 8u << 20;
// DecodePicture checks this before it allocates the RGBA copy, which is thus at most 8192 x 8192 x
// 4 bytes, or 256 MiB.
constexpr int kMaxSide = 8192;

}  // namespace

// A pixel buffer smaller than width x height x 4 is refused, because the row copy would read past
// its end; surplus bytes in a larger one are ignored. Every failure gives nullopt without a log
// line.
std::optional<std::string> EncodePng(const Texture& picture) {
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4)
        return std::nullopt;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PNG);
    if (!codec) return std::nullopt;
    CodecPtr context(avcodec_alloc_context3(codec));
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!context || !frame || !packet) return std::nullopt;
    context->width = picture.width;
    context->height = picture.height;
    context->pix_fmt = AV_PIX_FMT_RGBA;
    // A single picture has no timing, but libavcodec wants a time base before it opens a video
    // encoder.
    context->time_base = AVRational{1, 1};
    // Screenshots and thumbnails are written far more often than they are read: the
    // fastest deflate keeps them lossless at a fraction of the default level's time.
    context->compression_level = 1;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return std::nullopt;
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = picture.width;
    frame->height = picture.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return std::nullopt;
    // FFmpeg may pad rows for alignment, so they are copied one at a time. A 50-pixel row holds
    // 200 bytes, but with a linesize of 256 the second row starts at byte 256.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.Pixel(0, y), static_cast<size_t>(picture.width) * 4,
                    frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0]);
    // The null frame says that no more input follows, so the loop below can collect packets until
    // the encoder reports its end.
    if (avcodec_send_frame(context.get(), frame.get()) < 0 || avcodec_send_frame(context.get(), nullptr) < 0) return std::nullopt;
    std::string bytes;
    while (avcodec_receive_packet(context.get(), packet.get()) == 0) {
        bytes.append(reinterpret_cast<const char*>(packet->data), static_cast<size_t>(packet->size));
        av_packet_unref(packet.get());
    }
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

// The leading bytes choose the decoder, whatever the file is called: eight for PNG, two for JPEG.
// Other formats and input under eight bytes give nullopt. The result is RGBA at the picture's own
// size.
std::optional<Texture> DecodePicture(std::string_view bytes) {
    if (bytes.size() < 8) return std::nullopt;
    const bool png = bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
    const bool jpeg = bytes.substr(0, 2) == std::string_view("\xff\xd8", 2);
    if (!png && !jpeg) return std::nullopt;
    const AVCodec* codec = avcodec_find_decoder(png ? AV_CODEC_ID_PNG : AV_CODEC_ID_MJPEG);
    if (!codec) return std::nullopt;
    CodecPtr context(avcodec_alloc_context3(codec));
    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    if (!context || !frame || !packet || avcodec_open2(context.get(), codec, nullptr) < 0) return std::nullopt;
    // The decoder reads a little past the end; the padding keeps it inside the buffer.
    if (av_new_packet(packet.get(), static_cast<int>(bytes.size())) < 0) return std::nullopt;
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(packet->data));
    if (avcodec_send_packet(context.get(), packet.get()) < 0) return std::nullopt;
    // A decoder may hold a picture back until its input ends; the null packet makes it hand over
    // the only one there is.
    avcodec_send_packet(context.get(), nullptr);
    if (avcodec_receive_frame(context.get(), frame.get()) < 0) return std::nullopt;
    if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxSide || frame->height > kMaxSide) return std::nullopt;
    // Both sizes are the same, so this converts only the pixel format, such as a JPEG's YUV to
    // RGBA.
    SwsContext* scaler = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width, frame->height,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return std::nullopt;
    Texture picture(frame->width, frame->height);
    uint8_t* target[1] = {picture.rgba.data()};
    // Texture rows are packed without padding: 50 pixels make a stride of 200 bytes.
    const int stride[1] = {picture.width * 4};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, target, stride);
    sws_freeContext(scaler);
    return picture;
}

// Both ways to fail are logged here, so a caller only has to act on the result.
bool WritePngFile(const Texture& picture, const std::filesystem::path& file, Logger& log) {
    const std::optional<std::string> bytes = EncodePng(picture);
    if (!bytes) {
        log.Error("Picture: cannot encode a {}x{} picture as PNG for {}", picture.width, picture.height, file.string());
        return false;
    }
    if (!files::WriteAllAtomic(file, *bytes)) {
        log.Error("Picture: cannot write {}", file.string());
        return false;
    }
    return true;
}

// Unlike WritePngFile this logs nothing: a file that cannot be read and one that does not decode
// both give nullopt.
std::optional<Texture> ReadPictureFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = files::ReadAll(file, kMaxPictureBytes);
    if (!bytes) return std::nullopt;
    return DecodePicture(*bytes);
}

}  // namespace platform
