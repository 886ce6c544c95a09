#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/calls/CallAppFixture.h"
#include "calls/NewCallerUI.h"
#include "chat/OwnCallerItem.h"
#include "data/Catalogues.h"
#include "data/OwnCallers.h"
#include "media/CallerClip.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/PictureFile.h"
#include "platform/media/ffmpeg/FfmpegRecorder.h"
#include "platform/media/synthetic/SyntheticRecorder.h"

namespace brondel {
namespace {

// A mono 16-bit WAV of a 440 Hz tone, `seconds` long.
std::string Wav(double seconds, int rate = 22050) {
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string bytes;
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    bytes += "RIFF";
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))), 2);
    return bytes;
}

class NewCallerTest : public testing::CallAppFixture {
protected:
    void SetUp() override {
        CallAppFixture::SetUp();
        // Clips are encoded for real, so the probe that checks them is the players' own.
        platform::MediaSystem::Of(engine()).SetClipWriterFactory([this](platform::Logger& logger) -> std::unique_ptr<platform::Recorder> {
            if (m_failEncoder) {
                m_recordings->failNextStart = true;
                return platform::CreateSyntheticRecorder(logger, m_recordings);
            }
            return platform::CreateFfmpegRecorder(logger, {platform::RecorderBackpressure::Wait, platform::RecorderCompletion::Blocking});
        });
        m_files = dataFolder().parent_path() / (dataFolder().filename().string() + "-files");
        std::filesystem::create_directories(m_files);
        platform::Texture picture(200, 100);
        picture.Fill(200, 40, 40, 255);
        ASSERT_TRUE(platform::WritePngFile(picture, m_files / "face.png", log()));
        Write("voice.wav", Wav(1.5));
        Write("long.wav", Wav(32));
        Write("broken.png", "\x89PNG\r\n\x1a\n cut");
        Write("notes.png", "not a picture at all");
        Write("broken.mp3", std::string(4096, '\x55'));
        Write("empty.wav", "");
    }
    void TearDown() override {
        CallAppFixture::TearDown();
        std::filesystem::remove_all(m_files);
    }
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(m_files / name, std::ios::binary) << bytes; }
    std::string Path(const std::string& name) { return (m_files / name).string(); }

    NewCallerUI& Form() { return *Hub().CallerForm; }
    void OpenForm(int caller = 0) {
        Hub().OpenCallerForm(caller);
        Advance(0.5);
        ASSERT_TRUE(Shown(Form()));
    }
    void Drop(const std::string& name) {
        platform::Input::Of(engine()).InjectDrop(Path(name));
        Frames(2);
    }
    std::string Message() { return Form().txtMessage->key; }
    // The files a caller is made of; drafts of the form's preview are not.
    std::vector<std::string> Kept() {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& item : std::filesystem::directory_iterator(dataFolder() / OwnCallers::kFolder, error)) {
            const std::string name = item.path().filename().string();
            if (!name.ends_with(".tmp")) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Make(const std::string& name, const std::string& picture, const std::string& voice) {
        OpenForm();
        Form().inputName->SetText(name);
        if (!picture.empty()) Drop(picture);
        if (!voice.empty()) Drop(voice);
        return Form().Save();
    }

    std::filesystem::path m_files;
    bool m_failEncoder = false;
    std::shared_ptr<platform::SyntheticRecordingLog> m_recordings = std::make_shared<platform::SyntheticRecordingLog>();
};

// A picture and a sound dropped on the form make a caller: its square picture and its clip
// in the data folder, listed first in the character list, found by index, ringing.
TEST_F(NewCallerTest, APictureAndASoundDroppedOnTheFormMakeACallerThatRings) {
    AllowCameraFromHome();
    Hub().OpenCallerForm(0);
    Advance(0.5);
    ASSERT_TRUE(Make("Grandma", "face.png", "voice.wav"));
    Advance(0.5);
    EXPECT_EQ(Kept(), (std::vector<std::string>{"caller_1000_1.mp4", "caller_1000_1.png"}));
    const std::optional<platform::Texture> square = platform::ReadPictureFile(dataFolder() / "callers/caller_1000_1.png");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->width, kCallerPictureSide);
    EXPECT_EQ(square->height, kCallerPictureSide);
    const platform::ClipCheck clip = platform::MediaSystem::Of(engine()).Probe()(dataFolder() / "callers/caller_1000_1.mp4");
    EXPECT_TRUE(clip.playable) << clip.problem;
    EXPECT_NEAR(clip.length, 1.5, 0.2);

    EXPECT_TRUE(Shown(Characters()));
    ASSERT_EQ(Characters().ownRows.size(), 1u);
    EXPECT_EQ(Characters().ownRows.front()->GetSiblingIndex(), Characters().btnNewCaller->gameObject().GetSiblingIndex() + 1);
    OwnCallerItem* row = Characters().ownRows.front()->GetComponent<OwnCallerItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtName->text, "Grandma");
    row->OnBtnCall();
    Advance(0.5);
    EXPECT_TRUE(Shown(Ringing()));
    EXPECT_EQ(Ringing().config.nameCharacter, "Grandma");
    EXPECT_EQ(Hub().CharacterCallId(), 1000);
}

