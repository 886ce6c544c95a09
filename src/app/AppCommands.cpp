/*
 * Runs the scenario commands that follow the word "app". RunAppCommand looks the words up in the
 * table, wraps them with the engine in an AppLine and calls the matching function, which checks
 * its own arguments. The functions share one way of answering: nullopt for success, otherwise a
 * usage line or the reason it failed. The language command and the StartInLocale hook both go
 * through SelectLanguage, so they change the language and the user's record alike.
 */
#include "app/AppCommands.h"

#include "app/EffectCommands.h"
#include "app/RecordingCommands.h"

#include <charconv>
#include <fstream>
#include <memory>

#include <malloc.h>

#include <fmt/format.h>

#include "calls/CallerMaker.h"
#include "data/Catalogues.h"
#include "data/CharacterVideoDownloader.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "media/CallerClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

// The whole word has to be a number that fits an int: "12" gives 12, while "12x", an empty word
// and an overflowing number give nullopt. Negative numbers pass, so callers check the range
// themselves.
std::optional<int> Integer(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<std::string> Ring(AppLine& line) {
    platform::Engine& engine = line.engine;
    const std::vector<std::string>& words = line.words;
    constexpr const char* kUsage = "usage: app ring APP CHARACTER video|voice";
    // The words include the command's own name: words[0] is "ring", which makes four for three
    // arguments.
    if (words.size() != 4) return kUsage;
    const std::optional<int> app = Integer(words[1]);
    const std::optional<int> character = Integer(words[2]);
    if (!app || !character || (words[3] != "video" && words[3] != "voice")) return kUsage;
    if (*app < 0 || *app > 2) return fmt::format("no call skin with app id {}", *app);
    // Asked before Navigator::Of, so a scene without a hub answers with a message.
    if (!Navigator::HasHub(engine)) return "the call scene is not loaded";
    Navigator& navigator = Navigator::Of(engine);
    if (!navigator.CanRing()) return "the call scene has no call screens";
    // The character id goes on without being looked up here, and success means only that the ring
    // was handed to the navigator.
    navigator.Ring({.character = *character,
                    .look = *app,
                    .kind = words[3] == "voice" ? CallType::voiceCall : CallType::videoCall,
                    .rememberTimeId = 0});
    return std::nullopt;
}

// A caller of one's own made as the form makes it, from the picture and the clip's sound of
// a character of the pack, so tours reach the screens that show one without files of their own.
std::optional<std::string> Caller(AppLine& line) {
    platform::Engine& engine = line.engine;
    const std::vector<std::string>& words = line.words;
    constexpr const char* kUsage = "usage: app caller NAME CHARACTER";
    if (words.size() != 3) return kUsage;
    const std::optional<int> character = Integer(words[2]);
    if (!character) return kUsage;
    // Only characters of the pack can serve as the source. The id of a caller of one's own becomes
    // null here and gets the same message as an unknown id.
    const CharacterConfig* config = OwnCallers::IsOwn(*character) ? nullptr : FindCharacter(engine, *character);
    if (!config) return fmt::format("no character {} in the pack", *character);
    const std::filesystem::path pack = engine.services().contentFolder;
    // A character with clips listed in the pack uses the first of them; one with none is looked
    // for by its video name in the clip folder.
    const std::filesystem::path clip =
        config->clip.empty() ? CharacterVideoPath(engine.services().ClipFolder(), config->nameVideo) : pack / config->clip.front().path;
    Imported<platform::Texture> picture = ImportCallerPicture(pack / config->ImageCharacter.path);
    Imported<platform::AudioClipPtr> voice = ImportCallerVoice(engine, clip);
    // Both imports have to succeed before MakeCaller runs, since the voice is dereferenced in the
    // call.
    if (!picture.value || !voice.value) return fmt::format("the picture or the sound of character {} does not read", *character);
    const MadeCaller made = MakeCaller(engine, {0, words[1], picture.value, *voice.value});
    if (!made.caller) return fmt::format("the caller was not made: {}", made.message);
    return std::nullopt;
}

// The process's resident memory, as the system reports it, into the log.
std::optional<std::string> Memory(AppLine& line) {
    std::ifstream status("/proc/self/status");
    std::string entry;
    while (std::getline(status, entry)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. VmRSS is the resident size now, VmHWM its highest so far.
        if (entry.rfind("VmRSS:", 0) == 0 || entry.rfind("VmHWM:", 0) == 0) line.engine.Log().Info("memory {}", entry);
    }
    // What the allocator hands out against what it holds free: a resident size that grows
    // while the first stays is memory kept for reuse, not held by the app.
    const struct mallinfo2 heap = mallinfo2();
    // glibc counts blocks mapped on their own in hblkhd and not in uordblks, so the two add up to
    // what is handed out: 3072 kB in the heap and 1024 kB mapped are logged as 4096 kB in use.
    line.engine.Log().Info("memory heap in use: {} kB, held free: {} kB, mapped: {} kB", (heap.uordblks + heap.hblkhd) / 1024,
                           heap.fordblks / 1024, heap.hblkhd / 1024);
    return std::nullopt;
}

// The app's language, as the language popup would set it: labels bound to keys follow, and
// the user's record keeps it, so the language the app restores at start is this one.
std::optional<std::string> SelectLanguage(platform::Engine& engine, const std::string& code) {
    platform::Localization& localization = platform::Localization::Of(engine);
    if (!localization.SelectLocale(code)) return fmt::format("no locale '{}' in the pack", code);
    // The index is read after SelectLocale, so it is the new language's. With no user record
    // loaded the language still changes, but nothing keeps it.
    if (DataUser* user = DataManager::Current<DataUser>()) user->SetLanguageID(localization.SelectedLocaleIndex());
    return std::nullopt;
}

std::optional<std::string> Locale(AppLine& line) {
    platform::Engine& engine = line.engine;
    const std::vector<std::string>& words = line.words;
    if (words.size() != 2) return "usage: app locale CODE";
    return SelectLanguage(engine, words[1]);
}

}  // namespace

