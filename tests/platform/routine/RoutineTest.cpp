/*
 * Checks how coroutine routines and delayed calls run on a component, by frame number and recorded
 * step. The fixture puts a Host into a loaded scene; a test hands it a coroutine lambda through
 * StartRoutine(), moves the engine on with Frames() or Advance(), then compares what the lambda
 * left in steps, frames or a local counter. A routine's first step runs inside StartRoutine(), so
 * expectations placed before the first Frames() already see its effects. The last two tests do the
 * same for calls scheduled by name with Invoke() and InvokeRepeating().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace platform {
namespace {

class Host : public Component {
    DECLARE_COMPONENT("Tests.Host")
};

class RoutineTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        GameObject& go = LoadScene().CreateObject("Host");
        host = &go.AddComponent<Host>();
    }
    // Points into the scene and owns nothing, so a test must not use it after destroying the
    // object.
    Host* host = nullptr;
    std::vector<std::string> steps;
    std::vector<int64_t> frames;
    int64_t Frame() { return engine().Time().frameCount; }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachWaitResumesOnItsFrame) {
    // A coroutine lambda's captures live in the closure object, not in the coroutine frame. The
    // closure is kept in a named local so that it outlives the later resumes.
    auto routine = [this]() -> Routine {
        frames.push_back(Frame());
        co_await NextFrame;
        frames.push_back(Frame());
        co_await WaitSeconds{0.0};  // still one frame
        frames.push_back(Frame());
        co_await WaitSeconds{0.25};
        frames.push_back(Frame());
        co_await WaitRealSeconds{0.5};
        frames.push_back(Frame());
    };
    host->StartRoutine(routine());
    EXPECT_EQ(frames, (std::vector<int64_t>{0}));
    Frames(60);
    // At 60 frames a second 0.25 s is 15 frames, from 2 to 17, and 0.5 s of real time is 30 more,
    // up to 47.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2, 17, 47}));
}

TEST_F(RoutineTest, WaitUntilIsPolledFromTheNextFrameAndEndOfFrameFollowsTheFrame) {
    bool flag = true;
    auto routine = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        steps.push_back("until@" + std::to_string(Frame()));
        co_await EndOfFrame;
        steps.push_back("end@" + std::to_string(Frame()));
    };
    host->StartRoutine(routine());
    // The flag is true from the start, yet the condition is not asked inside the start call.
    EXPECT_TRUE(steps.empty());
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"until@1", "end@1"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterOneContinues) {
    auto inner = [this](int tag) -> Routine {
        steps.push_back("inner" + std::to_string(tag) + " start");
        co_await NextFrame;
        steps.push_back("inner" + std::to_string(tag) + " end");
    };
    auto outer = [&, this]() -> Routine {
        steps.push_back("outer start");
        co_await inner(1);
        co_await inner(2);
        steps.push_back("outer end@" + std::to_string(Frame()));
    };
    host->StartRoutine(outer());
    Frames(3);
    // Frame 0 runs up to the wait in inner1. Frame 1 ends inner1 and starts inner2 in the same
    // step, and frame 2 ends inner2 and the outer routine, so handing over between routines costs
    // no frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner1 start", "inner1 end", "inner2 start", "inner2 end", "outer end@2"}));
}

TEST_F(RoutineTest, AnErrorInsideANestedRoutineStopsItsWholeChainWithALogLineAndSparesTheRest) {
    auto inner = [this](bool atOnce) -> Routine {
        steps.push_back("inner");
        // With atOnce the throw comes before any suspension, inside StartRoutine(); otherwise it
        // comes on the next frame, when the engine resumes the chain.
        if (!atOnce) co_await NextFrame;
        throw std::runtime_error("clip missing");
    };
    auto outer = [&, this](bool atOnce) -> Routine {
        co_await inner(atOnce);
        steps.push_back("outer continued");
    };
    int ticks = 0;
    auto bystander = [&]() -> Routine {
        for (;;) {
            co_await NextFrame;
            ++ticks;
        }
    };
    host->StartRoutine(bystander());
    const RoutineHandle late = host->StartRoutine(outer(false));
    const RoutineHandle early = host->StartRoutine(outer(true));  // throws inside the start call
    EXPECT_FALSE(engine().Routines().IsRunning(early));
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner", "inner"}));
    EXPECT_FALSE(engine().Routines().IsRunning(late));
    EXPECT_TRUE(log().Contains("A routine stopped on an error: clip missing"));
    EXPECT_EQ(ticks, 3);
    // The bystander is the one left; both failed chains are gone from the count.
    EXPECT_EQ(engine().Routines().Count(), 1u);
    host->StartRoutine(outer(false));  // the host still takes routines
    Frames(1);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    int ticks = 0;
    auto counter = [&]() -> Routine {
        for (;;) {
            co_await NextFrame;
            ++ticks;
        }
    };
    host->StartRoutine(counter());
    Frames(3);
    EXPECT_EQ(ticks, 3);
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, 3);  // reactivating does not bring it back

    // The new counter waits before it counts, so ticks is still 3 when the destroy is asked for.
    host->StartRoutine(counter());
    engine().Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(ticks, 4);  // the frame of the destroy still ran it
    EXPECT_EQ(engine().Routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectFinishesTheCurrentStep) {
    auto routine = [this]() -> Routine {
        // The coroutine is running while its object goes inactive, so its frame has to stay alive
        // until the next co_await; after that it is not resumed.
        host->gameObject().SetActive(false);
        steps.push_back("after deactivate");
        co_await NextFrame;
        steps.push_back("never");
    };
    host->StartRoutine(routine());
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"after deactivate"}));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObjectAndStoppingTwiceIsHarmless) {
    auto routine = [this]() -> Routine {
        co_await NextFrame;
        steps.push_back("ran");
    };
    RoutineHandle handle = host->StartRoutine(routine());
    EXPECT_TRUE(engine().Routines().Stop(handle));
    EXPECT_FALSE(engine().Routines().Stop(handle));
    host->gameObject().SetActive(false);
    // The refused start gives back a handle that tests false.
    EXPECT_FALSE(host->StartRoutine(routine()));
    EXPECT_TRUE(log().Contains("couldn't be started"));
    Frames(2);
    EXPECT_TRUE(steps.empty());
}

struct InvokeCase {
    const char* name;
    double advance;
    int fires;
};

TEST_F(RoutineTest, RepeatingInvokeFiresOnceAfterTheFirstDelayThenEveryPeriod) {
    constexpr InvokeCase kCases[] = {
        {"before the first", 0.95, 0}, {"at the first", 1.0, 1}, {"one period on", 13.0, 2}, {"two periods", 25.0, 3}};
    // Calls fall due at 1, 13 and 25 s. Each case starts over and schedules anew, so advance
    // counts from the scheduling.
    for (const InvokeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Restart();
        Host& h = LoadScene().CreateObject("H").AddComponent<Host>();
        int fires = 0;
        h.InvokeRepeating(
            "Teaser", [&] { ++fires; }, 1.0, 12.0);
        Advance(c.advance);
        EXPECT_EQ(fires, c.fires);
    }
}

TEST_F(RoutineTest, InvokesSurviveDeactivationButDieWithTheObjectAndCancelByName) {
    int fired = 0;
    host->Invoke(
        "A", [&] { ++fired; }, 0.5);
    host->Invoke(
        "B", [&] { fired += 10; }, 0.5);
    host->CancelInvoke("B");
    host->gameObject().SetActive(false);
    Advance(0.5);
    // B would add 10, so the total tells which calls ran: 1 is A alone, 11 would be both.
    EXPECT_EQ(fired, 1);
    host->Invoke(
        "A", [&] { ++fired; }, 0.5);
    engine().Destroy(host->gameObject());
    Advance(1.0);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace platform
