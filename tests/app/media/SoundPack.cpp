/*
 * Builds a throwaway folder of generated sounds and JSON catalogues, and runs an engine on it.
 * Tone only notes a path and a length, so a catalogue can be composed while its sounds are still
 * unmade; MakeTones later renders the noted tones together, and WriteManifest lists the catalogues
 * written up to then. The fixture fills its pack in its constructor and points the engine's
 * content folder there, and its helpers read back what the mixer recorded.
 */
#include "app/media/SoundPack.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <unistd.h>

#include "data/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/media/audio/AudioSystem.h"

namespace brondel::testing {

namespace {
std::atomic<int> g_packCounter{0};
}

SoundPack::SoundPack() {
    // The process id keeps test programs running at the same time apart, and the counter keeps
    // packs within one process apart. An earlier process may have had the same id, so leftovers
    // are removed first.
    m_folder = std::filesystem::temp_directory_path() / fmt::format("sound-pack-{}-{}", static_cast<long>(getpid()), g_packCounter++);
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
}

SoundPack::~SoundPack() {
    // The overload taking an error code doesn't throw on a file system error; an exception leaving
    // a destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// Naming a path again replaces its length, so one path gives one file.
std::string SoundPack::Tone(const std::string& path, double seconds) {
    m_tones[path] = seconds;
    return path;
}

void SoundPack::MakeTones() {
    std::string inputs, outputs;
    int index = 0;
    // The index must match the order of the inputs, since -map picks an input by its number. The
    // map is sorted by path: in the standard pack music/songA.wav is input 0 at 300 Hz, songB 340
    // Hz and theme 380 Hz.
    for (const auto& [path, seconds] : m_tones) {
        std::filesystem::create_directories((m_folder / path).parent_path());
        inputs += fmt::format(" -f lavfi -i sine=frequency={}:sample_rate=48000:duration={}", 300 + 40 * index, seconds);
        outputs += fmt::format(" -map {}:a -ac 1 -c:a pcm_s16le \"{}\"", index, (m_folder / path).string());
        ++index;
    }
    // Without tones the command would have neither input nor output, and ffmpeg would fail.
    if (index == 0) return;
    const std::string command = "ffmpeg -hide_banner -loglevel error -nostdin -y" + inputs + outputs;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not make the test tones");
}

void SoundPack::WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((m_folder / path).parent_path());
    std::ofstream(m_folder / path, std::ios::binary) << text;
}

void SoundPack::WriteCatalogue(const std::string& name, const nlohmann::json& json) {
    const std::string path = "catalogues/" + name + ".json";
    WriteFile(path, json.dump(2));
    m_catalogues[name] = path;
}

// Takes the catalogue list as it stands, so a catalogue written afterwards is absent until this
// runs again.
void SoundPack::WriteManifest() { WriteFile("pack.json", nlohmann::json{{"format", 1}, {"catalogues", m_catalogues}}.dump(2)); }

void WriteStandardPack(SoundPack& pack) {
    nlohmann::json call = nlohmann::json::object();
    for (const char* field : {"click", "endCall", "message", "sendMessage", "longEndCall", "wrongAns", "rightAns", "conffeti"})
        call[field] = pack.Tone(fmt::format("sounds/call/{}.wav", field), 0.5);
    call["ring"] = pack.Tone("sounds/call/ring.wav", 2.0);
    call["typingList"] = {pack.Tone("sounds/call/typing1.wav", 0.5), pack.Tone("sounds/call/typing2.wav", 0.5)};
    // The values are keys of this same object, not paths: "typing" leads to "typingList", which
    // holds two clips.
    call["byButtonType"] = {{"Normal", "click"},
                            {"Tab", "click"},
                            {"Other", "click"},
                            {"Click", "click"},
                            {"endCall", "endCall"},
                            {"message", "message"},
                            {"ring", "ring"},
                            {"sendMessage", "sendMessage"},
                            {"longEndCall", "longEndCall"},
                            {"typing", "typingList"},
                            {"WrongAns", "wrongAns"},
                            {"RightAns", "rightAns"},
                            {"Conffeti", "conffeti"}};
    pack.WriteCatalogue("SoundManager", call);

    nlohmann::json pairs = nlohmann::json::array();
    pairs.push_back({{"audioType", "BG_MUSIC"}, {"audioClip", pack.Tone("music/theme.wav", 3.0)}});
    for (const char* type : {"Click", "ClickNext", "ClickBack", "ContactMailBox", "Write", "CongratStep", "CongratFinish", "Stamp",
                             "ClickNice", "ClickNaughty", "Bell", "FLyLetter", "DrawCircle", "EndCall"})
        pairs.push_back({{"audioType", type}, {"audioClip", pack.Tone(fmt::format("sounds/letter/{}.wav", type), 0.5)}});
    pack.WriteCatalogue("AudioAsset", {{"audioDataSet", pairs}});

    pack.WriteCatalogue("BackgroundMusic", {{"Song", {pack.Tone("music/songA.wav", 1.0), pack.Tone("music/songB.wav", 1.5)}}});
    pack.MakeTones();
    pack.WriteManifest();
}

SoundFixture::SoundFixture() {
    WriteStandardPack(m_pack);
    engine().services().contentFolder = m_pack.Folder();
}

void SoundFixture::RegisterScenes(platform::SceneManager& scenes) {
    scenes.Register("Sound", [](platform::Scene& scene) {
        platform::GameObject& dataObject = scene.CreateObject("DataManager");
        auto& manager = dataObject.AddComponent<DataManager>();
        auto& user = scene.CreateObject("DataUser", &dataObject).AddComponent<DataUser>();
        manager.gameDatasList = {user.SelfRef<GameData>()};
    });
}

// Needs a loaded scene with the manager in it, such as "Sound"; the result is dereferenced
// unchecked.
DataUser& SoundFixture::User() { return *DataManager::Instance()->GetData<DataUser>(); }

platform::AudioMixer& SoundFixture::Mixer() { return platform::AudioSystem::Of(engine()).Mixer(); }

std::vector<platform::AudioEvent> SoundFixture::Events(platform::AudioEventKind kind) {
    std::vector<platform::AudioEvent> found;
    for (const platform::AudioEvent& event : Mixer().Events())
        if (event.kind == kind) found.push_back(event);
    return found;
}

// A clip started twice appears twice, in the mixer's order.
std::vector<std::string> SoundFixture::ClipsStarted() {
    std::vector<std::string> names;
    for (const platform::AudioEvent& event : Events(platform::AudioEventKind::Started)) names.push_back(event.clipName);
    return names;
}

}  // namespace brondel::testing
