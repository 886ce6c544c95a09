/*
 * Turns a user's picture and voice into a short portrait video. The import functions check and
 * normalise the two files, giving a square opaque picture and a voice of limited length.
 * WriteCallerClip then draws a round, gently moving face over a dimmed backdrop for each picture
 * and sends it to the recorder together with the matching stretch of sound. The voice sets the
 * length of the clip. Failures come back as text, not as exceptions thrown here.
 */
#include "media/CallerClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/media/PictureFile.h"
#include "platform/media/Recorder.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/render/PictureHeader.h"
#include "platform/storage/Files.h"

namespace brondel {

namespace {

constexpr int kClipWidth = 360;
constexpr int kClipHeight = 640;
constexpr int kClipFramesPerSecond = 15;
constexpr int kFaceSide = 280;
// How far the face drifts and how slowly: a few pixels over several seconds reads as a
// person holding a phone, not as an animation.
constexpr double kSwayPixels = 6.0;
constexpr double kBobPixels = 9.0;
constexpr double kSwayPeriod = 6.5;
constexpr double kBobPeriod = 4.0;

// Takes the picture by value, so the caller's copy keeps its brightness. Only the three colour
// bytes are scaled and alpha stays: at 45 percent a value of 200 becomes 90.
platform::Texture Dimmed(platform::Texture picture, int keepPercent) {
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) picture.rgba[i + c] = static_cast<uint8_t>(picture.rgba[i + c] * keepPercent / 100);
    return picture;
}

// How much of each pixel of a `side` square lies inside the disc it holds (0 to 255), with
// a one-pixel soft edge, worked out once for every picture of the clip.
std::vector<uint8_t> DiscCoverage(int side) {
    std::vector<uint8_t> coverage(static_cast<size_t>(side) * static_cast<size_t>(side));
    const double centre = side / 2.0, radius = side / 2.0 - 1.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Measures from the middle of the pixel, hence the added half. For side 280 the centre
            // is 140 and the radius 139: a distance up to 138.5 gives 255, exactly 139 gives 127,
            // and 139.5 or more gives 0.
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            coverage[static_cast<size_t>(y) * side + x] = static_cast<uint8_t>(std::clamp(radius - distance + 0.5, 0.0, 1.0) * 255);
        }
    return coverage;
}

// Lays the face's disc over the picture with its top left corner at (left, top).
void BlitDisc(const platform::Texture& face, const std::vector<uint8_t>& coverage, platform::Texture& to, int left, int top) {
    // The coverage table must have been made for a square of the face's width, since it is indexed
    // by that width. Parts that fall outside the target are skipped, so any offset is allowed.
    for (int y = 0; y < face.height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= to.height) continue;
        for (int x = 0; x < face.width; ++x) {
            const int tx = left + x;
            const unsigned a = coverage[static_cast<size_t>(y) * face.width + x];
            if (tx < 0 || tx >= to.width || a == 0) continue;
            const uint8_t* from = face.Pixel(x, y);
            uint8_t* out = to.Pixel(tx, ty);
            // Mixes by coverage in whole numbers: a face value of 200 over 100 with coverage 127
            // gives 38200 / 255, cut to 149. The target's alpha is not touched.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((from[c] * a + out[c] * (255 - a)) / 255);
        }
    }
}

}  // namespace

Imported<platform::Texture> ImportCallerPicture(const std::filesystem::path& file) {
    Imported<platform::Texture> result;
    // Set before any check so that every early return carries it; success clears it again. A
    // caller can thus tell failure from a filled message as well as from the absent value.
    result.message = "The picture could not be read";
    const platform::files::FileRead read = platform::files::ReadFile(file, platform::kMaxPictureFileBytes);
    if (!read.bytes) {
        result.problem = read.problem;
        return result;
    }
    // The header is judged before decoding, so a picture refused here costs no decoding work or
    // pixel memory.
    const platform::PictureCheck check = platform::CheckPictureHeader(*read.bytes);
    if (!check.problem.empty()) {
        result.problem = check.problem;
        return result;
    }
    std::optional<platform::Texture> picture = platform::DecodePicture(*read.bytes);
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        result.problem = "it does not decode as a picture";
        return result;
    }
    platform::Texture square = platform::CoverScaled(*picture, kCallerPictureSide, kCallerPictureSide);
    // A picture with see-through parts is kept on black, as a photo would be.
    for (size_t i = 3; i < square.rgba.size(); i += 4) square.rgba[i] = 255;
    square.opaque = true;
    result.value = std::move(square);
    result.message.clear();
    return result;
}

// A voice within the limits is returned as the same shared clip; only a longer one is copied. Null
// in gives null out, so a failed load can be passed straight in.
platform::AudioClipPtr TrimCallerVoice(const platform::AudioClipPtr& voice) {
    if (!voice || voice->Length() < kMinCallerVoiceSeconds) return nullptr;
    if (voice->Length() <= kMaxCallerVoiceSeconds) return voice;
    const auto samples = voice->Samples();
    // The seconds become whole frames first and are then multiplied by the channel count, so the
    // cut never falls between the channels of one frame. A 45 s voice keeps its first 30 s.
    const size_t keep = static_cast<size_t>(kMaxCallerVoiceSeconds * platform::kMixSampleRate) * platform::kMixChannels;
    return platform::AudioClip::FromStereo(voice->Name(),
                                           std::vector<float>(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(keep)));
}

