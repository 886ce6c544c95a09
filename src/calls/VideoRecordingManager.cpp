/*
 * Records a call as a video built from the listed pictures and the mixed sound, and adds it to the
 * user's videos. Record waits for the clip and the microphone question, then StartRecording opens
 * the recorder and taps the mixer, and LateUpdate adds frames. StopRecording cuts the inputs and
 * asks the recorder to finish; Update polls for the result and Complete stores the thumbnail and
 * the list entry. m_recording is true while frames are taken, but m_recorder lives on until the
 * result is in, so a recorder without m_recording means a file is still being saved.
 */
#include "calls/VideoRecordingManager.h"

#include <cmath>
#include <numbers>
#include <system_error>
#include <utility>

#include "calls/ScreenCallingUI.h"
#include "calls/UIButtonAnim.h"
#include "media/MyVideoData.h"
#include "media/VideoManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/DeviceBridge.h"
#include "platform/media/FrameComposer.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/PictureFile.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/services/Localization.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

// The English text doubles as the key of the translation. Without a device bridge nothing is
// shown.
void Toast(platform::Engine& engine, const char* key) {
    if (platform::DeviceBridge* device = engine.services().device)
        device->ShowToast(platform::Localization::Of(engine).GetString("Tavrel", key));
}

// The upright box around the four corners, so a tilted object gets the larger box that encloses
// it. Corners from (10, 20) to (50, 80) give x 10, y 20, width 40, height 60.
platform::Rect ScreenRectOf(platform::GameObject& object) {
    const auto corners = platform::RectOf(object).WorldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const platform::Vector2& corner : corners) {
        x0 = std::min(x0, corner.x);
        y0 = std::min(y0, corner.y);
        x1 = std::max(x1, corner.x);
        y1 = std::max(y1, corner.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void videoRecordingManager::Awake() {
    MonoSingleton<videoRecordingManager>::Awake();
    // Has to happen before a recording starts, since the sweep would also match the unfinished
    // file of a running one.
    SweepUnfinished(Folder(), Log());
}

std::filesystem::path videoRecordingManager::Folder() const { return engine().services().dataFolder / kFolder; }

// Returns how many files it removed, 0 if there is no folder yet. Errors go into the error code
// instead of being thrown by these calls, so a file that cannot be removed is just not counted.
int videoRecordingManager::SweepUnfinished(const std::filesystem::path& folder, platform::Logger& log) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return 0;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string_view suffix = platform::Recorder::kPartialSuffix;
        // Only names that end in the partial suffix and have something before it are removed;
        // finished videos and thumbnails stay.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        if (std::filesystem::remove(entry.path(), error)) {
            ++removed;
            log.Warning("Recording: removed the unfinished recording {} left by an earlier run", name);
        }
    }
    return removed;
}

// Clearing the lowest bit makes both sides even, which video with halved colour planes needs: a
// set size of 721 by 1281 becomes 720 by 1280. Without a set size the screen's shape is kept under
// the height limit; were that limit 1280, a screen of 1080 by 2400 would give 576 by 1280. The
// final minimum of 2 keeps a very narrow screen from giving 0.
std::pair<int, int> videoRecordingManager::VideoSize() const {
    if (videoWidth > 0 && videoHeight > 0) return {videoWidth & ~1, videoHeight & ~1};
    const platform::Screen* screen = engine().services().screen;
    const int screenWidth = screen && screen->width > 0 ? screen->width : 1080;
    const int screenHeight = screen && screen->height > 0 ? screen->height : 1920;
    const int height = std::min(screenHeight, kMaxVideoHeight) & ~1;
    const int width = static_cast<int>(std::lround(static_cast<double>(height) * screenWidth / screenHeight)) & ~1;
    return {std::max(width, 2), std::max(height, 2)};
}

// Runs on while recording, stands still at the stop time while the file is being saved, and is 0
// once the recorder is gone.
double videoRecordingManager::recordedSeconds() const {
    if (!m_recorder) return 0;
    const double end = m_recording ? engine().Time().unscaledTime : m_stopTime;
    return std::max(0.0, end - m_startTime);
}

int videoRecordingManager::CallSecond() const { return calling ? calling->time : 0; }