// A file that is not what it claims, or is missing, is refused with its message, and a form
// short of a part says which; none of it leaves a file or an entry behind.
TEST_F(NewCallerTest, ABrokenOrMissingPartIsRefusedAndNothingIsKept) {
    struct Case {
        const char* name;
        std::string caller;
        std::string picture;
        std::string voice;
        const char* message;
    };
    const Case cases[] = {
        {"a cut-off picture", "Ann", "broken.png", "voice.wav", "The picture could not be read"},
        {"text named .png", "Ann", "notes.png", "voice.wav", "The picture could not be read"},
        {"a missing picture", "Ann", "nothing.png", "voice.wav", "The picture could not be read"},
        {"noise named .mp3", "Ann", "face.png", "broken.mp3", "The sound could not be read"},
        {"an empty sound", "Ann", "face.png", "empty.wav", "The sound could not be read"},
        {"no picture", "Ann", "", "voice.wav", "Choose a picture for the caller"},
        {"no voice", "Ann", "face.png", "", "Give the caller a voice"},
        {"no name", "  ", "face.png", "voice.wav", "Give the caller a name of 1 to 30 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Make(c.caller, c.picture, c.voice));
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(Kept().empty());
        EXPECT_FALSE(settings().HasKey(OwnCallers::kStoreKey));
        EXPECT_TRUE(Shown(Form()));
    }
    // An encoder that fails halfway leaves no picture of the caller behind either.
    m_failEncoder = true;
    EXPECT_FALSE(Make("Ann", "face.png", "voice.wav"));
    EXPECT_EQ(Message(), "The caller could not be saved");
    EXPECT_TRUE(Kept().empty());
    EXPECT_FALSE(settings().HasKey(OwnCallers::kStoreKey));
}

// An edit keeps what it does not change: a new name alone keeps the files, a new picture
// makes a new clip with the kept voice and the old files go; a long sound is cut to 30 s.
TEST_F(NewCallerTest, AnEditKeepsWhatItDoesNotChange) {
    ASSERT_TRUE(Make("Ann", "face.png", "long.wav"));
    EXPECT_NEAR(platform::MediaSystem::Of(engine()).Probe()(dataFolder() / "callers/caller_1000_1.mp4").length, kMaxCallerVoiceSeconds,
                0.2);

    OpenForm(1000);
    EXPECT_EQ(Form().inputName->text(), "Ann");
    Form().inputName->SetText("Annie");
    ASSERT_TRUE(Form().Save());
    EXPECT_EQ(Kept(), (std::vector<std::string>{"caller_1000_1.mp4", "caller_1000_1.png"}));
    EXPECT_EQ(FindCharacter(engine(), 1000)->nameCharacter, "Annie");

    OpenForm(1000);
    Drop("face.png");
    ASSERT_TRUE(Form().Save());
    EXPECT_EQ(Kept(), (std::vector<std::string>{"caller_1000_2.mp4", "caller_1000_2.png"}));
    EXPECT_NEAR(platform::MediaSystem::Of(engine()).Probe()(dataFolder() / "callers/caller_1000_2.mp4").length, kMaxCallerVoiceSeconds,
                0.2);
    EXPECT_EQ(OwnCallers::Of(engine()).Callers().size(), 1u);
}

// The voice recorded on the spot: the system asks for the microphone first, the meter moves
// while it records, a second tap stops it, and the clip is as long as what was recorded; a
// recording that runs on stops itself at 30 s.
TEST_F(NewCallerTest, AVoiceRecordedOnTheSpotMakesTheClip) {
    OpenForm();
    Form().inputName->SetText("Echo");
    Drop("face.png");
    Form().ToggleRecording();
    if (device().PendingPermissionRequest()) device().AnswerPermission(platform::PermissionAnswer::Granted);
    Frames(1);
    ASSERT_TRUE(Form().recording());
    Advance(2.0);
    EXPECT_GT(Form().imgLevel->fillAmount, 0.3f);
    EXPECT_TRUE(Form().imgLevel->gameObject().parent()->activeSelf());
    Form().ToggleRecording();
    EXPECT_FALSE(Form().recording());
    EXPECT_EQ(Form().txtVoice->key, "Voice: {0} s");
    EXPECT_EQ(Form().txtVoice->arguments, std::vector<std::string>{"2"});
    ASSERT_TRUE(Form().Save());
    EXPECT_NEAR(platform::MediaSystem::Of(engine()).Probe()(dataFolder() / "callers/caller_1000_1.mp4").length, 2.0, 0.2);

    OpenForm(1000);
    Form().ToggleRecording();
    Advance(31.0);
    EXPECT_FALSE(Form().recording());
    EXPECT_EQ(log().Count("the recording reached 30 s and stops"), 1u);
    ASSERT_TRUE(Form().Save());
    EXPECT_NEAR(platform::MediaSystem::Of(engine()).Probe()(dataFolder() / "callers/caller_1000_2.mp4").length, kMaxCallerVoiceSeconds,
                0.2);
}

// Refusing the microphone records nothing and says so; the form still takes a file.
TEST_F(NewCallerTest, ARefusedMicrophoneRecordsNothing) {
    OpenForm();
    Form().ToggleRecording();
    ASSERT_TRUE(device().PendingPermissionRequest().has_value());
    device().AnswerPermission(platform::PermissionAnswer::Denied);
    Frames(1);
    EXPECT_FALSE(Form().recording());
    EXPECT_EQ(Message(), "The microphone is not allowed");
}

}  // namespace
}  // namespace brondel