Imported<platform::AudioClipPtr> ImportCallerVoice(platform::Engine& engine, const std::filesystem::path& file) {
    Imported<platform::AudioClipPtr> result;
    result.message = "The sound could not be read";
    const std::optional<std::uint64_t> size = platform::files::RegularFileSize(file);
    if (!size) {
        result.problem = "it is not a file";
        return result;
    }
    if (*size == 0) {
        result.problem = "it is empty";
        return result;
    }
    // The size is tested before the loader sees the file. The message spells out the limit, so it
    // must be changed together with kMaxCallerSoundFileBytes.
    if (*size > kMaxCallerSoundFileBytes) {
        result.problem = "it is larger than 64 MiB";
        return result;
    }
    platform::AudioClipPtr voice = TrimCallerVoice(platform::AudioSystem::Of(engine).Loader().Load(file, "caller voice"));
    // Null stands for a load that gave nothing as well as for a sound under 0.3 s; both get the
    // same answer.
    if (!voice) {
        result.problem = "it holds no sound that decodes";
        return result;
    }
    result.value = std::move(voice);
    result.message.clear();
    return result;
}

std::string WriteCallerClip(platform::Recorder& writer, const platform::Texture& square, const platform::AudioClip& voice,
                            const std::filesystem::path& file) {
    platform::RecordingSettings settings;
    settings.width = kClipWidth;
    settings.height = kClipHeight;
    settings.framesPerSecond = kClipFramesPerSecond;
    if (!writer.Start(file, settings)) return "the encoder did not start";
    // Backdrop, face and disc are worked out once before the loop, as only the face's position
    // differs between pictures.
    const platform::Texture backdrop = Dimmed(platform::CoverScaled(square, kClipWidth, kClipHeight), 45);
    const platform::Texture face = platform::CoverScaled(square, kFaceSide, kFaceSide);
    const std::vector<uint8_t> disc = DiscCoverage(kFaceSide);
    platform::Texture frame = backdrop;
    frame.opaque = true;
    const auto samples = voice.Samples();
    const size_t totalFrames = voice.FrameCount();
    // Rounds up so that the pictures cover the end of the voice: 2.05 s at 15 per second is 30.75,
    // so 31 pictures. At least one is written even for an empty voice.
    const int64_t pictures = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(voice.Length() * kClipFramesPerSecond)));
    size_t sent = 0;
    for (int64_t n = 0; n < pictures; ++n) {
        const double t = static_cast<double>(n) / kClipFramesPerSecond;
        // Each offset is a sine of the clip time. At picture 15, t is 1 s, a quarter of the 4 s
        // bob, so dy reaches its full 9 pixels. The unequal periods keep the two movements from
        // running in step.
        const int dx = static_cast<int>(std::lround(kSwayPixels * std::sin(2 * std::numbers::pi * t / kSwayPeriod)));
        const int dy = static_cast<int>(std::lround(kBobPixels * std::sin(2 * std::numbers::pi * t / kBobPeriod)));
        // Restores the whole backdrop first; otherwise the face at its earlier positions would
        // show behind the new one.
        frame.rgba = backdrop.rgba;
        // The resting corner is (40, 140). With the sway of 6 and the bob of 9 pixels, left stays
        // within 34 to 46 and top within 131 to 149, so the disc stays inside the picture.
        BlitDisc(face, disc, frame, (kClipWidth - kFaceSide) / 2 + dx, (kClipHeight - kFaceSide) / 2 - 40 + dy);
        ++frame.version;
        writer.PushVideo(frame, t);
        // The sound of this picture's span goes with it, so the encoder's sound queue stays short.
        const size_t until = std::min(totalFrames, static_cast<size_t>((n + 1) * platform::kMixSampleRate / kClipFramesPerSecond));
        // The end of the span is worked out from the start of the clip, not added up picture by
        // picture, so rounding cannot build up into drift. Both counters are in frames, hence the
        // channel factor when pointing into the samples.
        if (until > sent) {
            writer.PushAudio(samples.data() + sent * platform::kMixChannels, until - sent);
            sent = until;
        }
    }
    // Sends what rounding may have left over, so the voice is not cut short.
    if (sent < totalFrames) writer.PushAudio(samples.data() + sent * platform::kMixChannels, totalFrames - sent);
    // Must follow the last push: it closes the input, and only then can the result be waited for.
    writer.Finish();
    const std::optional<platform::RecordingResult> result = writer.WaitForResult();
    if (!result) return "the encoder gave no result";
    // An empty string means success to the caller, so a failure without a reason gets a text of
    // its own.
    if (!result->ok) return result->problem.empty() ? "the encoder failed" : result->problem;
    return {};
}

}  // namespace brondel
