#include <gtest/gtest.h>

#include "calls/CallHistory.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class CallHistoryTest : public testing_support::EngineFixture {
protected:
    CallHistory& History() { return CallHistory::Of(engine()); }
    std::vector<CallOutcome> Outcomes() {
        std::vector<CallOutcome> outcomes;
        for (const CallRecord& call : History().Calls()) outcomes.push_back(call.outcome);
        return outcomes;
    }
    void Ring(int character = 2) { History().Ringing(engine(), character, "Marla", 1, CallType::voiceCall); }
    const char* kGood =
        R"({"character":2,"name":"Marla","look":1,"kind":"voice","when":"2026-12-23 11:29:35","seconds":42,"outcome":"answered"})";
};

// Each way a call can end is one entry, newest first, with the length of an answered one.
TEST_F(CallHistoryTest, EveryCallEndsAsOneEntryNewestFirst) {
    Ring();
    History().Answered(engine());
    History().Over(engine(), 42);
    History().Over(engine(), 50);  // the end popup's button after the clip ended
    Ring(3);
    History().Refused(engine(), CallOutcome::declined);
    Ring(4);
    Ring(5);  // a second call over one still ringing: the first was missed
    History().Refused(engine(), CallOutcome::missed);
    History().Answered(engine());  // nothing rings any more

    EXPECT_EQ(Outcomes(),
              (std::vector<CallOutcome>{CallOutcome::missed, CallOutcome::missed, CallOutcome::declined, CallOutcome::answered}));
    const CallRecord& answered = History().Calls().back();
    EXPECT_EQ(answered.seconds, 42);
    EXPECT_EQ(answered.look, 1);
    EXPECT_EQ(answered.kind, CallType::voiceCall);
    EXPECT_EQ(History().Calls().front().character, 5);

    Restart();
    EXPECT_EQ(Outcomes(),
              (std::vector<CallOutcome>{CallOutcome::missed, CallOutcome::missed, CallOutcome::declined, CallOutcome::answered}));
    EXPECT_EQ(History().Calls().back().seconds, 42);
    EXPECT_EQ(History().Calls().back().name, "Marla");
}

TEST_F(CallHistoryTest, OnlyTheNewestTwoHundredAreKept) {
    for (int i = 0; i < 205; ++i) {
        Ring(i);
        History().Refused(engine(), CallOutcome::missed);
    }
    Restart();
    ASSERT_EQ(History().Calls().size(), CallHistory::kMaxEntries);
    EXPECT_EQ(History().Calls().front().character, 204);
    EXPECT_EQ(History().Calls().back().character, 5);
}

// A stored history that does not read (cut short by a tool, edited, damaged) costs the
// history only: it starts empty or keeps the entries that read, with a line, and the other
// settings stay as they are.
TEST_F(CallHistoryTest, AStoredListThatDoesNotReadCostsNothingElse) {
    struct Case {
        const char* name;
        std::string stored;
        size_t kept;
        const char* line;
    };
    const std::string good = kGood;
    const Case cases[] = {
        {"cut short", "[" + good + "," + good.substr(0, 40), 0, "the stored list is not a JSON array"},
        {"not JSON", "garbage", 0, "the stored list is not a JSON array"},
        {"an object", "{}", 0, "the stored list is not a JSON array"},
        {"one bad entry", "[" + good + ",{\"character\":\"x\"}," + good + "]", 2, "1 stored entries do not read"},
        {"a look out of range",
         "[" + good + R"(,{"character":2,"name":"M","look":7,"kind":"voice","when":"2026-12-23 11:29:35","seconds":1,"outcome":"missed"}])",
         1, "1 stored entries do not read"},
        {"an unknown outcome",
         R"([{"character":2,"name":"M","look":0,"kind":"video","when":"2026-12-23 11:29:35","seconds":1,"outcome":"won"}])", 0,
         "1 stored entries do not read"},
        {"a date that is none",
         R"([{"character":2,"name":"M","look":0,"kind":"video","when":"2026-13-45 99:00:00","seconds":1,"outcome":"missed"}])", 0,
         "1 stored entries do not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().SetString(CallHistory::kStoreKey, c.stored);
        settings().SetInt("first_call", 1);
        ASSERT_TRUE(settings().Save());
        Restart();
        const size_t before = log().Count(c.line);
        EXPECT_EQ(History().Calls().size(), c.kept);
        EXPECT_EQ(log().Count(c.line), before + 1);
        EXPECT_EQ(settings().GetInt("first_call"), 1);
        // The next call is stored as usual, over what did not read.
        Ring();
        History().Refused(engine(), CallOutcome::declined);
        Restart();
        EXPECT_EQ(History().Calls().size(), c.kept + 1);
    }
}

TEST_F(CallHistoryTest, ClearingIsKeptOverARestart) {
    Ring();
    History().Refused(engine(), CallOutcome::declined);
    History().Clear(engine());
    Restart();
    EXPECT_TRUE(History().Calls().empty());
}

}  // namespace
}  // namespace brondel
