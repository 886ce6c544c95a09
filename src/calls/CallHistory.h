#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/time/Calendar.h"
#include "ui/CallType.h"

namespace platform {
class Engine;
}

namespace brondel {

enum class CallOutcome { answered, declined, missed };

struct CallRecord {
    int character = 0;
    // As the caller was called then, so a caller deleted since still reads right.
    std::string name;
    int look = 0;
    CallType kind = CallType::videoCall;
    platform::DateTime when;
    int seconds = 0;
    CallOutcome outcome = CallOutcome::missed;
};

// The calls of the user, newest first, kept in the settings store ("call_history") as one
// JSON array of the newest 200. Every change is stored at once, and the store writes
// atomically, so a kill during a save loses at most that change. A stored list that does
// not read starts empty with a log line; entries that do not read are left out one by one.
class CallHistory {
public:
    static constexpr const char* kStoreKey = "call_history";
    static constexpr size_t kMaxEntries = 200;

    static CallHistory& Of(platform::Engine& engine);

    void Load(platform::Engine& engine);
    const std::vector<CallRecord>& Calls() const { return m_calls; }

    // The moments of a call, as the call screens meet them.
    void Ringing(platform::Engine& engine, int character, const std::string& name, int look, CallType kind);
    void Answered(platform::Engine& engine);
    void Refused(platform::Engine& engine, CallOutcome outcome);
    // An answered call ended after `seconds`.
    void Over(platform::Engine& engine, int seconds);
    void Clear(platform::Engine& engine);

private:
    void Record(platform::Engine& engine, CallRecord record);
    void Store(platform::Engine& engine);

    bool m_loaded = false;
    std::vector<CallRecord> m_calls;
    // The call ringing now, written once it is answered, declined or missed.
    std::optional<CallRecord> m_ringing;
    // The answered call still running: the newest entry, whose length comes at its end.
    bool m_running = false;
};

const char* OutcomeName(CallOutcome outcome);

}  // namespace brondel
