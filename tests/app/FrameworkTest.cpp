/*
 * Exercises the event bus, the scheduler, the canvas fade and the singleton base classes inside a
 * running engine. Each test starts in scene A with one Listener, and most callbacks append a word
 * to `calls`, so comparing that vector shows who ran, how often and in which order. A registration
 * lasts as long as its Subscription, its listener and the bus, and the tests end each of these in
 * turn. After a scene change or a Destroy they run a frame before they look at the result.
 */
#include <gtest/gtest.h>

#include "framework/EventDispatcher.h"
#include "framework/EventDispatcherExtension.h"
#include "framework/Excutor.h"
#include "framework/FrameWorkUtility.h"
#include "framework/MonoSingleton.h"
#include "framework/SingletonMono.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

// Has no behaviour of its own; it gives registrations an owner that can be destroyed.
class Listener : public platform::Component {
    DECLARE_COMPONENT("Tests.Listener")
};

class FrameworkTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine().Scenes().Register("A", nullptr);
        engine().Scenes().Register("B", nullptr);
        LoadScene("A");
        // A raw pointer that nothing resets: do not use it after its object is destroyed or scene
        // A is left.
        listener = &engine().CreateObject("L").AddComponent<Listener>();
    }
    Listener* listener = nullptr;
    std::vector<std::string> calls;
};

TEST_F(FrameworkTest, PostingRunsEveryCallbackInOrderAndNestedPostsFinishFirst) {
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.PostEvent(EventID::SendMessage);
    EXPECT_FALSE(bus.HasEntry(EventID::SendMessage));  // nobody registered: no entry made

    // Kept in a variable because RemoveListener needs the same callback object that was
    // registered.
    EventCallback twice = MakeEventCallback([&](const std::any&) { calls.push_back("twice"); });
    bus.RegisterListener(EventID::SendMessage, twice);
    platform::Subscription first = RegisterListener(*listener, EventID::SendMessage, [&](const std::any&) {
        calls.push_back("first");
        // Posting is synchronous: "nested" is recorded before PostEvent returns, and so before
        // "after nested".
        bus.PostEvent(EventID::LockingTouch);
        calls.push_back("after nested");
    });
    // The same callback a second time is a second entry, placed after "first", so it runs at both
    // ends of the list.
    bus.RegisterListener(EventID::SendMessage, twice);
    platform::Subscription nested = RegisterListener(*listener, EventID::LockingTouch, [&](const std::any&) { calls.push_back("nested"); });
    PostEvent(*listener, EventID::SendMessage);
    EXPECT_EQ(calls, (std::vector<std::string>{"twice", "first", "nested", "after nested", "twice"}));

    calls.clear();
    bus.RemoveListener(EventID::SendMessage, twice);
    // The any_cast must name the exact type that was posted. The 3 below is an int; posting a long
    // or an enum would make the cast throw.
    platform::Subscription mode = RegisterListener(
        *listener, EventID::ChangeGameMode, [&](const std::any& param) { calls.push_back(std::to_string(std::any_cast<int>(param))); });
    PostEvent(*listener, EventID::ChangeGameMode, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"3"}));
}

TEST_F(FrameworkTest, ListenersOfTheOldSceneAreGoneAfterASceneChange) {
    // The subscription stays alive to the end of the test, so the silence comes from the scene
    // change and not from a dropped subscription.
    platform::Subscription old = RegisterListener(*listener, EventID::SendMessage, [&](const std::any&) { calls.push_back("old"); });
    engine().Scenes().LoadScene("B");
    Frames(1);
    // The bus is fetched again, since the one that held the old registration went with scene A.
    EventDispatcher::Instance().PostEvent(EventID::SendMessage);
    EXPECT_TRUE(calls.empty());
}

TEST_F(FrameworkTest, ACallbackOfADestroyedListenerIsSkipped) {
    platform::Subscription dead = RegisterListener(*listener, EventID::SendMessage, [&](const std::any&) { calls.push_back("dead"); });
    // The subscription is still held here; the callback is skipped because its owner is gone.
    engine().Destroy(listener->gameObject());
    Frames(1);
    EventDispatcher::Instance().PostEvent(EventID::SendMessage);
    EXPECT_TRUE(calls.empty());
}

