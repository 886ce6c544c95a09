// Compares the CPU time of playing a 720p clip through the engine's video player (worker
// thread, decode-ahead queue, RGBA textures, mixer-format sound) with decoding the same clip
// with FFmpeg alone doing the same conversions, and prints the ratio. The clip is made with
// the ffmpeg command line in a temporary folder at start-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/media/PcmStream.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/ffmpeg/FfmpegVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// Used both for making the clip and for the player's time step, so one update covers one picture.
// Over 6 s that is 180 pictures.
constexpr int kFrameRate = 30;
constexpr double kSeconds = 6.0;

// Set by main before the benchmarks run; both of them read this one file.
std::filesystem::path g_clip;

// Plays the clip to its end on a virtual clock, one frame per update, pulling its sound as a
// mixer would.
void PlayThroughPlayer(benchmark::State& state) {
    platform::Logger logger;
    platform::VideoPlayerOptions options;
    options.prepareCompletion = platform::PrepareCompletion::NextUpdate;
    options.maxDecoderWaitSeconds = 60.0;
    size_t frames = 0;
    for (auto _ : state) {
        auto player = platform::CreateFfmpegVideoPlayer(logger, options);
        auto texture = std::make_shared<platform::Texture>();
        bool ended = false;
        // The subscription has to stay in scope while the clip plays. It is declared after the
        // flag its callback writes, so it is destroyed before it.
        const platform::Subscription endReached = player->AddEndReachedListener([&] { ended = true; });
        player->SetTargetTexture(texture);
        player->SetUrl(g_clip.string());
        player->Play();
        // Room for the sound of one picture: at 48 kHz and 30 pictures a second, 1600 samples per
        // channel.
        std::vector<float> sound(static_cast<size_t>(platform::kMixSampleRate / kFrameRate) * platform::kMixChannels);
        uint64_t lastVersion = 0;
        while (!ended) {
            player->Update(1.0 / kFrameRate);
            // Sound is taken in step with the pictures, so its decoding and conversion belong to
            // the measured work.
            player->AudioStream()->Read(sound.data(), platform::kMixSampleRate / kFrameRate);
            // Counts pictures that reached the texture, not updates: an update that leaves the
            // version alone adds nothing.
            if (texture->version != lastVersion) {
                lastVersion = texture->version;
                ++frames;
            }
        }
        benchmark::DoNotOptimize(texture->rgba.data());
    }
    // The total over all iterations, divided by their number when reported. It should match the
    // counter of the other benchmark if both did the same work.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// The same work with FFmpeg alone: demux, decode, convert pictures to RGBA and sound to
// interleaved stereo float at 48 kHz.
// FFmpeg alone with as many decoding threads as the argument says: 1 is what the app gives a
// 720p clip (DecoderThreadsFor), 0 FFmpeg's own choice (every core), so the ratio is read
// against like work and against the library's best.
void DecodeWithFfmpegAlone(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    size_t frames = 0;
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        if (avformat_open_input(&format, g_clip.c_str(), nullptr, nullptr) < 0 || avformat_find_stream_info(format, nullptr) < 0) {
            state.SkipWithError("cannot open the clip");
            return;
        }
        const int videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const int audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
        auto openCodec = [&](int index) {
            const AVCodecParameters* parameters = format->streams[index]->codecpar;
            const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
            AVCodecContext* context = avcodec_alloc_context3(codec);
            avcodec_parameters_to_context(context, parameters);
            context->thread_count = threads;
            avcodec_open2(context, codec, nullptr);
            return context;
        };
        AVCodecContext* video = openCodec(videoIndex);
        AVCodecContext* audio = audioIndex >= 0 ? openCodec(audioIndex) : nullptr;
        SwrContext* resampler = nullptr;
        if (audio) {
            AVChannelLayout stereo{};
            av_channel_layout_default(&stereo, 2);
            swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, platform::kMixSampleRate, &audio->ch_layout, audio->sample_fmt,
                                audio->sample_rate, 0, nullptr);
            swr_init(resampler);
        }
        SwsContext* scaler = nullptr;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        std::vector<uint8_t> rgba;
        std::vector<float> sound;
        auto receivePictures = [&] {
            while (avcodec_receive_frame(video, frame) == 0) {
                scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                                              frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                // Slack past the last row, as the app's decoder keeps: the scaler stores whole blocks.
                rgba.resize(static_cast<size_t>(frame->width) * static_cast<size_t>(frame->height) * 4 + 256);
                uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
                int strides[4] = {frame->width * 4, 0, 0, 0};
                sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
                ++frames;
                av_frame_unref(frame);
            }
        };
        auto receiveSound = [&] {
            while (avcodec_receive_frame(audio, frame) == 0) {
                const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
                sound.resize(static_cast<size_t>(capacity) * 2);
                uint8_t* out[1] = {reinterpret_cast<uint8_t*>(sound.data())};
                swr_convert(resampler, out, capacity, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == videoIndex && avcodec_send_packet(video, packet) == 0) {
                receivePictures();
            } else if (audio && packet->stream_index == audioIndex && avcodec_send_packet(audio, packet) == 0) {
                receiveSound();
            }
            av_packet_unref(packet);
        }
        avcodec_send_packet(video, nullptr);
        receivePictures();
        benchmark::DoNotOptimize(rgba.data());
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        swr_free(&resampler);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_close_input(&format);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// Worker and decoder threads count too, so CPU time is the whole process's.
BENCHMARK(PlayThroughPlayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(DecodeWithFfmpegAlone)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

// Prints as usual and keeps each benchmark's CPU time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The key is the full name with the suffixes the library adds for iterations and
            // process time, so main compares prefixes.
            cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> cpuTimes;
};

}  // namespace

int main(int argc, char** argv) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("video-bench-{}", static_cast<long>(getpid()));
    std::filesystem::create_directories(folder);
    g_clip = folder / "clip720p.mp4";
    const std::string command = fmt::format(
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i testsrc2=size=1280x720:rate={} "
        "-f lavfi -i sine=frequency=440:sample_rate=44100 -t {} -c:v libx264 -preset veryfast -pix_fmt yuv420p "
        "-c:a aac \"{}\"",
        kFrameRate, kSeconds, g_clip.string());
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "ffmpeg could not make the 720p clip\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);

    double player = 0.0;
    double oneThread = 0.0;
    double everyCore = 0.0;
    for (const auto& [name, time] : reporter.cpuTimes) {
        if (name.rfind("PlayThroughPlayer", 0) == 0) player = time;
        else if (name.rfind("DecodeWithFfmpegAlone/threads:1", 0) == 0) oneThread = time;
        else if (name.rfind("DecodeWithFfmpegAlone/threads:0", 0) == 0) everyCore = time;
    }
    // The app decodes a 720p clip on one thread, so the first ratio compares like with like.
    if (player > 0.0 && oneThread > 0.0)
        std::printf("CPU time, player / FFmpeg alone on one thread (the app's count for 720p): %.3f\n", player / oneThread);
    if (player > 0.0 && everyCore > 0.0) std::printf("CPU time, player / FFmpeg alone on every core: %.3f\n", player / everyCore);
    return 0;
}
