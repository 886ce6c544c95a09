/*
 * Feeds arbitrary bytes to the program's parsers and loaders, one function per input format, and
 * supplies seed inputs to start from. Targets() ties each name to its function and its seeds.
 * Formats that are loaded from disk pass through temporary folders: the bytes are written to a
 * file and the real loader runs on it. The others are parsed from memory. The folders and the
 * script engine are built on first use and kept for the life of the process, so inputs have to run
 * one after another.
 */
#include "support/FuzzTargets.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/ContentLibrary.h"
#include "data/ContentPackLoader.h"
#include "data/DataSaveUser.h"
#include "media/MyVideoData.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/device/recording/RecordingDeviceBridge.h"
#include "platform/net/Reachability.h"
#include "platform/net/fake/FakeWebClient.h"
#include "platform/render/PictureHeader.h"
#include "platform/services/FileLocalization.h"
#include "platform/services/file/FileNotificationCenter.h"
#include "platform/storage/Base64.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Calendar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fuzz {

namespace {

// Empty when no pack is configured at build time; PackSandbox and PictureSeeds test for that
// before they walk its folders.
std::filesystem::path PackDir() {
#ifdef BRONDEL_CONTENT_PACK_DIR
    return BRONDEL_CONTENT_PACK_DIR;
#else
    return {};
#endif
}

// A file that cannot be read is skipped, so there may be fewer seeds than files, or none.
std::vector<std::string> ReadSeeds(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> seeds;
    for (const auto& file : files)
        if (auto bytes = platform::files::ReadAll(file)) seeds.push_back(std::move(*bytes));
    return seeds;
}

// A scratch folder of the process, gone at its end.
class Scratch {
public:
    // The function-local static creates the folder on the first call and removes it at normal
    // process exit.
    static const std::filesystem::path& Folder() {
        static Scratch scratch;
        return scratch.m_folder;
    }

private:
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    Scratch() : m_folder(std::filesystem::temp_directory_path() / ("brondel-fuzz-scratch-" + std::to_string(::getpid()))) {
        // Output streams do not create folders, so "strings" must exist before StringTable writes
        // into it.
        std::filesystem::create_directories(m_folder / "strings");
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::filesystem::path m_folder;
};

// Truncation matters because the same file is reused: a short input must not keep the tail of a
// longer one before it. The stream is a temporary, so the file is closed when the statement ends
// and a loader can read all of it.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A copy of the shipped pack's manifest and catalogues (no media) that each input
// overwrites one file of.
class PackSandbox {
public:
    static PackSandbox& Get() {
        static PackSandbox sandbox;
        return sandbox;
    }
    const std::filesystem::path& folder() const { return m_folder; }
    // A pack that lists only this catalogue, so each input costs one catalogue's parse.
    void LoadCatalogue(const std::string& catalogue, std::string_view bytes) {
        // The "fuzz-" prefix keeps the input apart from the copied catalogue of the same name, so
        // only the manifest has to be put back afterwards.
        const std::string relative = "catalogues/fuzz-" + catalogue + ".json";
        std::ofstream(m_folder / relative, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // With exceptions turned off, a failed parse gives a discarded value, which is not an
        // object; the next line then starts from an empty manifest.
        nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(m_original["pack.json"], nullptr, false);
        if (!manifest.is_object()) manifest = nlohmann::ordered_json::object();
        // Replaces the whole catalogue list by one entry, for example "GuessAsset" with
        // "catalogues/fuzz-GuessAsset.json". The rest of the manifest stays as copied.
        manifest["catalogues"] = {{catalogue, relative}};
        std::ofstream(m_folder / "pack.json", std::ios::trunc) << manifest.dump();
        platform::Logger log;
        brondel::ContentLibrary library;
        brondel::ContentPackLoader::Load(m_folder, library, log);
        // Load reads this manifest too, so the full list has to return before the next input.
        std::ofstream(m_folder / "pack.json", std::ios::binary | std::ios::trunc) << m_original["pack.json"];
    }
    // The path must name a file that Copy has recorded. For any other, the lookup in m_original
    // would add an empty string and leave an empty file behind.
    void Load(const std::filesystem::path& relative, std::string_view bytes) {
        const std::filesystem::path file = m_folder / relative;
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        platform::Logger log;
        brondel::ContentLibrary library;
        brondel::ContentPackLoader::Load(m_folder, library, log);
        // Put the shipped file back for the next input.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << m_original[relative.generic_string()];
    }

private:
    PackSandbox() : m_folder(std::filesystem::temp_directory_path() / ("brondel-fuzz-pack-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_folder / "catalogues");
        for (const char* relative : {"pack.json"}) Copy(relative);
        // Without a pack the sandbox holds just a pack.json containing "{}".
        if (!PackDir().empty())
            for (const auto& entry : std::filesystem::directory_iterator(PackDir() / "catalogues"))
                Copy(std::filesystem::path("catalogues") / entry.path().filename());
    }
    ~PackSandbox() {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    // Keeps the bytes in memory as well as on disk, so a file can be restored without reading the
    // pack again. A file that cannot be read counts as "{}". The key uses forward slashes on every
    // platform, the same form that Load looks up.
    void Copy(const std::filesystem::path& relative) {
        const std::string bytes = PackDir().empty() ? std::string("{}") : platform::files::ReadAll(PackDir() / relative).value_or("{}");
        m_original[relative.generic_string()] = bytes;
        std::ofstream(m_folder / relative, std::ios::binary) << bytes;
    }

    std::filesystem::path m_folder;
    std::map<std::string, std::string> m_original;
};

// An engine with a canvas and a button, whose frames do nothing: a script's waits and
// drags then cost no time, so a fuzzer can try many.
class ScriptWorld {
public:
    // All inputs share this one world, so what a script line changes in it is still there for
    // later lines and inputs.
    static ScriptWorld& Get() {
        static ScriptWorld world;
        return world;
    }
    platform::ScriptRunner& runner() { return *m_runner; }

private:
    ScriptWorld() {
        platform::Services services;
        services.log = &m_log;
        services.settings = &m_settings;
        services.device = &m_device;
        services.reachability = &m_reachability;
        services.calendar = &m_calendar;
        services.screen = &m_screen;
        services.web = &m_web;
        m_engine = std::make_unique<platform::Engine>(services);
        m_engine->Scenes().Register("Test", nullptr);
        // Index 0 is the scene registered just above, the first of this engine. It has to be
        // active before objects are created in it.
        m_engine->Scenes().LoadSceneNow(0);
        platform::GameObject& canvas = m_engine->CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::GameObject& home = m_engine->Scenes().ActiveScene()->CreateObject("HomeUI", &canvas);
        // The names form the path "HomeUI/btnVideoCall", which the handwritten scenario seed uses
        // for its drag and tap.
        platform::GameObject& button = m_engine->Scenes().ActiveScene()->CreateObject("btnVideoCall", &home);
        button.AddComponent<platform::Text>().text = "Call";
        platform::ScriptHost host;
        host.engine = m_engine.get();
        // Both callbacks must be callable but do nothing: no frame is ticked and no connection
        // state changes.
        host.step = [] {};
        host.setOnline = [](bool) {};
        m_runner = std::make_unique<platform::ScriptRunner>(host);
        // Keeps messages below Error from piling up over many inputs.
        m_log.SetMinimumLevel(platform::LogLevel::Error);
    }

    platform::Logger m_log;
    platform::MemorySettingsStore m_settings;
    platform::RecordingDeviceBridge m_device;
    platform::FixedReachability m_reachability;
    platform::FixedCalendar m_calendar;
    platform::Screen m_screen;
    platform::FakeWebClient m_web;
    // Declared after the services it points to, and before the runner that points to it. Members
    // are destroyed in reverse order, so the runner goes first, then the engine, then the
    // services.
    std::unique_ptr<platform::Engine> m_engine;
    std::unique_ptr<platform::ScriptRunner> m_runner;
};

// The catalogue's name is also its file name in the pack, such as "CharAsset.json".
std::vector<std::string> CatalogueSeeds(const char* catalogue) {
    return ReadSeeds({PackDir() / "catalogues" / (std::string(catalogue) + ".json")});
}

// A plain function pointer in the target table cannot carry a catalogue name, so the name is a
// template argument and each catalogue gets its own function.
template <const char* kName>
void CatalogueEntry(std::string_view bytes) {
    Catalogue(kName, bytes);
}
template <const char* kName>
std::vector<std::string> CatalogueEntrySeeds() {
    return CatalogueSeeds(kName);
}

// These are named arrays because a string literal cannot be a template argument. The text is both
// the key in the manifest and the file name of the seed.
constexpr char kCharacters[] = "ScaryCharacterAsset";
constexpr char kConversations[] = "CharAsset";
constexpr char kSelfies[] = "SelfieAsset";
constexpr char kGuess[] = "GuessAsset";
constexpr char kVideos[] = "VideoAsset";
constexpr char kVideoWords[] = "VideoAssetWords";
constexpr char kPopUps[] = "PopUpMessage";
constexpr char kBorders[] = "LetterBorder";
constexpr char kEnvelopes[] = "CustomEnvelope";

// The lists are given elements so that the seed contains nested objects to mutate, not just empty
// arrays. The same record appears as plain JSON and as Base64, because UserRecord takes both. The
// last seed puts a string in "index", which is a number above, and 1e400, which is beyond the
// range of a double.
std::vector<std::string> UserRecordSeeds() {
    brondel::DataSaveUser record;
    record.LanguageId = 2;
    record.characterConfig.resize(2);
    record.characterConfig[1].index = 3;
    record.charConversation.resize(1);
    record.listVideoWatchedQuillon.resize(1);
    const std::string json = brondel::ToJson(record).dump();
    return {json, platform::Base64Encode(json), "{\"isSoundOn\":1,\"characterConfig\":[{\"index\":\"x\"}],\"LanguageId\":1e400}"};
}

std::vector<std::string> MyVideoSeeds() {
    return {
        R"({"Index":3,"Videos":[{"Icon":{"instanceID":0},"Name":"Video 1","Des":"3-7-2024 | 00:05","Url":"/data/v1.mp4","UrlThumb":"/data/v1.png"}]})",
        R"({"Index":18446744073709551615,"Videos":[1,{"Name":2}]})"};
}

std::vector<std::string> ScenarioSeeds() {
    std::vector<std::filesystem::path> files;
#ifdef BRONDEL_TEST_SOURCE_DIR
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BRONDEL_TEST_SOURCE_DIR) / "scenarios"))
        files.push_back(entry.path());
#endif
    std::vector<std::string> seeds = ReadSeeds(files);
    // Numbers at the limits and odd quoting: 1e308 is close to the largest double, 1e19 is above
    // the largest signed 64-bit integer (about 9.2e18), the tap line never closes its quote, and
    // the last line has escaped quotes inside a quoted word.
    seeds.push_back(
        "wait 1e308\nframes 1e19\ndrag HomeUI/btnVideoCall 1e300 0\ntap \"HomeUI/btnVideoCall\nexpect text HomeUI \"a\\\"b\"\n");
    return seeds;
}

std::vector<std::string> PictureSeeds() {
    std::vector<std::filesystem::path> files;
    if (!PackDir().empty()) {
        int taken = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(PackDir() / "pictures")) {
            // Three pictures at most keep the seed set small. Directory order is unspecified, so
            // which three are taken can differ between machines.
            if (entry.path().extension() != ".png" || taken >= 3) continue;
            files.push_back(entry.path());
            ++taken;
        }
    }
    return ReadSeeds(files);
}

std::vector<std::string> ManifestSeeds() { return ReadSeeds({PackDir() / "pack.json"}); }

std::vector<std::string> StringTableSeeds() {
    std::vector<std::string> seeds = ReadSeeds({PackDir() / "strings/en.json", PackDir() / "strings/fr.json"});
    // Broken text inside otherwise well-formed JSON: a lone \xe9 and the byte \xc0 are not valid
    // UTF-8, and the last four bytes would encode 0x110000, one past the highest Unicode code
    // point. Entry "c" is a number where the others are strings.
    seeds.push_back("{\"table\":\"T\",\"entries\":{\"a\":\"caf\xe9\",\"b\xc0\":\"x\",\"c\":1,\"d\":\"\xf4\x90\x80\x80\"}}");
    return seeds;
}

std::vector<std::string> NotificationSeeds() {
    // The first seed has its next id and one scheduled id at 2147483647, the largest 32-bit int,
    // so counting up from there would overflow; it also has a negative id and a 30 February. The
    // second has wrong types and an id of 1e30.
    return {R"({"nextId": 2147483647, "channels": [{"id": "daily", "name": "Daily"}], "scheduled": [{"id": 2147483647, "title": "t",
               "body": "b", "channel": "daily", "time": "2026-12-24 12:00:00"}], "displayed": [{"id": -3, "time": "2026-02-30 12:00:00"}]})",
            R"({"nextId": "x", "scheduled": [{"id": 1e30, "time": 5}]})"};
}

}  // namespace

