/*
 * Tests the file-based localization service and the labels bound to it. The fixture writes an
 * index and its string tables into a data folder; a test may replace or add files, then calls
 * Install(), which loads them and hands the service to the engine. From there lookups go from the
 * selected language to English and then to the key, while log counts show which of these happened.
 * The files must be in place before Install(), and the selected language lives in the settings,
 * from which a later service picks it up.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/services/FileLocalization.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using nlohmann::json;

// Three locales; French lacks "Only English", Spanish's table file is missing.
class LocalizationTest : public testing_support::EngineFixture {
protected:
    LocalizationTest() : m_root(dataFolder() / "content") {
        std::filesystem::create_directories(m_root / "strings");
        Write("strings/locales.json", {{"table", "T"},
                                       {"locales",
                                        {{{"code", "en"}, {"name", "English"}, {"file", "strings/en.json"}},
                                         {{"code", "fr"}, {"name", "Français"}, {"file", "strings/fr.json"}},
                                         {{"code", "es"}, {"name", "Español"}, {"file", "strings/es.json"}}}}});
        Write("strings/en.json",
              {{"table", "T"}, {"entries", {{"Hello", "Hello"}, {"Only English", "Only English"}, {"Score", "Score {0} of {1}"}}}});
        Write("strings/fr.json", {{"table", "T"}, {"entries", {{"Hello", "Bonjour"}, {"Score", "Score {0} sur {1}"}}}});
    }
    // The temporary stream closes at the end of the statement, so the file is whole before
    // Install() reads it.
    void Write(const std::string& file, const json& content) { std::ofstream(m_root / file) << content.dump(); }

    // Loads first and installs afterwards, so labels that are already bound find the tables
    // filled. The engine side takes over the service, and the reference returned is the installed
    // one.
    Localization& Install() {
        auto service = std::make_unique<FileLocalization>(settings(), log());
        service->LoadLocales(m_root / "strings/locales.json");
        Localization::Install(engine(), std::move(service));
        return Localization::Of(engine());
    }
    Text& Label(const std::string& key, std::vector<std::string> arguments = {}) {
        GameObject& object = engine().CreateObject("Label");
        Text& text = object.AddComponent<Text>();
        auto& binding = object.AddComponent<LocalizedString>();
        binding.table = "T";
        // Set before SetEntry() so that the arguments are there when the entry is named; tests
        // read the text right after this call, without running a frame.
        binding.arguments = std::move(arguments);
        binding.SetEntry("T", key);
        return text;
    }

    // The root of the pack. Paths inside the index count from here, not from the strings folder
    // that holds the index.
    std::filesystem::path m_root;
};

TEST_F(LocalizationTest, LocalesKeepTheIndexOrderAndTheSelectionLastsToTheNextRun) {
    Localization& service = Install();
    std::vector<std::string> codes;
    for (const LocaleInfo& locale : service.AvailableLocales()) codes.push_back(locale.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "fr", "es"}));  // es stays although its table is missing
    EXPECT_EQ(log().Count("String table 'strings/es.json': cannot read the file"), 1u);
    EXPECT_EQ(service.SelectedLocaleIndex(), 0);
    EXPECT_TRUE(service.SelectLocale("fr"));
    // With three locales the last index is 2. Both refused selections leave fr selected, as the
    // next check shows.
    EXPECT_FALSE(service.SelectLocaleAt(3));
    EXPECT_FALSE(service.SelectLocale("de"));
    EXPECT_EQ(service.SelectedLocale()->code, "fr");

    Restart();
    EXPECT_EQ(settings().GetString(Localization::kSelectedLocaleKey), "fr");
    EXPECT_EQ(Install().SelectedLocaleIndex(), 1);
}

TEST_F(LocalizationTest, TablesDroppedBesideTheIndexJoinAfterTheListedOnesInFileNameOrder) {
    Write("strings/pt.json", {{"table", "T"}, {"locale", "pt"}, {"name", "Português"}, {"entries", {{"Hello", "Olá"}}}});
    Write("strings/de.json", {{"table", "T"}, {"locale", "de"}, {"name", "Deutsch"}, {"entries", {{"Hello", "Hallo"}}}});
    // Left out, each with a line: a second table for a listed language, one without a code.
    Write("strings/fr_copy.json", {{"table", "T"}, {"locale", "fr"}, {"entries", {{"Hello", "Salut"}}}});
    Write("strings/nocode.json", {{"table", "T"}, {"entries", {{"Hello", "?"}}}});
    std::filesystem::create_directories(m_root / "pictures/flags");
    // The flag is found by language code from the file's presence; the content is no real picture.
    std::ofstream(m_root / "pictures/flags/de.png") << "png";

    Localization& service = Install();
    std::vector<std::string> codes;
    for (const LocaleInfo& locale : service.AvailableLocales()) codes.push_back(locale.code);
    // The two added tables come in file name order, de before pt, although pt was written first.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "fr", "es", "de", "pt"}));
    EXPECT_EQ(service.AvailableLocales()[3].name, "Deutsch");
    EXPECT_EQ(service.AvailableLocales()[3].flag, "pictures/flags/de.png");
    EXPECT_EQ(service.AvailableLocales()[4].flag, "");
    EXPECT_EQ(log().Count("the language 'fr' is already in the list"), 1u);
    EXPECT_EQ(log().Count("String table 'strings/nocode.json' ('locale')"), 1u);
    ASSERT_TRUE(service.SelectLocaleAt(4));
    EXPECT_EQ(service.GetString("T", "Hello"), "Olá");
    // A table that joined from the folder falls back to English like a listed one.
    EXPECT_EQ(service.GetString("T", "Only English"), "Only English");
}

// A tool language (the pseudo-language) is selectable by code but kept out of the lists;
// only an explicit false hides a language.
TEST_F(LocalizationTest, ALanguageMarkedUnlistedIsSelectableButNotOffered) {
    Write("strings/locales.json", {{"table", "T"},
                                   {"locales",
                                    {{{"code", "en"}, {"name", "English"}, {"file", "strings/en.json"}},
                                     {{"code", "fr"}, {"name", "Français"}, {"file", "strings/fr.json"}, {"listed", "no"}},
                                     {{"code", "qa"}, {"name", "Checks"}, {"file", "strings/en.json"}, {"listed", false}}}}});
    Write("strings/xx.json",
          {{"table", "T"}, {"locale", "xx"}, {"name", "[Ƥšéüðö]"}, {"listed", false}, {"entries", {{"Hello", "[Ĥéļļö ŀ]"}}}});
    Localization& service = Install();
    std::vector<std::pair<std::string, bool>> listed;
    for (const LocaleInfo& locale : service.AvailableLocales()) listed.emplace_back(locale.code, locale.listed);
    // The list holds hidden languages too, so whoever offers a choice has to check listed. The
    // text \"no\" given for fr is not the value false and therefore does not hide it.
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, bool>>{{"en", true}, {"fr", true}, {"qa", false}, {"xx", false}}));
    ASSERT_TRUE(service.SelectLocale("xx"));
    EXPECT_EQ(service.GetString("T", "Hello"), "[Ĥéļļö ŀ]");
}

// One text that is not UTF-8 costs that entry, not the language.
TEST_F(LocalizationTest, ABadByteDropsItsEntryAndKeepsTheRestOfTheTable) {
    // Written as raw text because the JSON library's dump() throws on strings that are not valid
    // UTF-8.
    std::ofstream(m_root / "strings/en.json")
        << "{\"table\":\"T\",\"entries\":{\"Hello\":\"Hello\",\"Broken\":\"caf\xE9\",\"Bad\xC0key\":\"x\",\"Score\":\"Score {0} of {1}\"}}";
    Localization& service = Install();
    EXPECT_EQ(service.GetString("T", "Hello"), "Hello");
    EXPECT_EQ(service.GetString("T", "Score", {"1", "2"}), "Score 1 of 2");
    // With its entry dropped the lookup ends at the key, which is shown instead.
    EXPECT_EQ(service.GetString("T", "Broken"), "Broken");
    EXPECT_EQ(log().Count("String table 'strings/en.json' entry 'Broken': not valid UTF-8; the entry is left out"), 1u);
    // The bad byte in the key is logged as U+FFFD, the three bytes EF BF BD, which keeps the log
    // line valid UTF-8.
    EXPECT_EQ(log().Count("entry 'Bad\xEF\xBF\xBDkey': not valid UTF-8"), 1u);
    EXPECT_EQ(log().Count("not a JSON object"), 0u);
}

// The index names its tables and flags by path; one outside the pack is never opened.
TEST_F(LocalizationTest, TablesAndFlagsNamedOutsideThePackAreNotRead) {
    const std::filesystem::path outside = dataFolder() / "outside.json";
    std::ofstream(outside) << json{{"table", "T"}, {"entries", {{"Hello", "read from outside"}}}}.dump();
    Write("strings/locales.json", {{"table", "T"},
                                   {"locales",
                                    {{{"code", "en"}, {"name", "English"}, {"file", "../outside.json"}, {"flag", "/etc/hostname"}},
                                     {{"code", "fr"}, {"name", "Français"}, {"file", outside.string()}},
                                     {{"code", "es"}, {"name", "Español"}, {"file", "strings/../strings/en.json"}}}}});
    Localization& service = Install();
    EXPECT_EQ(service.GetString("T", "Hello"), "Hello");  // the key, no text
    EXPECT_EQ(service.AvailableLocales()[0].flag, "");
    // The three are the relative path that climbs out, the absolute flag path and the absolute
    // table path.
    EXPECT_EQ(log().Count("is not inside the pack"), 3u);
    // A path that climbs out and back in stays inside.
    ASSERT_TRUE(service.SelectLocale("es"));
    EXPECT_EQ(service.GetString("T", "Score", {"1", "2"}), "Score 1 of 2");
}

TEST_F(LocalizationTest, AMissingTextFallsBackToEnglishThenToTheKeyWithOneWarningEach) {
    Localization& service = Install();
    service.SelectLocale("fr");
    EXPECT_EQ(service.GetString("T", "Hello"), "Bonjour");
    // Here the English text equals its key, so the result alone cannot tell a fallback from a
    // missing entry; the log counts below do. Each text is asked for twice to show that the
    // warning is not repeated.
    EXPECT_EQ(service.GetString("T", "Only English"), "Only English");
    EXPECT_EQ(service.GetString("T", "Only English"), "Only English");
    EXPECT_EQ(service.GetString("T", "Nobody has this"), "Nobody has this");
    EXPECT_EQ(service.GetString("T", "Nobody has this"), "Nobody has this");
    EXPECT_EQ(service.GetString("Other", "Hello"), "Hello");
    EXPECT_EQ(log().Count("'fr' has no text for 'Only English' in table 'T'; the en text is shown."), 1u);
    EXPECT_EQ(log().Count("no text for 'Nobody has this' in table 'T'; the key is shown."), 1u);
    EXPECT_EQ(service.GetString("T", "Score", {"3", "10"}), "Score 3 sur 10");
    service.SelectLocale("es");  // no table at all: English throughout
    EXPECT_EQ(service.GetString("T", "Hello"), "Hello");
}

TEST_F(LocalizationTest, ListenersHearEachRealChangeUntilTheirSubscriptionEnds) {
    Localization& service = Install();
    int first = 0, second = 0;
    LocaleSubscription a = service.OnLocaleChanged([&] { ++first; });
    // Declared empty so that the remover can capture it and still subscribe ahead of it. On the
    // first change the remover is called first and ends b, so the second listener is never reached
    // and its count stays 0.
    LocaleSubscription b;
    // A listener that ends another one's subscription while the change is being told.
    LocaleSubscription remover = service.OnLocaleChanged([&] { b.Reset(); });
    b = service.OnLocaleChanged([&] { ++second; });
    service.SelectLocaleAt(1);
    service.SelectLocaleAt(1);  // no change, no call
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    a.Reset();
    // A real change again, but a has ended, so first stays at 1. The remover also resets b a
    // second time, which does no harm.
    service.SelectLocaleAt(0);
    EXPECT_EQ(first, 1);
}

TEST_F(LocalizationTest, ABoundLabelFollowsTheLocaleAtOnceAndCatchesUpWhenEnabledAgain) {
    Localization& service = Install();
    LoadScene();
    Text& hello = Label("Hello");
    Text& score = Label("Score", {"3", "10"});
    EXPECT_EQ(hello.text, "Hello");
    EXPECT_EQ(score.text, "Score 3 of 10");
    service.SelectLocale("fr");
    EXPECT_EQ(hello.text, "Bonjour");  // no frame needed
    EXPECT_EQ(score.text, "Score 3 sur 10");

    hello.gameObject().SetActive(false);
    service.SelectLocale("en");
    // An inactive label misses the change and keeps its old text until it is enabled.
    EXPECT_EQ(hello.text, "Bonjour");
    hello.gameObject().SetActive(true);
    EXPECT_EQ(hello.text, "Hello");
}

TEST_F(LocalizationTest, LabelsBoundBeforeTheTablesArriveFollowTheInstalledTables) {
    LoadScene();
    Text& hello = Label("Hello");
    EXPECT_EQ(hello.text, "Hello");  // the empty service shows the key
    // Stored before Install() so that the new service starts in French; the label bound earlier
    // must then move to that service without being bound again.
    settings().SetString(Localization::kSelectedLocaleKey, "fr");
    Install();
    EXPECT_EQ(hello.text, "Bonjour");
}

TEST(FormatPositionalTest, FillsNumberedSlotsAndLeavesOtherBracesAlone) {
    EXPECT_EQ(FormatPositional("{0}:{1}", {"a", "b"}), "a:b");
    EXPECT_EQ(FormatPositional("{1}{0}{1}", {"x", "y"}), "yxy");
    // One argument fills slot 0 at most, so {2} stays as written, as do a name, an empty pair and
    // an unclosed brace.
    EXPECT_EQ(FormatPositional("{2} {x} {} {", {"a"}), "{2} {x} {} {");
}

}  // namespace
}  // namespace platform