// Ignored while an earlier request is waiting and also while the last video is still being saved,
// because m_recorder is released only when its result has arrived.
void videoRecordingManager::Record() {
    if (m_waiting || m_recorder) return;
    m_waiting = true;
    m_start = StartRoutine(RecordRoutine());
}

platform::Routine videoRecordingManager::RecordRoutine() {
    // The manager can be destroyed during either wait, so the reference is tested after each one
    // before a member is touched.
    platform::Ref<videoRecordingManager> self = SelfRef<videoRecordingManager>();
    // Waiting for the clip to play keeps the time before it out of the video. m_waiting stays set
    // through both waits, so StopRecording can still cancel the start.
    platform::WaitUntil playing{[] {
        VideoManager* video = VideoManager::instance();
        return video && video->Isplaying();
    }};
    co_await playing;
    if (!self) co_return;
    co_await AskForMicrophone();
    if (!self) co_return;
    m_waiting = false;
    StartRecording();
}

platform::Routine videoRecordingManager::AskForMicrophone() {
    platform::DeviceBridge* device = engine().services().device;
    platform::SettingsStore* settings = engine().services().settings;
    if (!recordMicrophone || !device || !settings || !platform::AudioSystem::Of(engine()).Microphone().available()) co_return;
    // Asked once, the first time a call is recorded; the answer stands for the next ones.
    if (device->HasUserAuthorizedPermission(platform::kMicrophonePermission) || settings->HasKey(platform::kMicrophonePermission))
        co_return;
    platform::Ref<videoRecordingManager> self = SelfRef<videoRecordingManager>();
    // Shared with the callbacks, which may be called after this routine has been stopped and its
    // locals are gone.
    auto answered = std::make_shared<bool>(false);
    platform::PermissionCallbacks callbacks;
    // All three answers just end the wait. Whether the microphone may be used is asked again in
    // OpenMicrophone.
    callbacks.granted = callbacks.denied = callbacks.deniedAndDontAskAgain = [answered](const std::string&) { *answered = true; };
    device->RequestUserPermission(platform::kMicrophonePermission, std::move(callbacks));
    platform::WaitUntil answer{[answered] { return *answered; }};
    co_await answer;
    if (!self) co_return;
    // The key being there is what counts, not its value. It is written after the answer, so a run
    // that ends during the question asks again next time.
    settings->SetInt(platform::kMicrophonePermission, 0);
    settings->Save();
}

// In each case but success m_microphone stays null and the recording goes on with the call's sound
// alone. The user is told when permission is missing or opening fails, but not when the microphone
// is left out by choice or the device has none. The note ends up in the log line of
// StartRecording.
void videoRecordingManager::OpenMicrophone() {
    m_microphone.reset();
    platform::Microphone& microphone = platform::AudioSystem::Of(engine()).Microphone();
    const platform::DeviceBridge* device = engine().services().device;
    if (!recordMicrophone) {
        m_microphoneNote = "the microphone is left out";
    } else if (!microphone.available()) {
        m_microphoneNote = "no microphone on this device, the call's sound only";
    } else if (!device || !device->HasUserAuthorizedPermission(platform::kMicrophonePermission)) {
        m_microphoneNote = "the microphone is not allowed, the call's sound only";
        Toast(engine(), "Recording without the microphone");
    } else if ((m_microphone = microphone.Open("recording", kMicrophoneQueueSeconds))) {
        m_microphone->SetVolume(microphoneVolume);
        m_microphoneNote = fmt::format("with the {} microphone", microphone.backendName());
    } else {
        m_microphoneNote = "the microphone cannot be opened, the call's sound only";
        Toast(engine(), "Recording without the microphone");
    }
}