// Takes the record as Base64 or as plain JSON: text that does not decode is parsed as it stands.
// Anything that is not a JSON object ends here, before the record reader.
void UserRecord(std::string_view bytes) {
    std::string text(bytes);
    if (std::optional<std::string> decoded = platform::Base64Decode(text)) text = std::move(*decoded);
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    std::vector<std::string> problems;
    const brondel::DataSaveUser record = brondel::DataSaveUserFromJson(json, problems);
    // What loads must store again.
    (void)brondel::ToJson(record).dump();
}

// Whatever parses is also written out again. dump() throws on strings that are not valid UTF-8 and
// nothing here catches that, so a list that loads but cannot be stored does not pass unnoticed.
void MyVideos(std::string_view bytes) {
    if (const auto info = brondel::MyVideoData::Parse(bytes)) (void)brondel::MyVideoData::ToJson(*info).dump();
}

void Catalogue(const std::string& catalogue, std::string_view bytes) { PackSandbox::Get().LoadCatalogue(catalogue, bytes); }

void PackManifest(std::string_view bytes) { PackSandbox::Get().Load("pack.json", bytes); }

// Runs the input line by line in the shared ScriptWorld. At most 64 lines are handled, and skipped
// ones count too, which bounds the time one input can take.
void Scenario(std::string_view bytes) {
    std::istringstream lines{std::string(bytes)};
    std::string line;
    int count = 0;
    while (std::getline(lines, line) && ++count <= 64) {
        // Tokenized here just to see the command; RunLine gets the untouched line. The emptiness
        // test must come before front(), which needs at least one word.
        const auto words = platform::ScriptRunner::Tokenize(line);
        // A dump writes wherever its argument says; that is the script author's to choose.
        if (!words || (!words->empty() && (words->front() == "dump" || words->front() == "screenshot"))) continue;
        (void)ScriptWorld::Get().runner().RunLine(line);
    }
}

