#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdSlots.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

// A screen tested alone, or a run whose start-up made no ads manager: every break lets the
// user's action through at once, and nothing is ever unlocked for an ad nobody showed.
class AdGateWithoutAdsTest : public testing_support::EngineFixture {};

TEST_F(AdGateWithoutAdsTest, BreaksPassAtOnceAndRewardsGrantNothing) {
    LoadScene();
    struct Moment {
        const char* name;
        std::function<void(std::function<void()>)> ask;
        int expectedRuns;
    };
    const Moment moments[] = {
        {"break", [](std::function<void()> then) { AdGate::Break("select", std::move(then)); }, 1},
        {"break behind the loading panel",
         [this](std::function<void()> then) { AdGate::BreakBehindLoadingPanel(engine(), "drawing_click", std::move(then)); }, 1},
        {"rewarded", [](std::function<void()> then) { AdGate::Rewarded("", std::move(then)); }, 0},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        int runs = 0;
        moment.ask([&] { ++runs; });
        Advance(10.0);  // longer than any ad's display watchdog
        EXPECT_EQ(runs, moment.expectedRuns);
    }
    AdGate::Break("bye click", nullptr);  // a break with nothing after it
    AdGate::ShowMrec(MrecSpot::Center);
    AdGate::HideMrec();
    AdGate::EndGracePeriod();
    EXPECT_FALSE(AdGate::RequestAgain());
}

}  // namespace
}  // namespace brondel