void videoRecordingManager::StartRecording() {
    closed = false;
    const std::filesystem::path folder = Folder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The number the entry will get, so the files and the name in the list agree; a file an
    // earlier run left under it is never overwritten.
    int number = 1;
    if (const MyVideoData* data = Navigator::Of(engine()).Videos()) number = data->Videos.empty() ? 1 : data->Index + 1;
    std::string stem = fmt::format("video_{}", number);
    std::string thumb = fmt::format("image_{}", number);
    // The two names move on together if either file exists: with image_3.png present, the next try
    // is video_3_2 and image_3_2.
    for (int extra = 2; platform::files::Exists(folder / (stem + ".mp4")) || platform::files::Exists(folder / (thumb + ".png")); ++extra) {
        stem = fmt::format("video_{}_{}", number, extra);
        thumb = fmt::format("image_{}_{}", number, extra);
    }
    m_file = folder / (stem + ".mp4");
    m_thumb = folder / (thumb + ".png");

    m_recorder = platform::MediaSystem::Of(engine()).CreateRecorder();
    const auto [width, height] = VideoSize();
    platform::RecordingSettings settings;
    settings.width = width;
    settings.height = height;
    settings.framesPerSecond = framesPerSecond;
    if (!m_recorder || !m_recorder->Start(m_file, settings)) {
        // Record refuses while a recorder exists, so a failed one must go or no later call could
        // be recorded.
        m_recorder.reset();
        Toast(engine(), "Recording is not available");
        return;
    }
    m_frame = std::make_shared<platform::Texture>(width, height);
    platform::Recorder* recorder = m_recorder.get();
    // Must come before the tap is added, because the tap copies m_microphone at that moment.
    OpenMicrophone();
    listMuteTime.clear();
    m_micMuted = calling && calling->m_UIButtonAnim && calling->m_UIButtonAnim->muteMic;
    // WatchMicrophone reacts to changes only, so a call that is already muted has to open its
    // interval here.
    if (m_micMuted) OnMuteMicClick(false);
    if (m_microphone) m_microphone->SetMuted(m_micMuted);
    // The tap goes before the recorder does (Complete, OnDestroy), so it never calls a dead one.
    // What the microphone took in during a block's frame goes onto that block, so the voice
    // stays with the picture; the speakers never play it back.
    m_tap = platform::AudioSystem::Of(engine()).Mixer().AddTap(
        [recorder, microphone = m_microphone, block = std::make_shared<std::vector<float>>()](const float* interleaved, size_t frameCount) {
            if (!microphone) {
                recorder->PushAudio(interleaved, frameCount);
                return;
            }
            // The microphone is mixed into a copy, as the mixer's block is read-only here. The
            // vector is shared between calls so that its memory can be reused from block to block.
            block->assign(interleaved, interleaved + frameCount * platform::kMixChannels);
            microphone->MixInto(block->data(), frameCount);
            recorder->PushAudio(block->data(), frameCount);
        });
    m_startTime = engine().Time().unscaledTime;
    // Lets frame 0 through in CaptureFrame, which is called right below so the video has a picture
    // from its very start.
    m_lastFrameIndex = -1;
    m_recording = true;
    Log().Info("Recording the call to {} ({}x{}, {} fps); {}", m_file.string(), width, height, framesPerSecond, m_microphoneNote);
    CaptureFrame();
}

void videoRecordingManager::LateUpdate() {
    if (!m_recording) return;
    // The end of the call ends the recording, however the call ended.
    if (!calling || !calling->IsRecording) {
        StopRecording(CallSecond());
        return;
    }
    WatchMicrophone();
    CaptureFrame();
}

// Compares the button bar's flag with the last known state and acts on a difference, so the bar
// needs no knowledge of the recorder.
void videoRecordingManager::WatchMicrophone() {
    const bool muted = calling && calling->m_UIButtonAnim && calling->m_UIButtonAnim->muteMic;
    if (muted == m_micMuted) return;
    m_micMuted = muted;
    if (m_microphone) {
        m_microphone->SetMuted(muted);
        Log().Info("Recording: the microphone {} at {:.3f} s", muted ? "muted" : "back", recordedSeconds());
    }
    OnMuteMicClick(!muted);
}

// The argument reads the other way round: false marks the start of a muted stretch, true its end.
// The times are whole seconds of the call timer. Muted at 5 and back at 9 stores (5, 9), while
// muting and unmuting within the same second stores nothing.
void videoRecordingManager::OnMuteMicClick(bool IsMute) {
    const int second = CallSecond();
    if (!IsMute) {
        mt_start = static_cast<float>(second);
        m_intervalOpen = true;
        return;
    }
    mt_end = static_cast<float>(second);
    // Only an interval that was opened can close: an end without a start adds nothing.
    if (std::exchange(m_intervalOpen, false) && mt_start < mt_end) {
        listMuteTime.emplace_back(mt_start, mt_end);
        Log().Info("mt {} {}", mt_start, mt_end);
    }
}

