/*
 * Records calls by touching the record, microphone and end buttons, with synthetic clips,
 * microphone and recorder behind them, and checks the files, the list of videos and the recorded
 * sound. A typical test starts a call, taps or holds the record button, lets time pass and ends
 * the call; a few frames later the finished recording shows up in the HUD's data. The recorder's
 * log keeps picture times and, on request, samples, which the tests measure against the time that
 * was advanced. Other tests restart the app on the same data folder to see what a start lists,
 * sweeps or recovers.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/calls/CallAppFixture.h"
#include "calls/FacebookUI.h"
#include "calls/RecordButton.h"
#include "calls/UIButtonAnim.h"
#include "calls/VideoRecordingManager.h"
#include "media/VideoManager.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/PictureFile.h"
#include "platform/media/Recorder.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/media/audio/ToneLevel.h"
#include "platform/media/synthetic/SyntheticVideoDecoder.h"
#include "platform/storage/Files.h"

namespace brondel {
namespace {

// A call with Ivo, whose clip the synthetic decoder plays for 30 s with a tone.
class RecordingTest : public testing::CallAppFixture {
protected:
    void SetUp() override {
        AddIvo();
        CallAppFixture::SetUp();
        AllowCameraFromHome();
        // The date is fixed because it ends up in the description of a recording, as in \"3-7-2024
        // | 00:03\".
        calendar().Set({2024, 3, 7, 12, 0, 0});
        // Allowed beforehand; the tests of the question itself take it back.
        device().permissions().Grant(platform::kMicrophonePermission);
    }
    void AddIvo() {
        // The 30.0 is the clip's length in seconds and 440.0 its tone, far enough from the
        // microphone's 1000 Hz for the two to be measured apart in one mix.
        videoCatalog().Add(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "clips/characters/ivo.mp4", {64, 48, 25.0, 30.0, 440.0});
    }
    // Returns with about one second of the clip already played, which tests that wait for its end
    // have to take off. The character list has to be reachable, since the call rings from there.
    void StartCall() {
        RingFromList();
        Tap(Ringing().listUI[1]->gameObject().GetComponent<FacebookUI>()->btnAccept);
        Advance(1.0);
        ASSERT_TRUE(InCall().m_videoManager->Isplaying());
    }
    videoRecordingManager& Recorder() { return *videoRecordingManager::Instance(); }
    RecordButton& Button() { return *InCall().gameObject().GetComponentInChildren<RecordButton>(); }
    // Leaves the finger down, so a test can hold the button for as long as it likes before
    // Release.
    void Press() {
        platform::Input::Of(engine()).InjectPointerDown(0, platform::RectOf(Button().gameObject()).position());
        Frames(1);
    }
    void Release() {
        platform::Input::Of(engine()).InjectPointerUp(0, platform::RectOf(Button().gameObject()).position());
        Frames(1);
    }
    void EndCall() { Tap(InCall().m_UIButtonAnim->btnEndCall); }
    bool IndicatorShown() { return Button().indicator->activeSelf(); }
    // Needs at least one recording in the log, as it refers to the last element.
    const platform::SyntheticRecordingLog::Recording& Last() { return recordings().recordings.back(); }
    // The microphone's 1 kHz tone in 10 ms steps of the recording's sound, from `from` seconds on.
    static std::vector<float> MicrophoneLevels(const std::vector<float>& audio) {
        // The samples are interleaved, so a step is a hundredth of the sample rate times the
        // channels. Step 50 therefore starts half a second into the sound. A tail shorter than a
        // step is left out.
        constexpr size_t kStep = size_t{platform::kMixSampleRate / 100} * platform::kMixChannels;
        std::vector<float> levels;
        for (size_t at = 0; at + kStep <= audio.size(); at += kStep)
            levels.push_back(platform::ToneLevel(std::span<const float>(audio).subspan(at, kStep), 1000, platform::kMixSampleRate));
        return levels;
    }
    static bool AnyPartialFile(const std::filesystem::path& folder) {
        std::error_code error;
        // A folder that was never created holds no partial files, and the iterator below would
        // throw on it.
        if (!std::filesystem::is_directory(folder, error)) return false;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == platform::Recorder::kPartialSuffix) return true;
        return false;
    }
};

TEST_F(RecordingTest, NothingIsRecordedWithoutThePress) {
    StartCall();
    Advance(3.0);
    EndCall();
    // The extra second gives a late result time to arrive before the list is found empty.
    Advance(1.0);
    EXPECT_TRUE(recordings().recordings.empty());
    EXPECT_TRUE(Hub().Data.Videos.empty());
    EXPECT_FALSE(IndicatorShown());
}

TEST_F(RecordingTest, ATappedRecordingRunsToTheEndOfTheCallAndIsListedWithItsThumbnail) {
    StartCall();
    Tap(Button().gameObject());
    EXPECT_TRUE(Recorder().isRecording());
    Advance(3.0);
    EXPECT_TRUE(IndicatorShown());
    EXPECT_EQ(Button().indicatorTime->text, "REC 00:03");
    EndCall();
    // The finished recording reaches the list through the frames after the end of the call.
    Frames(2);
    EXPECT_FALSE(IndicatorShown());

    ASSERT_EQ(Hub().Data.Videos.size(), 1u);
    const MyVideoItemData& entry = Hub().Data.Videos.front();
    EXPECT_EQ(entry.Name, "Video 1");
    EXPECT_EQ(entry.Des, "3-7-2024 | 00:03");
    EXPECT_TRUE(platform::files::IsInsideFolder(entry.Url, dataFolder() / "recordings"));
    EXPECT_TRUE(platform::files::Exists(entry.Url));
    EXPECT_EQ(std::filesystem::path(entry.UrlThumb).filename(), "image_1.png");
    const std::optional<platform::Texture> thumb = platform::ReadPictureFile(entry.UrlThumb);
    ASSERT_TRUE(thumb.has_value());
    EXPECT_EQ(thumb->width, 300);
    EXPECT_EQ(thumb->height, 400);
    // Saved at once, not only when the app pauses.
    EXPECT_NE(settings().GetString("vd", "").find("Video 1"), std::string::npos);
    EXPECT_FALSE(AnyPartialFile(dataFolder() / "recordings"));

    // 30 pictures and 48000 sound frames a second, the clip's pictures moving under them.
    const auto& recording = Last();
    // Three seconds at 30 pictures make 90, give or take 2; the sound is 144000 frames, give or
    // take a tenth of a second.
    EXPECT_NEAR(static_cast<double>(recording.frameTimes.size()), 90.0, 2.0);
    EXPECT_NEAR(static_cast<double>(recording.audioFrames), 3.0 * 48000, 48000 * 0.1);
    EXPECT_NE(recording.firstPixels.front(), recording.firstPixels.back());
    // Picture times have to rise strictly: two pictures with the same time would fail as well.
    for (size_t i = 1; i < recording.frameTimes.size(); ++i) EXPECT_GT(recording.frameTimes[i], recording.frameTimes[i - 1]);
}

TEST_F(RecordingTest, AHeldButtonRecordsWhileHeldAndAtMostItsMaxDuration) {
    struct Case {
        const char* name;
        double hold;
        double expectedSeconds;
    };
    // Both holds happen in one call, so the second also shows that the button works again after a
    // release.
    const Case cases[] = {{"released after 2 s", 2.0, 2.0}, {"held past the limit", 14.0, 10.0}};
    StartCall();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = recordings().recordings.size();
        Press();
        Advance(c.hold);
        // This only bites in the 14 s case: the button has to have let go by itself while the
        // finger is still down. In the 2 s case the second half is false and the check passes
        // either way.
        EXPECT_FALSE(Button().holding() && c.hold > Button().maxDuration);
        Release();
        Frames(2);
        // Exactly one more recording, so lifting the finger after the limit neither starts another
        // nor ends the same one twice.
        ASSERT_EQ(recordings().recordings.size(), before + 1);
        EXPECT_NEAR(static_cast<double>(Last().frameTimes.size()) / 30.0, c.expectedSeconds, 0.1);
        EXPECT_FALSE(Recorder().isRecording());
        EXPECT_EQ(Button().countdown->fillAmount, 0.0f);
    }
    EXPECT_EQ(Hub().Data.Videos.size(), 2u);
    EXPECT_EQ(Hub().Data.Videos.back().Name, "Video 2");
}

TEST_F(RecordingTest, TheEndOfTheClipOrLeavingTheAppEndsTheRecordingAndKeepsIt) {
    struct Case {
        const char* name;
        std::function<void()> end;
        double seconds;
    };
    // The clip lasts 30 s and StartCall has used up one, so about 29 s are left to record when it
    // runs out.
    const Case cases[] = {{"the clip reaches its end", [this] { Advance(30.0); }, 29.0},
                          {"the app goes to the background",
                           [this] {
                               Advance(2.0);
                               engine().Pause(true);
                               Frames(2);
                               engine().Pause(false);
                           },
                           2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Hub().Data.Videos.size();
        StartCall();
        Tap(Button().gameObject());
        c.end();
        Frames(2);
        EXPECT_FALSE(Recorder().isRecording());
        ASSERT_EQ(Hub().Data.Videos.size(), before + 1);
        EXPECT_NEAR(static_cast<double>(Last().frameTimes.size()) / 30.0, c.seconds, 1.0);
        // The cases end in different places, with or without the end popup. Both have to get back
        // to the character list, or the next round could not ring.
        if (InCall().m_PopUpEndCall->activeSelf()) Tap(InCall().m_btnEndCall);
        Advance(1.0);
        if (!Shown(Characters())) Hub().OpenOtherCharacterScene();
        Advance(0.5);
    }
}

TEST_F(RecordingTest, ASecondTapEndsTheRecordingAndTheCallGoesOn) {
    StartCall();
    Tap(Button().gameObject());
    Advance(2.0);
    Tap(Button().gameObject());
    Frames(2);
    EXPECT_FALSE(Recorder().isRecording());
    EXPECT_EQ(Hub().Data.Videos.size(), 1u);
    // IsRecording on the call stays true although the recorder has stopped, so only the manager's
    // isRecording() tells whether a recording is running.
    EXPECT_TRUE(InCall().IsRecording);
    EXPECT_TRUE(InCall().m_videoManager->Isplaying());
}

TEST_F(RecordingTest, MutedIntervalsFollowTheMicrophoneButton) {
    StartCall();
    Tap(Button().gameObject());
    Advance(1.0);
    Tap(InCall().m_UIButtonAnim->btnMicro);
    Advance(2.0);
    Tap(InCall().m_UIButtonAnim->btnMicro);
    Advance(1.0);
    // Muted again at the end: the interval closes with the recording.
    Tap(InCall().m_UIButtonAnim->btnMicro);
    Advance(2.0);
    EndCall();
    const std::vector<MuteTime>& muted = Recorder().listMuteTime;
    // Three taps make two intervals: the first runs from about 1 s to 3 s, the second from about 4
    // s until the call ends at about 6 s.
    ASSERT_EQ(muted.size(), 2u);
    for (const MuteTime& interval : muted) EXPECT_NEAR(interval.mt_end - interval.mt_start, 2.0f, 1.0f);
    EXPECT_LT(muted[0].mt_end, muted[1].mt_start);
}

// The fixture's microphone is a 1 kHz tone at half scale; the call's clip sounds at 440 Hz.
TEST_F(RecordingTest, TheVoiceIsInTheRecordingInStepWithThePictureAndTheMuteButtonSilencesItForItsSpan) {
    // The samples are kept only on request; MicrophoneLevels needs them after the call.
    recordings().keepAudio = true;
    auto heard = std::make_shared<std::vector<float>>();
    // Collects what the speakers play, apart from the recording. The callback shares ownership of
    // the buffer, so it cannot write into freed memory.
    platform::Subscription speakers = platform::AudioSystem::Of(engine()).Mixer().AddTap(
        [heard](const float* block, size_t frames) { heard->insert(heard->end(), block, block + frames * platform::kMixChannels); });
    StartCall();
    Tap(Button().gameObject());
    ASSERT_TRUE(Recorder().hasMicrophone());
    Advance(1.0);
    // The mute lands on the frame the finger lifts.
    const platform::Vector2 mic = platform::RectOf(InCall().m_UIButtonAnim->btnMicro->gameObject()).position();
    std::vector<double> edges;
    // The first press mutes and the second unmutes. Each edge is read in recording time right
    // after the frame that sees the finger lift, then held for a second.
    for (int press = 0; press < 2; ++press) {
        platform::Input::Of(engine()).InjectPointerDown(0, mic);
        Frames(1);
        platform::Input::Of(engine()).InjectPointerUp(0, mic);
        Frames(1);
        edges.push_back(Recorder().recordedSeconds());
        Advance(1.0);
    }
    EndCall();
    Frames(2);
    ASSERT_EQ(Hub().Data.Videos.size(), 1u);

    const std::vector<float> levels = MicrophoneLevels(Last().audio);
    // Three waits of one second give at least 300 steps of 10 ms, or slightly fewer if the sound
    // ends early.
    ASSERT_GT(levels.size(), 290u);
    // Gives the time in seconds of the first step at or after `from` that is voiced or silent as
    // asked; 0.25 is half the level of the tone. From 1.5 the search begins at step 150, and a
    // match there returns 1.5. Without a match it returns -1, which no expected edge comes near.
    auto firstStepAfter = [&](double from, bool voiced) {
        for (size_t step = static_cast<size_t>(from * 100); step < levels.size(); ++step)
            if ((levels[step] > 0.25f) == voiced) return static_cast<double>(step) / 100;
        return -1.0;
    };
    // The sound may be off by one picture at most: at 30 a second that is 33 ms, or about three
    // steps.
    const double video = 1.0 / Recorder().framesPerSecond;
    EXPECT_NEAR(firstStepAfter(0.0, true), 0.0, video) << "the voice starts with the first picture";
    EXPECT_NEAR(firstStepAfter(0.0, false), edges[0], video) << "muted";
    EXPECT_NEAR(firstStepAfter(edges[0], true), edges[1], video) << "back";
    // The levels are taken half a second after the start and after each edge, in the middle of
    // one-second spans, so a step that straddles an edge is not measured.
    EXPECT_NEAR(levels[50], 0.5f, 0.05f);
    EXPECT_LT(levels[static_cast<size_t>(edges[0] * 100) + 50], 0.05f);
    EXPECT_NEAR(levels[static_cast<size_t>(edges[1] * 100) + 50], 0.5f, 0.05f);
    // The speakers never play the voice back.
    EXPECT_LT(platform::ToneLevel(*heard, 1000, platform::kMixSampleRate), 0.05f);
}

TEST_F(RecordingTest, TheFirstRecordingAsksForTheMicrophoneOnceAndARefusalRecordsTheCallWithoutIt) {
    struct Case {
        const char* name;
        platform::PermissionAnswer answer;
        bool withMicrophone;
    };
    const Case cases[] = {{"allowed", platform::PermissionAnswer::Granted, true}, {"refused", platform::PermissionAnswer::Denied, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp granted the microphone, and the previous case left an answer behind. Both the
        // grant and the stored key have to go, or the tap would record without asking.
        device().permissions().Revoke(platform::kMicrophonePermission);
        settings().DeleteKey(platform::kMicrophonePermission);
        // Toasts pile up over the cases, so only those after this point are counted.
        const size_t toasts = device().Toasts().size();
        // The first call asks and the second has to get by with the stored answer.
        for (int call = 0; call < 2; ++call) {
            StartCall();
            Tap(Button().gameObject());
            if (call == 0) {
                // Nothing is recorded while the question is open.
                ASSERT_EQ(device().PendingPermissionRequest(), std::optional<std::string>(platform::kMicrophonePermission));
                EXPECT_FALSE(Recorder().isRecording());
                device().AnswerPermission(c.answer);
                Frames(2);
            }
            EXPECT_FALSE(device().PendingPermissionRequest().has_value()) << "asked once";
            ASSERT_TRUE(Recorder().isRecording());
            EXPECT_EQ(Recorder().hasMicrophone(), c.withMicrophone);
            Advance(1.0);
            EndCall();
            Frames(2);
            if (InCall().m_PopUpEndCall->activeSelf()) Tap(InCall().m_btnEndCall);
            Advance(1.0);
            if (!Shown(Characters())) Hub().OpenOtherCharacterScene();
            Advance(0.5);
        }
        const size_t notes = device().Toasts().size() - toasts;
        size_t withoutMicrophone = 0;
        for (size_t i = toasts; i < device().Toasts().size(); ++i)
            withoutMicrophone += device().Toasts()[i] == "Recording without the microphone";
        // The note comes with every recording that lacks the microphone, not only with the refusal
        // itself, hence two for two calls.
        EXPECT_EQ(withoutMicrophone, c.withMicrophone ? 0u : 2u) << notes << " notes";
        // A refusal is stored just like a grant; that is what keeps the second call from asking.
        EXPECT_TRUE(settings().HasKey(platform::kMicrophonePermission));
    }
}

TEST_F(RecordingTest, AMicrophoneThatGoesAwayMidCallLeavesSilenceAndAWholeRecording) {
    recordings().keepAudio = true;
    StartCall();
    Tap(Button().gameObject());
    Advance(1.0);
    microphone().Lose();
    Advance(1.0);
    EndCall();
    Frames(2);
    ASSERT_EQ(Hub().Data.Videos.size(), 1u);
    EXPECT_TRUE(platform::files::Exists(Hub().Data.Videos.front().Url));
    EXPECT_TRUE(log().Contains("microphone went away; what follows is silence"));
    const std::vector<float> levels = MicrophoneLevels(Last().audio);
    // The recording goes on for the second after the loss, so about 200 steps are expected. Step
    // 50 lies before the loss and step 150 half a second after it.
    ASSERT_GT(levels.size(), 195u);
    EXPECT_NEAR(levels[50], 0.5f, 0.05f);
    EXPECT_LT(levels[150], 0.05f);
}

// No call is started here: the test sets the call's time by hand and calls OnMuteMicClick
// directly. False opens an interval at that time and true closes it.
TEST_F(RecordingTest, AnIntervalNeedsAStartBeforeItsEnd) {
    videoRecordingManager& manager = Recorder();
    struct Step {
        bool isMute;
        int second;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t intervals;
    };
    const Case cases[] = {{"end without a start", {{true, 4}}, 0},
                          {"start and end in the same second", {{false, 3}, {true, 3}}, 0},
                          {"start then end", {{false, 2}, {true, 5}}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared by the cases, so a start left over from one could pair up with the
        // lone end of another.
        manager.listMuteTime.clear();
        manager.mt_start = manager.mt_end = 0;
        for (const Step& step : c.steps) {
            InCall().time = step.second;
            manager.OnMuteMicClick(step.isMute);
        }
        EXPECT_EQ(manager.listMuteTime.size(), c.intervals);
    }
    // Still holds the last case's list, whose steps at 2 and 5 make the interval.
    EXPECT_EQ(manager.listMuteTime.front(), MuteTime(2, 5));
}

TEST_F(RecordingTest, ARecordingKilledMidwayIsNeverListedAndItsFileIsSweptAtTheNextStart) {
    StartCall();
    Tap(Button().gameObject());
    Advance(2.0);
    // The log has the final name. Until the recording is finished its data sits under that name
    // plus the partial suffix, which is why one path exists below and the other does not.
    const std::filesystem::path file = Last().file;
    Recorder().AbandonLikeACrash();
    std::filesystem::path partial = file;
    partial += platform::Recorder::kPartialSuffix;
    ASSERT_TRUE(platform::files::Exists(partial));
    EXPECT_FALSE(platform::files::Exists(file));

    Restart();
    // Set again after the restart and before the loading scene, which needs the content folder.
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    LoadScene("Loading");
    Advance(7.0);
    ASSERT_TRUE(HUD::Initialized());
    EXPECT_TRUE(Hub().Data.Videos.empty());
    EXPECT_FALSE(platform::files::Exists(partial));
    EXPECT_FALSE(AnyPartialFile(dataFolder() / "recordings"));
    EXPECT_TRUE(log().Contains("removed the unfinished recording"));
}

// The file is whole but the list cannot be stored (full disk, a store held elsewhere): the
// user is told what happened, and the next start lists the recording from its file even when
// this run never managed to store the list.
TEST_F(RecordingTest, AListThatCannotBeStoredIsSaidAndTheRecordingIsListedAtTheNextStart) {
    StartCall();
    Tap(Button().gameObject());
    Advance(2.0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder() / "settings.sqlite3").c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection locks the database, so the app cannot store
    // the list while the video file, which is outside it, is still completed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EndCall();
    Frames(2);
    ASSERT_FALSE(device().Toasts().empty());
    EXPECT_EQ(device().Toasts().back(), "My videos could not be saved: the video will be listed at the next start");
    const std::filesystem::path file = Last().file;
    ASSERT_TRUE(platform::files::Exists(file));
    // Killed now: what the list held in memory is gone.
    Hub().Data = MyVideoData{};
    // The lock has to be released before the restart, or the new run could not use its settings
    // either.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    Restart();
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    // The probe is replaced before the scene loads, so that the recovery takes the synthetic
    // recorder's file for a playable clip of 2 s whatever its bytes are.
    platform::MediaSystem::Of(engine()).SetClipProbe([](const std::filesystem::path&) { return platform::ClipCheck{true, "", 2.0}; });
    LoadScene("Loading");
    Advance(7.0);
    ASSERT_TRUE(HUD::Initialized());
    ASSERT_EQ(Hub().Data.Videos.size(), 1u);
    // The same file and the same thumbnail come back, so the entry is rebuilt from what lies on
    // disk and not recorded anew.
    EXPECT_EQ(Hub().Data.Videos[0].Url, file.string());
    EXPECT_EQ(std::filesystem::path(Hub().Data.Videos[0].UrlThumb).filename(), "image_1.png");
}

TEST_F(RecordingTest, ARecorderThatCannotStartTellsTheUserAndListsNothing) {
    // Applies to the next recording that starts, so it has to be set before the tap.
    recordings().failNextStart = true;
    StartCall();
    Tap(Button().gameObject());
    Advance(1.0);
    EXPECT_FALSE(Recorder().isRecording());
    EXPECT_FALSE(IndicatorShown());
    ASSERT_FALSE(device().Toasts().empty());
    EXPECT_EQ(device().Toasts().back(), "Recording is not available");
    EndCall();
    EXPECT_TRUE(Hub().Data.Videos.empty());
}

TEST_F(RecordingTest, TheSavingNoteShowsUntilTheEncoderIsDone) {
    StartCall();
    Tap(Button().gameObject());
    Advance(1.0);
    // Holding the result keeps the recording unfinished after the call has ended: the note stays
    // up and the list stays empty until the result is let through, and one frame is then enough
    // for both to change.
    recordings().holdResults = true;
    EndCall();
    Frames(3);
    EXPECT_TRUE(InCall().popupSaving->activeSelf());
    EXPECT_TRUE(Hub().Data.Videos.empty());
    recordings().holdResults = false;
    Frames(1);
    EXPECT_FALSE(InCall().popupSaving->activeSelf());
    EXPECT_EQ(Hub().Data.Videos.size(), 1u);
}

}  // namespace
}  // namespace brondel