std::span<const platform::Command<AppLine>> AppCommands() {
    // Static, because the returned span points into it. A two-word name leaves its function the
    // full list of words, so arguments of "expect ..." start at words[2]. ExpectEffect serves
    // three rows and tells them apart by words[1].
    static const platform::Command<AppLine> kCommands[] = {
        {"ring", "app ring APP CHARACTER video|voice", &Ring},
        {"caller", "app caller NAME CHARACTER", &Caller},
        {"memory", "app memory", &Memory},
        {"locale", "app locale CODE", &Locale},
        {"mark", "app mark", &MarkEffects},
        {"sounds", "app sounds", &LogSounds},
        {"expect sound", "app expect sound none|some", &ExpectEffect},
        {"expect vibration", "app expect vibration none|some", &ExpectEffect},
        {"expect torch", "app expect torch none|some", &ExpectEffect},
        {"expect record", "app expect record FIELD VALUE", &ExpectRecord},
        {"expect recording", "app expect recording tone HZ some|none [FROM TO]", &ExpectRecordingTone},
    };
    return kCommands;
}

std::optional<std::string> RunAppCommand(platform::Engine& engine, const std::vector<std::string>& words) {
    const platform::Command<AppLine>* command = platform::FindCommand(AppCommands(), words);
    if (!command) return fmt::format("unknown app command '{}'", words.empty() ? "" : words[0]);
    // AppLine holds references only, so it is good for the length of this call and no command may
    // keep it.
    AppLine line{engine, words};
    return command->run(line);
}

platform::Subscription StartInLocale(platform::Engine& engine, std::string code) {
    // Shared through a pointer so that the hook, whose captures are const, can still set it.
    auto done = std::make_shared<bool>(false);
    return engine.AddHook(platform::FramePhase::AfterUpdate, platform::HookOrder::Host, [&engine, code = std::move(code), done] {
        // The hook is called after each update and returns at once until the user's record exists.
        // It is marked done before the language is selected, so an unknown code is logged once and
        // not on each frame.
        if (*done || !DataManager::Current<DataUser>()) return;
        *done = true;
        if (auto error = SelectLanguage(engine, code)) engine.Log().Error("--locale: {}", *error);
    });
}

}  // namespace brondel
