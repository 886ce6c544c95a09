/*
 * Follows a call from ring to end and turns it into an entry of a stored list. A ringing call
 * waits in m_ringing; Answered or Refused moves it through Record to the front of m_calls, and
 * Over later fills in the length of an answered one. Ringing has to come first, since the later
 * steps return at once when no call is waiting or running. Record, Over and Clear end in Store,
 * which writes the whole list as JSON, and Load reads it back through FromJson.
 */
#include "calls/CallHistory.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {

using Json = nlohmann::ordered_json;

// Inverts OutcomeName by trying each outcome, so the stored words are spelled in one place. An
// outcome left out of this list could be stored but not read back.
std::optional<CallOutcome> OutcomeNamed(const std::string& name) {
    for (CallOutcome outcome : {CallOutcome::answered, CallOutcome::declined, CallOutcome::missed})
        if (name == OutcomeName(outcome)) return outcome;
    return std::nullopt;
}

// The field names and words must stay those FromJson looks up, or entries already stored stop
// reading.
Json ToJson(const CallRecord& call) {
    return {{"character", call.character},
            {"name", call.name},
            {"look", call.look},
            {"kind", call.kind == CallType::voiceCall ? "voice" : "video"},
            {"when", platform::IsoText(call.when)},
            {"seconds", call.seconds},
            {"outcome", OutcomeName(call.outcome)}};
}

// All or nothing: one missing, mistyped or out-of-range field gives nullopt, and Load counts the
// entry as skipped.
std::optional<CallRecord> FromJson(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto integer = [&](const char* field) -> std::optional<int> {
        const auto it = entry.find(field);
        if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
        const int64_t value = it->get<int64_t>();
        // Checked before the cast, so 3000000000 is refused instead of being squeezed into an int.
        if (value < -1'000'000'000 || value > 1'000'000'000) return std::nullopt;
        return static_cast<int>(value);
    };
    const auto text = [&](const char* field) -> std::optional<std::string> {
        const auto it = entry.find(field);
        if (it == entry.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    const auto character = integer("character"), look = integer("look"), seconds = integer("seconds");
    const auto name = text("name"), kind = text("kind"), when = text("when"), outcome = text("outcome");
    if (!character || !look || !seconds || !name || !kind || !when || !outcome) return std::nullopt;
    const std::optional<platform::DateTime> moment = platform::ParseDateTime(*when);
    const std::optional<CallOutcome> result = OutcomeNamed(*outcome);
    // With other kinds refused here, the line below may take whatever is not "voice" as video.
    if (!moment || !result || (*kind != "video" && *kind != "voice") || *look < 0 || *look > 2 || *seconds < 0) return std::nullopt;
    return CallRecord{*character, *name, *look, *kind == "voice" ? CallType::voiceCall : CallType::videoCall, *moment, *seconds, *result};
}

}  // namespace

const char* OutcomeName(CallOutcome outcome) {
    switch (outcome) {
    case CallOutcome::answered: return "answered";
    case CallOutcome::declined: return "declined";
    case CallOutcome::missed: return "missed";
    }
    return "missed";
}

CallHistory& CallHistory::Of(platform::Engine& engine) {
    CallHistory& history = engine.State<CallHistory>();
    if (!history.m_loaded) history.Load(engine);
    return history;
}

void CallHistory::Load(platform::Engine& engine) {
    // Set before anything is read, so a missing or broken list is not tried again at each Of.
    m_loaded = true;
    m_calls.clear();
    platform::SettingsStore& store = *engine.services().settings;
    if (!store.HasKey(kStoreKey)) return;
    // With exceptions turned off, text that does not parse gives a discarded value, which fails
    // the array test below.
    const Json list = Json::parse(store.GetString(kStoreKey), nullptr, false);
    if (!list.is_array()) {
        engine.Log().Error("Call history: the stored list is not a JSON array; the history starts empty");
        return;
    }
    size_t skipped = 0;
    for (const Json& entry : list) {
        // The list runs newest first, so stopping here leaves out the oldest entries.
        if (m_calls.size() == kMaxEntries) break;
        if (std::optional<CallRecord> call = FromJson(entry)) m_calls.push_back(std::move(*call));
        else ++skipped;
    }
    if (skipped > 0) engine.Log().Error("Call history: {} stored entries do not read and are left out", skipped);
}

void CallHistory::Ringing(platform::Engine& engine, int character, const std::string& name, int look, CallType kind) {
    // A call rung over one still ringing (a scheduled call over the idle caller's) ends the
    // first one unanswered.
    if (m_ringing) Refused(engine, CallOutcome::missed);
    // The front entry no longer belongs to a running call, so a late Over cannot put its length on
    // this one.
    m_running = false;
    m_ringing = CallRecord{character, name, look, kind, engine.services().calendar->Now(), 0, CallOutcome::missed};
}

void CallHistory::Answered(platform::Engine& engine) {
    if (!m_ringing) return;
    // Emptied before recording, so a second Answered or Refused for the same call finds nothing
    // and adds no second entry.
    CallRecord call = *std::exchange(m_ringing, std::nullopt);
    call.outcome = CallOutcome::answered;
    Record(engine, std::move(call));
    // Record has just put this call at the front, where Over expects it.
    m_running = true;
}

void CallHistory::Refused(platform::Engine& engine, CallOutcome outcome) {
    if (!m_ringing) return;
    CallRecord call = *std::exchange(m_ringing, std::nullopt);
    call.outcome = outcome;
    Record(engine, std::move(call));
}

void CallHistory::Over(platform::Engine& engine, int seconds) {
    if (!m_running || m_calls.empty()) return;
    m_running = false;
    // A negative length is stored as 0, because FromJson would refuse the entry on the next load.
    m_calls.front().seconds = std::max(0, seconds);
    Store(engine);
}

void CallHistory::Clear(platform::Engine& engine) {
    m_calls.clear();
    m_running = false;
    Store(engine);
    engine.Log().Info("Call history: cleared");
}

void CallHistory::Record(platform::Engine& engine, CallRecord record) {
    engine.Log().Info("Call history: {} {} call from {} ({})", OutcomeName(record.outcome),
                      record.kind == CallType::voiceCall ? "voice" : "video", record.name, record.character);
    m_calls.insert(m_calls.begin(), std::move(record));
    // The 201st entry pushes out the last, which is the oldest.
    if (m_calls.size() > kMaxEntries) m_calls.resize(kMaxEntries);
    Store(engine);
}

void CallHistory::Store(platform::Engine& engine) {
    Json list = Json::array();
    for (const CallRecord& call : m_calls) list.push_back(ToJson(call));
    platform::SettingsStore& store = *engine.services().settings;
    store.SetString(kStoreKey, list.dump());
    // A failed save keeps the list in memory for the next save; the store says so itself.
    store.Save();
}

}  // namespace brondel