void Picture(std::string_view bytes) {
    // Bytes that the header check objects to never reach the image decoder.
    if (!platform::CheckPictureHeader(bytes).problem.empty()) return;
    // The stream reads straight from the caller's bytes without copying them, so they must stay
    // alive until loading ends. For empty input SDL returns null, which the next line handles.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The argument 1 makes IMG_Load_RW close the stream, also when loading fails, so only the
    // surface is left to free.
    if (SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr) SDL_FreeSurface(surface);
}

// Writes a fixed locale list whose one language, "en", points at the input, then loads it the
// normal way. File names in the list are relative to the root passed to LoadLocales. Settings and
// log are new for each input, so no choice of language carries over.
void StringTable(std::string_view bytes) {
    const std::filesystem::path& root = Scratch::Folder();
    WriteBytes(root / "strings/locales.json",
               R"({"table": "T", "locales": [{"code": "en", "name": "English", "file": "strings/fuzz.json"}]})");
    WriteBytes(root / "strings/fuzz.json", bytes);
    platform::Logger log;
    platform::MemorySettingsStore settings;
    platform::FileLocalization localization(settings, log);
    localization.LoadLocales(root / "strings/locales.json", root);
    (void)localization.GetString("T", "Hello");
}

void Notifications(std::string_view bytes) {
    const std::filesystem::path file = Scratch::Folder() / "notifications.json";
    // The file has to be in place before the center is built on it, and it replaces what the
    // previous input's center may have saved there.
    WriteBytes(file, bytes);
    platform::Logger log;
    platform::FileNotificationCenter center(file, log);
    // The dates are ordered on purpose: the notification fires one day after now, and DeliverDue
    // is asked for a moment a week after that, when it and the 2026 entries of the seed are past.
    const platform::DateTime now{2026, 12, 24, 10, 0, 0};
    platform::LocalNotification next;
    next.fireTime = {2026, 12, 25, 10, 0, 0};
    if (center.Schedule(next, now) <= 0) std::abort();  // every file must leave ids to give
    (void)center.DeliverDue({2027, 1, 1, 0, 0, 0});
}

