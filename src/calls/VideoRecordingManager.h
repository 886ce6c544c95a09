#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "media/MuteTime.h"
#include "media/MyVideoData.h"
#include "platform/core/Subscription.h"
#include "platform/media/Recorder.h"
#include "platform/media/audio/Microphone.h"
#include "platform/ui/Graphic.h"

namespace brondel {

class ScreenCallingUI;

// Records the user's reaction to a call: what the in-call screen shows (the character's
// clip, the voice look laid over it, the user's camera window) and the call's sound, into
// an MP4 in the data folder's "recordings" folder with a PNG thumbnail, then adds it to the
// my-videos list. Nothing is recorded until Record is called (the record button's press);
// the call's frame loop never waits on the encoder: pictures the encoder cannot take in
// time are dropped.
class videoRecordingManager : public MonoSingleton<videoRecordingManager> {
    DECLARE_COMPONENT("Brondel.videoRecordingManager")
public:
    static constexpr const char* kFolder = MyVideoData::kFolder;
    static constexpr int kThumbWidth = 300;
    static constexpr int kThumbHeight = 400;
    // The in-call screen in a phone-sized window is about this tall.
    static constexpr int kMaxVideoHeight = 720;
    // The microphone's sound waits at most this long for the mix it goes onto; older sound
    // is dropped, so a stalled frame never leaves the voice behind the picture for good.
    static constexpr double kMicrophoneQueueSeconds = 0.1;

    // A picture of the in-call screen that goes into the recording, back to front.
    struct RecordedPicture {
        platform::Ref<platform::Graphic> graphic;
    };

    // 0: the screen's aspect at most kMaxVideoHeight tall.
    int videoWidth = 0;
    int videoHeight = 0;
    int framesPerSecond = 30;
    // Editor-set: whether a microphone, where the device has one, goes into the recording,
    // and at what level beside the call's own sound (0 to 1).
    bool recordMicrophone = true;
    float microphoneVolume = 1.0f;
    platform::Ref<ScreenCallingUI> calling;
    platform::Ref<platform::GameObject> popupSaving;
    std::vector<RecordedPicture> pictures;

    std::vector<MuteTime> listMuteTime;
    float mt_start = 0;
    float mt_end = 0;
    bool closed = false;
    std::string thumbPath;

    // Starts recording once the call's clip plays; a second call while one runs is ignored.
    void Record();
    // Ends the recording; the file is completed in the background and then listed.
    void StopRecording(int time);
    void Stop();
    void OnPauseStop();
    // IsMute false opens a muted interval at the current call second, true closes it.
    void OnMuteMicClick(bool IsMute);

    bool isWaiting() const { return m_waiting; }
    // The microphone goes into the recording running now.
    bool hasMicrophone() const { return m_microphone != nullptr; }
    bool isRecording() const { return m_recorder && m_recording; }
    bool isSaving() const { return m_recorder && !m_recording; }
    // Seconds since the recording's first picture.
    double recordedSeconds() const;
    // The size pictures are recorded at, from the fields or the screen.
    std::pair<int, int> VideoSize() const;
    std::filesystem::path Folder() const;
    // Stops the encoder where it is, as a crash would, leaving its temporary file.
    void AbandonLikeACrash();
    // Deletes what an earlier run left unfinished (a crash, a kill) in the recordings folder.
    static int SweepUnfinished(const std::filesystem::path& folder, platform::Logger& log);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    platform::Routine RecordRoutine();
    platform::Routine AskForMicrophone();
    void StartRecording();
    void OpenMicrophone();
    void CaptureFrame();
    void Complete(const platform::RecordingResult& result);
    void FinishNow();
    void WatchMicrophone();
    int CallSecond() const;
    const platform::Texture* SpriteTexture(const std::string& path);

    std::unique_ptr<platform::Recorder> m_recorder;
    std::shared_ptr<platform::MicrophoneStream> m_microphone;
    std::string m_microphoneNote;
    platform::Subscription m_tap;
    platform::RoutineHandle m_start;
    bool m_waiting = false;
    bool m_recording = false;
    bool m_micMuted = false;
    bool m_intervalOpen = false;
    double m_startTime = 0;
    double m_stopTime = 0;
    int64_t m_lastFrameIndex = -1;
    std::filesystem::path m_file;
    std::filesystem::path m_thumb;
    std::shared_ptr<platform::Texture> m_frame;
    std::map<std::string, std::optional<platform::Texture>> m_sprites;
};

}  // namespace brondel
