#include "app/AppCommands.h"

#include "app/EffectCommands.h"
#include "app/RecordingCommands.h"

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
    if (words.size() != 4) return kUsage;
    const std::optional<int> app = Integer(words[1]);
    const std::optional<int> character = Integer(words[2]);
    if (!app || !character || (words[3] != "video" && words[3] != "voice")) return kUsage;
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
std::optional<std::string> Memory(AppLine& line) {
    std::ifstream status("/proc/self/status");
    std::string entry;
    while (std::getline(status, entry)) {
        if (entry.rfind("VmRSS:", 0) == 0 || entry.rfind("VmHWM:", 0) == 0) line.engine.Log().Info("memory {}", entry);
    }
    return std::nullopt;
}

// The app's language, as the language popup would set it: labels bound to keys follow, and
// the user's record keeps it, so the language the app restores at start is this one.
std::optional<std::string> SelectLanguage(platform::Engine& engine, const std::string& code) {
    platform::Localization& localization = platform::Localization::Of(engine);
    if (!localization.SelectLocale(code)) return fmt::format("no locale '{}' in the pack", code);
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
    static const platform::Command<AppLine> kCommands[] = {
        {"ring", "app ring APP CHARACTER video|voice", &Ring},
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
    AppLine line{engine, words};
    return command->run(line);
}

platform::Subscription StartInLocale(platform::Engine& engine, std::string code) {
    auto done = std::make_shared<bool>(false);
    return engine.AddHook(platform::FramePhase::AfterUpdate, platform::HookOrder::Host, [&engine, code = std::move(code), done] {
        if (*done || !DataManager::Current<DataUser>()) return;
        *done = true;
        if (auto error = SelectLanguage(engine, code)) engine.Log().Error("--locale: {}", *error);
    });
}

}  // namespace brondel