// Both template arguments in a catalogue row must name the same constant, or the target would
// start from another catalogue's seeds. The table is built once, so the returned reference stays
// valid until the process ends.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"user_record", &UserRecord, &UserRecordSeeds},
        {"my_videos", &MyVideos, &MyVideoSeeds},
        {"catalogue_characters", &CatalogueEntry<kCharacters>, &CatalogueEntrySeeds<kCharacters>},
        {"catalogue_conversations", &CatalogueEntry<kConversations>, &CatalogueEntrySeeds<kConversations>},
        {"catalogue_selfies", &CatalogueEntry<kSelfies>, &CatalogueEntrySeeds<kSelfies>},
        {"catalogue_guess", &CatalogueEntry<kGuess>, &CatalogueEntrySeeds<kGuess>},
        {"catalogue_videos", &CatalogueEntry<kVideos>, &CatalogueEntrySeeds<kVideos>},
        {"catalogue_video_words", &CatalogueEntry<kVideoWords>, &CatalogueEntrySeeds<kVideoWords>},
        {"catalogue_popups", &CatalogueEntry<kPopUps>, &CatalogueEntrySeeds<kPopUps>},
        {"catalogue_borders", &CatalogueEntry<kBorders>, &CatalogueEntrySeeds<kBorders>},
        {"catalogue_envelopes", &CatalogueEntry<kEnvelopes>, &CatalogueEntrySeeds<kEnvelopes>},
        {"pack_manifest", &PackManifest, &ManifestSeeds},
        {"scenario", &Scenario, &ScenarioSeeds},
        {"picture", &Picture, &PictureSeeds},
        {"string_table", &StringTable, &StringTableSeeds},
        {"notifications", &Notifications, &NotificationSeeds},
    };
    return targets;
}

}  // namespace fuzz
