/*
 * Lets a scenario check what the app did since its last "mark". Sounds are read from the mixer's
 * event list, which the mark empties; vibrations and torch light are counted as log lines, less
 * the count noted at the mark. The stored user record is compared as it is now, without regard to
 * the mark.
 */
#include "EffectCommands.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioSystem.h"

namespace brondel {

namespace {

// Where the span of the last "app mark" starts in the log, per engine.
struct EffectMark {
    // Numbers of matching log lines, not positions in the log. They are 0 until the first mark, so
    // the span then begins with the log.
    size_t vibrations = 0;
    size_t torchOn = 0;
};

// Both texts must match what is logged when the phone vibrates or the torch lights. If that
// wording changed, the counts would stand still and "expect ... none" would pass whatever
// happened.
constexpr const char* kVibrationLine = "[vibrate]";
constexpr const char* kTorchOnLine = "[torch] on";

// Music is told apart by the source's name alone, so an effect whose source has "Music" or "music"
// in its name is not counted.
std::vector<platform::AudioEvent> EffectsStarted(platform::Engine& engine) {
    std::vector<platform::AudioEvent> started;
    for (const platform::AudioEvent& event : platform::AudioSystem::Of(engine).Mixer().Events()) {
        if (event.kind != platform::AudioEventKind::Started) continue;
        // Songs are music, which the sound switch leaves alone.
        if (event.sourceName.find("Music") != std::string::npos || event.sourceName.find("music") != std::string::npos) continue;
        started.push_back(event);
    }
    return started;
}

// The detail appears only when something happened that should not have: two clips under "none"
// give "expected no sound since the mark, saw 2: ring, tap".
std::optional<std::string> Expect(const char* what, bool some, size_t count, const std::string& detail) {
    if (some && count == 0) return fmt::format("expected some {} since the mark, saw none", what);
    if (!some && count > 0) return fmt::format("expected no {} since the mark, saw {}{}", what, count, detail);
    return std::nullopt;
}

std::optional<std::string> ExpectRecord(const std::string& field, const std::string& value) {
    if (!DataManager::HasInstance()) return std::string("no data manager is running");
    const StoredRecord stored = DataManager::Instance()->LoadJson("Brondel.DataUser");
    if (stored.status != StoredRecord::Status::Loaded) return fmt::format("the stored user record cannot be read ({})", stored.problem);
    auto it = stored.json.find(field);
    if (it == stored.json.end()) return fmt::format("the stored user record has no field '{}'", field);
    // Values are compared as text. A string is taken without its quotes and anything else as its
    // JSON form, so the word 3 matches both the number 3 and the string "3".
    const std::string seen = it->is_string() ? it->get<std::string>() : it->dump();
    if (seen != value) return fmt::format("the stored user record holds {} = {}, not {}", field, seen, value);
    return std::nullopt;
}

}  // namespace

std::optional<std::optional<std::string>> RunEffectCommand(platform::Engine& engine, const std::vector<std::string>& words) {
    using Result = std::optional<std::string>;
    EffectMark& mark = engine.State<EffectMark>();
    if (words.size() == 1 && words[0] == "mark") {
        platform::AudioSystem::Of(engine).Mixer().ClearEvents();
        mark.vibrations = engine.Log().Count(kVibrationLine);
        mark.torchOn = engine.Log().Count(kTorchOnLine);
        // An empty Result inside a filled outer optional means done without error. Returning
        // std::nullopt instead would make RunAppCommand report an unknown command.
        return Result{};
    }
    if (words.size() == 1 && words[0] == "sounds") {
        for (const platform::AudioEvent& event : EffectsStarted(engine))
            engine.Log().Info("[mixer] {} started '{}' at {:.3f}", event.sourceName, event.clipName, event.time);
        return Result{};
    }
    if (words.empty() || words[0] != "expect" || words.size() < 2) return std::nullopt;
    if (words[1] == "record") {
        if (words.size() != 4) return Result{"usage: app expect record FIELD VALUE"};
        return Result{ExpectRecord(words[2], words[3])};
    }
    if (words[1] != "sound" && words[1] != "vibration" && words[1] != "torch") return std::nullopt;
    if (words.size() != 3 || (words[2] != "none" && words[2] != "some"))
        return Result{fmt::format("usage: app expect {} none|some", words[1])};
    const bool some = words[2] == "some";
    if (words[1] == "sound") {
        const std::vector<platform::AudioEvent> started = EffectsStarted(engine);
        std::string clips;
        // The first clip brings the colon and later ones a comma, since Expect puts this text
        // directly after the count.
        for (const platform::AudioEvent& event : started) clips += (clips.empty() ? ": " : ", ") + event.clipName;
        return Result{Expect("sound", some, started.size(), clips)};
    }
    // With 3 lines at the mark and 5 now, 2 vibrations are reported. The counts are unsigned, so
    // this relies on the log's count not falling below the mark.
    if (words[1] == "vibration") return Result{Expect("vibration", some, engine.Log().Count(kVibrationLine) - mark.vibrations, {})};
    return Result{Expect("torch light", some, engine.Log().Count(kTorchOnLine) - mark.torchOn, {})};
}

}  // namespace brondel
