#include "Backends.h"

#include <system_error>

#include "data/VideoHost.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/TorchService.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/media/audio/PacedCapture.h"
#include "platform/media/audio/sdl/SdlAudioCapture.h"
#include "platform/media/audio/sdl/SdlAudioOutput.h"
#include "platform/media/ffmpeg/FfmpegClipProbe.h"
#include "platform/media/ffmpeg/FfmpegRecorder.h"
#include "platform/media/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/media/ffmpeg/FileCameraSystem.h"
#include "platform/media/synthetic/SyntheticCameraSystem.h"
#include "platform/media/v4l2/V4l2CameraSystem.h"
#include "platform/render/TextLayout.h"
#include "platform/services/LocalNotifications.h"

namespace brondel {

namespace {

// A video file when asked for, else a real webcam when there is one, else the synthetic one.
std::unique_ptr<platform::CameraSystem> ChooseCameras(const Options& options, platform::VideoPlayerOptions videoOptions,
                                                      platform::Logger& log) {
    if (!options.cameraFile.empty()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(options.cameraFile, error)) {
            log.Info("Camera: filming the file {}", options.cameraFile);
            return std::make_unique<platform::FileCameraSystem>(log, options.cameraFile, platform::CameraDevice{"File Camera", true},
                                                                videoOptions);
        }
        log.Error("Camera: the camera file {} does not exist; using the default camera", options.cameraFile);
    }
    auto webcams = std::make_unique<platform::V4l2CameraSystem>(log);
    if (!webcams->Devices().empty()) return webcams;
    log.Info("Camera: no webcam found; using the synthetic camera");
    return std::make_unique<platform::SyntheticCameraSystem>(log);
}

// A file when asked for; in the window the computer's own microphone when it lists one;
// else none (headless runs never listen to the room: they would not repeat).
std::unique_ptr<platform::AudioCapture> ChooseMicrophone(const Options& options, platform::AudioSystem& audio, platform::Logger& log) {
    if (!options.micFile.empty()) {
        std::error_code error;
        // The loader refuses what it cannot decode (a missing, broken or soundless file) with its own line.
        platform::AudioClipPtr clip =
            std::filesystem::is_regular_file(options.micFile, error) ? audio.Loader().Load(options.micFile, "microphone") : nullptr;
        if (clip) {
            log.Info("Microphone: playing the file {} ({:.1f} s) as the microphone", options.micFile, clip->Length());
            return std::make_unique<platform::ClipCapture>(std::move(clip));
        }
        log.Error("Microphone: the file {} cannot be played as the microphone; using the default one", options.micFile);
    }
    if (options.headless) return nullptr;
    auto device = std::make_unique<platform::SdlAudioCapture>(log);
    if (device->HasDevice()) return device;
    log.Info("Microphone: this computer has no capture device; recordings carry the call's sound only");
    return nullptr;
}

}  // namespace

void InstallBackends(platform::Engine& engine, const Options& options, Backends& backends, platform::Logger& log) {
    platform::Analytics::Of(engine).SetBackend(&backends.analytics);

    platform::LocalNotifications::Of(engine).SetBackend(&backends.notifications);
    const platform::DateTime now = engine.services().calendar->Now();
    // A desktop shows nothing while the app is closed: what fell due meanwhile counts as shown.
    for (const platform::LocalNotification& missed : backends.notifications.DeliverDue(now))
        log.Info("Notification {} fell due at {} while the app was closed: '{}'", missed.id, platform::IsoText(missed.fireTime),
                 missed.body);
    if (options.openNotification > 0) {
        if (backends.notifications.OpenFrom(options.openNotification)) log.Info("Opened from notification {}", options.openNotification);
        else log.Error("Notification {} is not showing; the app starts as usual", options.openNotification);
    }

    platform::AudioSystem& audio = platform::AudioSystem::Of(engine);
    if (options.headless) {
        log.Info("Headless: the sound is mixed on the virtual clock and discarded");
    } else {
        auto device = std::make_unique<platform::SdlAudioOutput>(audio.Mixer(), log);
        if (device->HasDevice()) audio.SetOutput(std::move(device));
        else log.Warning("No sound device could be opened; the sound is mixed and discarded");
    }

    audio.Microphone().SetBackend(ChooseMicrophone(options, audio, log));

    platform::VideoPlayerOptions videoOptions;
    // Headless runs wait for the decoder so that every run shows the same frames; the window
    // never waits on it and shows the last frame instead of freezing.
    if (options.headless) videoOptions.prepareCompletion = platform::PrepareCompletion::NextUpdate;
    else videoOptions.maxDecoderWaitSeconds = 0.0;
    platform::MediaSystem& media = platform::MediaSystem::Of(engine);
    media.SetVideoPlayerFactory(
        [videoOptions](platform::Logger& logger) { return platform::CreateFfmpegVideoPlayer(logger, videoOptions); });
    media.SetCameraSystem(ChooseCameras(options, videoOptions, log));
    media.SetAudioMixer(&audio.Mixer());
    media.SetClipProbe(platform::CreateFfmpegClipProbe());
    // The window's frame loop never waits on the encoder; a headless run on the virtual clock
    // would outrun it, so it waits and every run records the same frames.
    platform::RecorderOptions recorderOptions;
    if (options.headless) recorderOptions = {platform::RecorderBackpressure::Wait, platform::RecorderCompletion::Blocking};
    media.SetRecorderFactory(
        [recorderOptions](platform::Logger& logger) { return platform::CreateFfmpegRecorder(logger, recorderOptions); });
    // A caller's clip is made from a picture in one go, so its encoder never drops one.
    media.SetClipWriterFactory([](platform::Logger& logger) {
        return platform::CreateFfmpegRecorder(logger, {platform::RecorderBackpressure::Wait, platform::RecorderCompletion::Blocking});
    });

    // Layout measures labels with the font they are drawn with.
    platform::InstallTextMeasure(engine);

    // A computer has no camera light; the host shows where it would shine.
    platform::TorchService::Of(engine).torch = &backends.torch;
    DeploymentSettings& deployment = engine.State<DeploymentSettings>();
    deployment.videoHostUrl = options.videoHost;
    deployment.clipDownloads.maxBytes = static_cast<std::uint64_t>(options.maxDownloadMegabytes * 1024 * 1024);
    deployment.clipDownloads.deadlineSeconds = options.downloadTimeoutSeconds;
}

}  // namespace brondel
