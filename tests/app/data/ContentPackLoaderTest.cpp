/*
 * Checks how a content pack on disk becomes a filled ContentLibrary, and which log lines appear
 * when part of the pack is bad. One group loads the pack at BRONDEL_CONTENT_PACK_DIR and is
 * compiled only when that macro is defined. Another copies the source catalogues into a temporary
 * folder, damages them there, then compares the problem lines and the surviving entries with what
 * is expected. A last case fills two catalogues by hand to pin down lookups by index.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "data/ContentPackLoader.h"
#include "data/HostedClips.h"
#include "data/StringTable.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/storage/Files.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

using nlohmann::ordered_json;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps warnings and errors in log order and drops other levels, so a test can demand the exact
// set of problem lines without depending on informational output.
std::vector<std::string> ProblemLines(const platform::Logger& log) {
    std::vector<std::string> lines;
    for (const platform::LogLine& line : log.Lines())
        if (line.level == platform::LogLevel::Warning || line.level == platform::LogLevel::Error) lines.push_back(line.text);
    return lines;
}

#ifdef BRONDEL_CONTENT_PACK_DIR
// The counts are those of the pack's present content, so adding or removing an entry there means
// changing the matching number here. The load is an ASSERT because the lines below it use what it
// filled.
TEST(ContentPackLoaderTest, TheGeneratedPackLoadsWithoutAProblemLine) {
    platform::Logger log;
    ContentLibrary library;
    ASSERT_TRUE(ContentPackLoader::Load(BRONDEL_CONTENT_PACK_DIR, library, log));
    EXPECT_THAT(ProblemLines(log), IsEmpty());
    EXPECT_EQ(library.characters->GetCount(), 8);
    EXPECT_EQ(library.conversations->dataList.size(), 8u);
    EXPECT_EQ(library.selfies->GetCount(), 16);
    EXPECT_EQ(library.guess->content.size(), 12u);
    EXPECT_EQ(library.videos->dataList.size(), 11u);
    EXPECT_EQ(library.videoWords->dataList.size(), 6u);
    EXPECT_EQ(library.popUpMessages->Data.size(), 6u);
    EXPECT_EQ(library.letterBorders->Data.size(), 5u);
    EXPECT_EQ(library.envelopes->data.size(), 4u);

    // Both pointers are asserted before use, so a failed lookup ends the test with a message
    // rather than a crash.
    const CharConversation* conversation = library.conversations->GetData(2);
    ASSERT_NE(conversation, nullptr);
    ASSERT_NE(conversation->question, nullptr);
    EXPECT_EQ(conversation->question->Data.size(), 7u);
    EXPECT_EQ(conversation->question->Data.back().Question, "Bye");
    // One picture, one reference: the avatar is the character's icon.
    EXPECT_EQ(conversation->avatar.instanceID, library.characters->GetConfig(2)->icon.instanceID);
    // Compares pointers, not contents: the conversations must refer to the library's own character
    // catalogue, not to an equal copy.
    EXPECT_EQ(library.conversations->scaryCharacterAsset, library.characters);
    // An entry may come without a clip. This one does, and the pack still loaded with no problem
    // line.
    EXPECT_TRUE(library.guess->getGuessContentByID(2)->videoClip.empty());
    EXPECT_EQ(library.videoWords->dataList[0].gameMode, GameMode::words);
    const std::vector<std::string> voices = {"en", "fr", "es"};
    EXPECT_EQ(library.videos->voiceTracks, voices);
    EXPECT_EQ(library.videoWords->voiceTracks, voices);
    // Path equality goes element by element and a trailing slash adds an empty last element, so
    // "video-host" without the slash would not match.
    EXPECT_EQ(library.videoHostFolder, std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "video-host/");
    // Every hosted clip is listed with its size and digest, and the shipped files match.
    ASSERT_FALSE(library.hostedClips->empty());
    // The inner probe accepts any path, so a clip reported as not playable below can only have
    // been turned down by the wrapper's own comparison with hostedClips.
    const platform::ClipProbe probe = CheckedAgainstPack(
        [](const std::filesystem::path&) {
            return platform::ClipCheck{true, "", 1.0};
        },
        library.hostedClips);
    for (const auto& [name, clip] : *library.hostedClips) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(probe(library.videoHostFolder / name).playable);
    }
}

class ContentPackEngineTest : public testing_support::EngineFixture {};

// The content folder is set before the first EnsureLoaded, since a later call does not read the
// pack again.
TEST_F(ContentPackEngineTest, TheEnginesPackIsLoadedOnceAndItsStringTablesAreInstalled) {
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    ContentLibrary& library = ContentPackLoader::EnsureLoaded(engine());
    // Removing an entry marks the loaded library: the count goes from 8 to 7, and a second read of
    // the pack would bring it back to 8.
    library.characters->dataList.pop_back();
    ContentPackLoader::EnsureLoaded(engine());
    EXPECT_EQ(library.characters->GetCount(), 7);  // not read again
    std::vector<std::string> codes;
    for (const auto& locale : platform::Localization::Of(engine()).AvailableLocales()) codes.push_back(locale.code);
    // Vector equality also fixes the order in which the locales are offered.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "fr", "es", "xx"}));
    platform::Localization::Of(engine()).SelectLocale("fr");
    EXPECT_EQ(Localize(engine(), "What is your name?"), "Comment tu t'appelles ?");
    EXPECT_THAT(ProblemLines(log()), IsEmpty());
}
#endif

// A pack made of the source catalogues, which each case damages in one place.
class BrokenPackTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder, and
    // the first removal clears leftovers from an earlier process with the same id. No pack.json is
    // written here, which the test without a manifest relies on.
    BrokenPackTest() : m_folder(std::filesystem::temp_directory_path() / ("broken-pack-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "catalogues");
    }
    ~BrokenPackTest() override { std::filesystem::remove_all(m_folder); }

    // Parses the source catalogues into memory, lists each in a manifest, lets the callback change
    // both, then writes the result. The manifest is filled before the damage, so erasing a
    // catalogue from the map leaves it listed with no file, while erasing it from the manifest
    // leaves a file that is not listed.
    void MakePack(const std::function<void(ordered_json& manifest, std::map<std::string, ordered_json>& catalogues)>& damage) {
        // Without this, a catalogue erased by one case would still be on disk from the case before
        // it, and the missing file would be found.
        std::filesystem::remove_all(m_folder / "catalogues");
        std::filesystem::create_directories(m_folder / "catalogues");
        ordered_json manifest = {{"format", 1}, {"catalogues", ordered_json::object()}};
        std::map<std::string, ordered_json> catalogues;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BRONDEL_CONTENT_DIR) / "catalogues")) {
            const std::string name = entry.path().stem().string();
            catalogues[name] = ordered_json::parse(*platform::files::ReadAll(entry.path()));
            manifest["catalogues"][name] = "catalogues/" + name + ".json";
        }
        damage(manifest, catalogues);
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before a test loads them.
        for (const auto& [name, json] : catalogues) std::ofstream(m_folder / "catalogues" / (name + ".json")) << json.dump(2);
        std::ofstream(m_folder / "pack.json") << manifest.dump(2);
    }

    const std::filesystem::path m_folder;
};

TEST_F(BrokenPackTest, ABadEntryGivesOneLineNamingFileAndEntryAndTheRestLoads) {
    struct Case {
        // The expected line is compared in full, and count picks the catalogue whose size shows
        // what the damage cost.
        const char* name;
        std::function<void(ordered_json&, std::map<std::string, ordered_json>&)> damage;
        const char* line;
        std::function<size_t(const ContentLibrary&)> count;
        size_t expected;
    };
    const auto characters = [](const ContentLibrary& l) { return l.characters->dataList.size(); };
    const auto conversations = [](const ContentLibrary& l) { return l.conversations->dataList.size(); };
    const auto videos = [](const ContentLibrary& l) { return l.videos->dataList.size(); };
    // Undamaged sizes are 8 characters, 8 conversations and 11 videos. A fault inside an entry,
    // however deep, costs that whole entry: a bad clip[0] leaves 7 characters. Bad voiceTracks
    // cost no entry, so 11 videos remain. The last two cases that lose a whole catalogue count a
    // different one, to show it still loads in full. Entry numbers start at 0.
    const Case cases[] = {
        {"wrong type", [](auto&, auto& c) { c["CharAsset"]["dataList"][3]["name"] = 7; },
         "Catalogue 'catalogues/CharAsset.json' entry 3 ('name'): expected a string", conversations, 7},
        {"missing field", [](auto&, auto& c) { c["ScaryCharacterAsset"]["dataList"][1].erase("index"); },
         "Catalogue 'catalogues/ScaryCharacterAsset.json' entry 1 ('index'): is missing", characters, 7},
        {"path out of the pack", [](auto&, auto& c) { c["ScaryCharacterAsset"]["dataList"][0]["icon"] = "../../etc/passwd"; },
         "Catalogue 'catalogues/ScaryCharacterAsset.json' entry 0 ('icon'): expected a path inside the pack", characters, 7},
        {"bad clip in a list", [](auto&, auto& c) { c["ScaryCharacterAsset"]["dataList"][4]["clip"][0] = 3; },
         "Catalogue 'catalogues/ScaryCharacterAsset.json' entry 4 ('clip[0]'): expected a path inside the pack", characters, 7},
        {"nested table", [](auto&, auto& c) { c["CharAsset"]["dataList"][5]["question"]["Data"][1]["Question"] = nullptr; },
         "Catalogue 'catalogues/CharAsset.json' entry 5 ('question.Data[1].Question'): expected a string", conversations, 7},
        {"unknown mode", [](auto&, auto& c) { c["VideoAsset"]["dataList"][2]["gameMode"] = "letters"; },
         "Catalogue 'catalogues/VideoAsset.json' entry 2 ('gameMode'): expected \"abc_lore\" or \"words\"", videos, 10},
        {"voices not a list", [](auto&, auto& c) { c["VideoAsset"]["voiceTracks"] = "en"; },
         "Catalogue 'catalogues/VideoAsset.json' ('voiceTracks'): expected a list of language codes; the clips play their first voice",
         videos, 11},
        {"not an object", [](auto&, auto& c) { c["VideoAsset"]["dataList"][0] = "A"; },
         "Catalogue 'catalogues/VideoAsset.json' entry 0: expected an object", videos, 10},
        {"missing file", [](auto&, auto& c) { c.erase("ScaryCharacterAsset"); },
         "Catalogue 'catalogues/ScaryCharacterAsset.json': cannot read the file: the file does not exist", conversations, 8},
        {"no list",
         [](auto&, auto& c) {
             // The file exists and parses but has no dataList, so the expected line names that
             // field and no entry number.
             c["VideoAsset"] = ordered_json{{"items", ordered_json::array()}};
         },
         "Catalogue 'catalogues/VideoAsset.json' ('dataList'): expected a list", characters, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePack(c.damage);
        // A fresh log and library for each case keep lines and entries from adding up across the
        // loop.
        platform::Logger log;
        ContentLibrary library;
        // Load still succeeds with a damaged or absent catalogue; the problem shows in the log,
        // not in the result.
        ASSERT_TRUE(ContentPackLoader::Load(m_folder, library, log));
        EXPECT_THAT(ProblemLines(log), ElementsAre(c.line));
        EXPECT_EQ(c.count(library), c.expected);
    }
}

TEST_F(BrokenPackTest, OnlyTheListedFilesAreReadAndAFileThatIsNotJsonIsNamed) {
    // The file of SelfieAsset stays on disk, so zero selfies without a problem line shows that the
    // manifest decides what is read.
    MakePack([](ordered_json& manifest, auto&) { manifest["catalogues"].erase("SelfieAsset"); });
    // Written after MakePack, which can only write out valid JSON and would replace this text.
    std::ofstream(m_folder / "catalogues" / "GuessAsset.json") << "{ not json";
    platform::Logger log;
    ContentLibrary library;
    ASSERT_TRUE(ContentPackLoader::Load(m_folder, library, log));
    EXPECT_EQ(library.selfies->GetCount(), 0);
    EXPECT_TRUE(library.guess->content.empty());
    EXPECT_THAT(ProblemLines(log), ElementsAre("Catalogue 'catalogues/GuessAsset.json': not valid JSON"));
    EXPECT_EQ(library.characters->GetCount(), 8);
}

TEST_F(BrokenPackTest, WithoutAManifestNothingIsLoaded) {
    platform::Logger log;
    ContentLibrary library;
    // Two placeholder entries show that a failed load leaves the library as it was.
    library.characters->dataList.resize(2);
    EXPECT_FALSE(ContentPackLoader::Load(m_folder, library, log));
    EXPECT_EQ(library.characters->GetCount(), 2);
    // The fragment starts at the file name, so the check does not depend on the folder, which
    // differs between processes.
    EXPECT_EQ(log.Count("pack.json': cannot read the file"), 1u);
}

// A pack file that is a folder or a device that never ends is refused with one line,
// without reading it, and the pack loads without it.
TEST_F(BrokenPackTest, PackFilesThatAreNotRegularFilesAreRefusedWithoutReadingThem) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> replace;
        const char* line;
    };
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "Catalogue 'catalogues/CharAsset.json': cannot read the file: it is a folder, not a file"},
        {"endless device", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "Catalogue 'catalogues/CharAsset.json': cannot read the file: it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds an undamaged pack, so the replaced file is the only difference in each case.
        MakePack([](auto&, auto&) {});
        const std::filesystem::path file = m_folder / "catalogues" / "CharAsset.json";
        // The regular file has to go first, because neither a folder nor a symlink can be created
        // over an existing name.
        std::filesystem::remove(file);
        c.replace(file);
        platform::Logger log;
        ContentLibrary library;
        // Reading the endless device to its end would never return, so getting past this call is
        // part of the check.
        ASSERT_TRUE(ContentPackLoader::Load(m_folder, library, log));
        EXPECT_THAT(ProblemLines(log), ElementsAre(c.line));
        EXPECT_EQ(library.conversations->dataList.size(), 0u);
        EXPECT_EQ(library.characters->GetCount(), 8);
        // Deletes the link itself and does not follow it to the device.
        std::filesystem::remove_all(file);
    }
    // The same refusal applied to the manifest makes the whole load fail, whereas a refused
    // catalogue only leaves its own list empty.
    std::filesystem::remove(m_folder / "pack.json");
    std::filesystem::create_directory(m_folder / "pack.json");
    platform::Logger log;
    ContentLibrary library;
    EXPECT_FALSE(ContentPackLoader::Load(m_folder, library, log));
    EXPECT_EQ(log.Count("pack.json': cannot read the file: it is a folder, not a file"), 1u);
}

// Lookup goes by the index field, not by position: 4 lies beyond this list of three, yet it finds
// the first of the two entries carrying it. An index no entry has, or an empty list, gives null,
// so callers must check.
TEST(CatalogueLookupTest, FirstEntryWithTheIndexWinsAndAnUnknownIndexIsEmpty) {
    ScaryCharacterAsset characters;
    characters.dataList.resize(3);
    characters.dataList[0].index = 4;
    characters.dataList[0].nameCharacter = "first";
    characters.dataList[1].index = 4;
    characters.dataList[1].nameCharacter = "second";
    characters.dataList[2].index = 1;
    EXPECT_EQ(characters.GetConfig(4)->nameCharacter, "first");
    EXPECT_EQ(characters.GetConfig(9), nullptr);
    GuessAsset guess;
    EXPECT_EQ(guess.getGuessContentByID(0), nullptr);
}

}  // namespace
}  // namespace brondel