TEST_F(FrameworkTest, AListenerLeavesWithItsSubscriptionAndOneOutlivingTheBusDoesNothing) {
    {
        // The subscription ends with this block and takes its callback along, so "dropped" never
        // appears.
        platform::Subscription dropped =
            RegisterListener(*listener, EventID::SendMessage, [&](const std::any&) { calls.push_back("dropped"); });
    }
    platform::Subscription kept = RegisterListener(*listener, EventID::SendMessage, [&](const std::any&) { calls.push_back("kept"); });
    PostEvent(*listener, EventID::SendMessage);
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});
    kept.Cancel();
    PostEvent(*listener, EventID::SendMessage);
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});

    platform::Subscription late = RegisterListener(*listener, EventID::SendMessage, [&](const std::any&) { calls.push_back("late"); });
    engine().Scenes().LoadScene("B");  // the bus goes with its scene
    Frames(1);
    // Cancelling must not reach into the bus that is already gone; it just leaves the subscription
    // empty.
    late.Cancel();
    EXPECT_FALSE(late);
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});
}

TEST_F(FrameworkTest, ExcutorRunsOnTheNextFrameAndDelayedTasksAfterTheirDelay) {
    // Even with no delay the task does not run inside Schedule, so a caller can finish its own
    // work first.
    Excutor::Schedule([&] { calls.push_back("now"); }, 0.0f, false);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    Excutor::Schedule([&] { calls.push_back("later"); }, 0.5f, true);
    Advance(0.5);
    EXPECT_EQ(calls.size(), 1u);
    Frames(3);  // the frame after the delay has passed, give or take the rounding of the sum
    EXPECT_EQ(calls.back(), "later");
    // Scheduling from another thread is allowed. The join makes sure the task is queued before the
    // next frame, and the task itself runs in that frame, not in the worker.
    std::thread worker([&] { Excutor::Schedule([&] { calls.push_back("from a thread"); }, 0.0f, false); });
    worker.join();
    Frames(1);
    EXPECT_EQ(calls.back(), "from a thread");
}

TEST_F(FrameworkTest, CanvasFadeSwitchesInputAtOnceAndLandsOnTheEnd) {
    auto& group = engine().CreateObject("Panel").AddComponent<platform::CanvasGroup>();
    FrameWorkUtility::SetActive(group, false, 0.3f);
    // Input stops while the panel is still fully visible, so a panel that is fading out takes no
    // more taps.
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(group.alpha, 1.0f);
    Advance(0.3);
    // An exact comparison: the fade has to set its end value and not stop at a rounded one near
    // it.
    EXPECT_EQ(group.alpha, 0.0f);
    // With a duration of zero the end state is there at once, without a frame in between.
    FrameWorkUtility::SetActive(group, true, 0.0f);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.blocksRaycasts);
}

// The kind that creates a temporary instance, with a log line, when none is found.
class Manager : public MonoSingleton<Manager> {
    DECLARE_COMPONENT("Tests.Manager")
public:
    int initiated = 0;

protected:
    void Initiate() override { ++initiated; }
};

// The kind that creates itself on demand and lives on through scene changes.
class Keeper : public SingletonFreeAlive<Keeper> {
    DECLARE_COMPONENT("Tests.Keeper")
};

// The kind that is not created on demand: without one in the scene, Instance() logs and returns
// null.
class Bound : public SingletonBind<Bound> {
    DECLARE_COMPONENT("Tests.Bound")
};

TEST_F(FrameworkTest, SingletonsFindCreateOrComplainAsTheirKindSays) {
    Manager* manager = Manager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name(), "Temp Instance of Tests.Manager");
    // Creating the instance through Instance() must initialise it once, not once for the component
    // and again for the lookup.
    EXPECT_EQ(manager->initiated, 1);
    EXPECT_TRUE(log().Contains("No instance of Tests.Manager, a temporary one is created."));

    EXPECT_EQ(Bound::Instance(), nullptr);
    EXPECT_TRUE(log().Contains("[SingletonMono][Tests.Bound] must be added to scene before run! Instance=null"));

    Keeper* keeper = Keeper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->gameObject().name(), "Keeper");
    engine().CreateObject("Second").AddComponent<Keeper>();
    EXPECT_TRUE(log().Contains("[SingletonMono][Tests.Keeper] Initialized multiple times"));
    EXPECT_EQ(Keeper::Instance(), keeper);  // the duplicate's removal leaves the live one
    engine().Scenes().LoadScene("B");
    Frames(1);
    EXPECT_EQ(Keeper::Instance(), keeper);
    // One is left after the frame: the duplicate was removed and the first one survived the scene
    // change.
    EXPECT_EQ(engine().FindObjectsOfType<Keeper>().size(), 1u);
}

}  // namespace
}  // namespace brondel
