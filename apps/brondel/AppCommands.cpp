/*
 * Carries out the scenario's "app" commands and the language chosen at start. The dispatcher
 * matches the first word, tries the effect commands next, and reports whatever is left as unknown.
 * Handlers share one convention: an empty result is success and a string is the error message. The
 * locale command and the start-up hook both go through SelectLanguage, so they change the language
 * and the user's record in the same way.
 */
#include "AppCommands.h"

#include "EffectCommands.h"

#include <charconv>
#include <fstream>
#include <memory>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

// The whole word must be a number that fits an int: "12" and "-3" parse, while "12x", "+5", an
// empty word and an overflowing value give nothing.
std::optional<int> Integer(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<std::string> Ring(platform::Engine& engine, const std::vector<std::string>& words) {
    constexpr const char* kUsage = "usage: app ring APP CHARACTER video|voice";
    // The command's own word counts, so "ring 1 4 video" makes four.
    if (words.size() != 4) return kUsage;
    const std::optional<int> app = Integer(words[1]);
    const std::optional<int> character = Integer(words[2]);
    if (!app || !character || (words[3] != "video" && words[3] != "voice")) return kUsage;
    // A number outside 0 to 2, such as 3 or -1, has parsed correctly, so it gets its own message
    // and not the usage line.
    if (*app < 0 || *app > 2) return fmt::format("no call skin with app id {}", *app);
    if (!Navigator::HasHub(engine)) return "the call scene is not loaded";
    Navigator& navigator = Navigator::Of(engine);
    if (!navigator.CanRing()) return "the call scene has no call screens";
    navigator.Ring({.character = *character,
                    .look = *app,
                    .kind = words[3] == "voice" ? CallType::voiceCall : CallType::videoCall,
                    .rememberTimeId = 0});
    return std::nullopt;
}

// The process's resident memory, as the system reports it, into the log.
std::optional<std::string> Memory(platform::Engine& engine) {
    // Where this file cannot be opened the loop ends at once: nothing is logged and the command
    // still succeeds.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0) engine.Log().Info("memory {}", line);
    }
    return std::nullopt;
}

// The app's language, as the language popup would set it: labels bound to keys follow, and
// the user's record keeps it, so the language the app restores at start is this one.
std::optional<std::string> SelectLanguage(platform::Engine& engine, const std::string& code) {
    platform::Localization& localization = platform::Localization::Of(engine);
    // An unknown code returns here, before the user's record is touched.
    if (!localization.SelectLocale(code)) return fmt::format("no locale '{}' in the pack", code);
    // The record stores the locale's index, read back after the selection. With no user loaded,
    // the language still changes but is not recorded.
    if (DataUser* user = DataManager::Current<DataUser>()) user->SetLanguageID(localization.SelectedLocaleIndex());
    return std::nullopt;
}

std::optional<std::string> Locale(platform::Engine& engine, const std::vector<std::string>& words) {
    if (words.size() != 2) return "usage: app locale CODE";
    return SelectLanguage(engine, words[1]);
}

}  // namespace

std::optional<std::string> RunAppCommand(platform::Engine& engine, const std::vector<std::string>& words) {
    if (!words.empty() && words[0] == "ring") return Ring(engine, words);
    if (!words.empty() && words[0] == "memory") return Memory(engine);
    if (!words.empty() && words[0] == "locale") return Locale(engine, words);
    // Two optionals are nested here: the outer one is empty when the words are no effect command,
    // and the inner one is that command's own result. Only the outer is tested, so a successful
    // command returns an empty result and does not fall through to the unknown message.
    if (auto result = RunEffectCommand(engine, words)) return *result;
    return fmt::format("unknown app command '{}'", words.empty() ? "" : words[0]);
}

platform::Subscription StartInLocale(platform::Engine& engine, std::string code) {
    // The flag is shared through a pointer because the lambda is not mutable and could not change
    // a bool it had captured by value.
    auto done = std::make_shared<bool>(false);
    return engine.AddHook(platform::FramePhase::AfterUpdate, platform::HookOrder::Host, [&engine, code = std::move(code), done] {
        // Frames pass without effect until the user's record exists. The flag is set before the
        // selection is tried, so an unknown code is logged once and not on every frame.
        if (*done || !DataManager::Current<DataUser>()) return;
        *done = true;
        if (auto error = SelectLanguage(engine, code)) engine.Log().Error("--locale: {}", *error);
    });
}

}  // namespace brondel