const platform::Texture* videoRecordingManager::SpriteTexture(const std::string& path) {
    auto it = m_sprites.find(path);
    if (it == m_sprites.end()) {
        std::optional<platform::Texture> picture;
        if (path.find("..") == std::string::npos) picture = platform::ReadPictureFile(engine().services().contentFolder / path);
        if (!picture) Log().Warning("Recording: the picture {} cannot be read; it is left out of the recording", path);
        // A failed read is stored too, as an empty entry, so a missing picture is looked for and
        // logged once rather than on each frame. A path containing ".." is treated as missing
        // without being read.
        it = m_sprites.emplace(path, std::move(picture)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void videoRecordingManager::CaptureFrame() {
    const double elapsed = engine().Time().unscaledTime - m_startTime;
    // Turns the time into a frame number and skips a number already taken. At 30 frames per
    // second, 0.030 s gives 0.9, so frame 1; 0.045 s gives 1.35, again 1, and is skipped; 0.060 s
    // gives 1.8, so frame 2. After a slow frame the numbers in between are left out, not made up
    // for.
    const int64_t index = std::llround(elapsed * framesPerSecond);
    if (index <= m_lastFrameIndex) return;
    m_lastFrameIndex = index;

    std::vector<platform::ComposedLayer> layers;
    const platform::Screen* screen = engine().services().screen;
    const float screenWidth = screen ? static_cast<float>(screen->width) : 1080.0f;
    const float screenHeight = screen ? static_cast<float>(screen->height) : 1920.0f;
    const platform::Rect whole{0, 0, screenWidth, screenHeight};
    for (const RecordedPicture& picture : pictures) {
        platform::Graphic* graphic = picture.graphic.Get();
        // Whatever is not visible on the screen is left out of the video as well.
        if (!graphic || !graphic->enabled() || !graphic->gameObject().activeInHierarchy() || graphic->color.a <= 0) continue;
        platform::ComposedLayer layer;
        if (auto* raw = dynamic_cast<platform::RawImage*>(graphic)) {
            if (!raw->texture) continue;
            layer.texture = raw->texture.get();
            layer.uv = raw->uvRect;
            layer.mirrored = raw->GetFloat("_Scale", 1) < 0;
            // The rotation is in radians and is rounded to quarter turns: pi gives 2, minus half
            // pi gives -1.
            layer.quarterTurns = static_cast<int>(std::lround(raw->GetFloat("_Rotation", 0) / (std::numbers::pi_v<float> / 2)));
        } else if (auto* image = dynamic_cast<platform::Image*>(graphic)) {
            if (image->sprite.empty()) continue;
            layer.texture = SpriteTexture(image->sprite);
        }
        if (!layer.texture) continue;
        layer.screenRect = ScreenRectOf(graphic->gameObject());
        // A picture under no mask may cover the whole screen.
        layer.clip = platform::Mask::ClipRectFor(graphic->gameObject()).value_or(whole);
        layers.push_back(layer);
    }
    platform::ComposeFrame(*m_frame, screenWidth, screenHeight, layers);
    // The real elapsed time goes along rather than the frame number, so uneven frames keep their
    // timing.
    m_recorder->PushVideo(*m_frame, elapsed);
}

// May be called more than once, as both EndCallActive and LateUpdate do at the end of a call:
// without a running recording it returns early. If the start is still waiting, it cancels that and
// no file is made. The argument is used for the log alone.
void videoRecordingManager::StopRecording(int time) {
    if (m_waiting) {
        StopRoutine(m_start);
        m_waiting = false;
    }
    if (!m_recording) return;
    m_recording = false;
    m_stopTime = engine().Time().unscaledTime;
    if (m_micMuted) {
        // Closes a muted stretch that lasts to the end. It reads the call timer, so EndCallActive
        // has to stop the recording before setting time to 0.
        OnMuteMicClick(true);
        m_micMuted = false;
    }
    // The sound is cut off before Finish, so no block is pushed into a recorder that is closing
    // its file.
    m_tap.Cancel();
    m_microphone.reset();
    if (popupSaving) popupSaving->SetActive(true);
    Log().Info("Recording stopped at call second {} after {:.2f} s; saving", time, m_stopTime - m_startTime);
    m_recorder->Finish();
}

// Asks once per frame until the recorder hands over its result, so saving does not hold up the
// screen.
void videoRecordingManager::Update() {
    if (!m_recorder || m_recording) return;
    if (std::optional<platform::RecordingResult> result = m_recorder->TakeResult()) Complete(*result);
}

void videoRecordingManager::Complete(const platform::RecordingResult& result) {
    m_tap.Cancel();
    // From here Record accepts the next call, whether or not this video was saved.
    m_recorder.reset();
    if (popupSaving) popupSaving->SetActive(false);
    if (!result.ok) {
        Log().Error("Recording: the video was not saved: {}", result.problem);
        Toast(engine(), "The video could not be saved");
        return;
    }
    // m_frame still holds the last picture of the call, which becomes the thumbnail. If it cannot
    // be written the path stays empty and the video is listed all the same.
    thumbPath.clear();
    if (m_frame && platform::WritePngFile(platform::CoverScaled(*m_frame, kThumbWidth, kThumbHeight), m_thumb, Log()))
        thumbPath = m_thumb.string();
    const int seconds = static_cast<int>(std::lround(result.seconds));
    Log().Info("Recording saved as {} ({} s, {} frames, {} dropped)", result.file.string(), seconds, result.framesWritten,
               result.framesDropped);
    MyVideoData* data = Navigator::Of(engine()).Videos();
    if (!data) {
        Log().Error("Recording: no video list to add {} to", result.file.string());
        return;
    }
    data->Add(engine(), result.file.string(), seconds, thumbPath);
    if (data->Save(engine())) {
        Toast(engine(), "Saved to My videos");
        return;
    }
    // The file is whole: the next start finds it and lists it again.
    const bool full = engine().services().settings->LastProblem() == platform::SettingsStore::Problem::DiskFull;
    Log().Error("Recording: {} is whole but the list of my videos could not be stored; the next start lists it", result.file.string());
    Toast(engine(), full ? "The storage is full: the video will be listed at the next start"
                         : "My videos could not be saved: the video will be listed at the next start");
}

// Blocks until the recorder has its result, for the cases where no later Update would collect it.
// It always leaves m_recorder empty, even when no result comes.
void videoRecordingManager::FinishNow() {
    if (m_recording) StopRecording(CallSecond());
    if (!m_recorder) return;
    if (std::optional<platform::RecordingResult> result = m_recorder->WaitForResult()) Complete(*result);
    else m_recorder.reset();
}

void videoRecordingManager::Stop() { closed = true; }

void videoRecordingManager::OnPauseStop() { closed = true; }

// Drops the inputs and the recording without Complete, so nothing is listed. The unfinished file
// is left for SweepUnfinished to remove at the next start.
void videoRecordingManager::AbandonLikeACrash() {
    m_tap.Cancel();
    m_microphone.reset();
    if (m_recorder) m_recorder->Abandon();
    m_recording = false;
    m_waiting = false;
}

void videoRecordingManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    closed = true;
    // A phone takes the camera from an app in the background; what was recorded is kept.
    if (m_recording) StopRecording(CallSecond());
}

void videoRecordingManager::OnApplicationQuit() {
    closed = true;
    FinishNow();
    MonoSingleton<videoRecordingManager>::OnApplicationQuit();
}

void videoRecordingManager::OnDestroy() {
    // The tap holds a bare pointer to the recorder, so it has to go first. After OnApplicationQuit
    // the recorder is already gone and there is nothing left to finish.
    m_tap.Cancel();
    m_microphone.reset();
    // A recording that was abandoned keeps its temporary file, for the next start to find.
    if (m_recorder) FinishNow();
    m_recorder.reset();
}

}  // namespace brondel
