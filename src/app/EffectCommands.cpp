/*
 * Checks effects from traces the app leaves anyway: the mixer's list of events for sounds, and
 * counts of certain log lines for vibration and torch. MarkEffects empties the first and notes the
 * second, and LogSounds and ExpectEffect then look at what came after. ExpectRecord stands apart
 * from the mark and compares a field of the stored user record.
 */
#include "app/EffectCommands.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioSystem.h"

namespace brondel {

namespace {

// Where the span of the last "app mark" starts in the log, per engine.
struct EffectMark {
    // Counts of matching log lines at the mark. Both are zero before the first mark, so the span
    // is then the whole log.
    size_t vibrations = 0;
    size_t torchOn = 0;
};

// These have to match the text logged when the phone vibrates or the torch lights. If that wording
// changed alone, the counts would stand still and "none" would pass whatever happened.
constexpr const char* kVibrationLine = "[vibrate]";
constexpr const char* kTorchOnLine = "[torch] on";

// Songs are told by the name of their source alone. The search is case-sensitive, hence the two
// spellings; a source named "MUSIC" would count as an effect.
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

// The detail appears only when something was seen that should not have been.
std::optional<std::string> Expect(const char* what, bool some, size_t count, const std::string& detail) {
    if (some && count == 0) return fmt::format("expected some {} since the mark, saw none", what);
    if (!some && count > 0) return fmt::format("expected no {} since the mark, saw {}{}", what, count, detail);
    return std::nullopt;
}

std::optional<std::string> ExpectStored(const std::string& field, const std::string& value) {
    if (!DataManager::HasInstance()) return std::string("no data manager is running");
    // Reads the record from storage, not the one in memory, so a change that has not been saved
    // yet is not seen.
    const StoredRecord stored = DataManager::Instance()->LoadJson("Brondel.DataUser");
    if (stored.status != StoredRecord::Status::Loaded) return fmt::format("the stored user record cannot be read ({})", stored.problem);
    auto it = stored.json.find(field);
    if (it == stored.json.end()) return fmt::format("the stored user record has no field '{}'", field);
    // A string is compared without its quotes, which dump would add; other values are compared as
    // their JSON text, so 3 matches "3" and true matches "true".
    const std::string seen = it->is_string() ? it->get<std::string>() : it->dump();
    if (seen != value) return fmt::format("the stored user record holds {} = {}, not {}", field, seen, value);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MarkEffects(AppLine& line) {
    if (line.words.size() != 1) return "usage: app mark";
    EffectMark& mark = line.engine.State<EffectMark>();
    platform::AudioSystem::Of(line.engine).Mixer().ClearEvents();
    mark.vibrations = line.engine.Log().Count(kVibrationLine);
    mark.torchOn = line.engine.Log().Count(kTorchOnLine);
    return std::nullopt;
}

std::optional<std::string> LogSounds(AppLine& line) {
    if (line.words.size() != 1) return "usage: app sounds";
    for (const platform::AudioEvent& event : EffectsStarted(line.engine))
        line.engine.Log().Info("[mixer] {} started '{}' at {:.3f}", event.sourceName, event.clipName, event.time);
    return std::nullopt;
}

std::optional<std::string> ExpectEffect(AppLine& line) {
    const std::vector<std::string>& words = line.words;
    // The usage line reads words[1] even when the count is wrong; the table's two-word names
    // ensure it is there.
    if (words.size() != 3 || (words[2] != "none" && words[2] != "some"))
        return fmt::format("usage: app expect {} none|some", words[1]);
    const bool some = words[2] == "some";
    const EffectMark& mark = line.engine.State<EffectMark>();
    platform::Logger& log = line.engine.Log();
    if (words[1] == "sound") {
        const std::vector<platform::AudioEvent> started = EffectsStarted(line.engine);
        std::string clips;
        // Builds the tail of the failure message: clips click and ring give ": click, ring", and
        // the message ends in "saw 2: click, ring".
        for (const platform::AudioEvent& event : started) clips += (clips.empty() ? ": " : ", ") + event.clipName;
        return Expect("sound", some, started.size(), clips);
    }
    // Lines since the mark are the difference of two counts: 3 at the mark and 5 now make 2.
    if (words[1] == "vibration") return Expect("vibration", some, log.Count(kVibrationLine) - mark.vibrations, {});
    return Expect("torch light", some, log.Count(kTorchOnLine) - mark.torchOn, {});
}

std::optional<std::string> ExpectRecord(AppLine& line) {
    if (line.words.size() != 4) return "usage: app expect record FIELD VALUE";
    return ExpectStored(line.words[2], line.words[3]);
}

}  // namespace brondel
