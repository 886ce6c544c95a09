/*
 * Checks the order of component lifecycle calls, scene switches, searches by type, state kept per
 * engine and frame hooks. Probe components append labelled moments to a shared journal, which the
 * tests compare with the expected order. The fixture's LoadScene leaves a scene awake but not
 * started, while a load asked of Scenes() or a plain Destroy takes hold when the frame ends, so
 * Frames(1) follows those. The journal grows through a whole test, so some tests clear it or read
 * just its tail. Restart ends the engine and continues with a fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Writes its lifecycle calls to a journal owned by the test, as "label.Moment". The journal is
// held by reference and OnDestroy still writes to it, so it must outlive the component.
class Probe : public Component {
    DECLARE_COMPONENT("Tests.Probe")
public:
    Probe(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
    // Counts each Update, but only the first one is noted, so that running many frames does not
    // flood the journal.
    int updates = 0;
    std::function<void()> onAwake;

protected:
    void Awake() override {
        Note("Awake");
        // Kept last because the callback may destroy this very component; a line added after it
        // must not touch members. "Awake" is noted beforehand, so the journal shows it even then.
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (updates++ == 0) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* moment) { m_journal.push_back(m_label + "." + moment); }
    Journal& m_journal;
    std::string m_label;
};

class EngineTest : public testing_support::EngineFixture {
protected:
    Journal journal;
};

TEST_F(EngineTest, SceneObjectsWakeAllBeforeAnyStartsAndStartPrecedesUpdate) {
    engine().Scenes().Register("Two", [this](Scene& scene) {
        scene.CreateObject("A").AddComponent<Probe>(journal, "a");
        scene.CreateObject("B").AddComponent<Probe>(journal, "b");
    });
    LoadScene("Two");
    // No frame has run yet, so Start is missing: it waits for the next frame, where both Starts
    // come before the first Update.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(EngineTest, InactiveObjectGetsNoCreationStepUntilActivated) {
    Scene& scene = LoadScene();
    GameObject& go = scene.CreateObject("Hidden");
    // Has to come before AddComponent, since adding a component to an active object wakes it at
    // once.
    go.SetActive(false);
    go.AddComponent<Probe>(journal, "p");
    Frames(2);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    // Both calls happen inside SetActive, without a frame.
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "p.Update");
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
    Scene& scene = LoadScene();
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    // Handles are used because plain references would dangle once the frame has ended. The child
    // is never destroyed by name; it goes along with its parent.
    Ref<Probe> probe = child.AddComponent<Probe>(journal, "c").SelfRef<Probe>();
    Ref<GameObject> childRef = child.SelfRef();
    engine().Destroy(parent);
    EXPECT_TRUE(probe);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(journal.back(), "c.OnDestroy");
    EXPECT_EQ(scene.roots().size(), 0u);
}

TEST_F(EngineTest, ImmediateDestroyInsideAwakeStopsTheCreationStep) {
    Scene& scene = LoadScene();
    GameObject& go = scene.CreateObject("Duplicate");
    // A bystander that wakes normally. It must be the one component the search still finds at the
    // end.
    Probe& probe = go.AddComponent<Probe>(journal, "d");
    (void)probe;
    GameObject& second = scene.CreateObject("Second");
    second.SetActive(false);
    Probe& dup = second.AddComponent<Probe>(journal, "dup");
    // Destroys the whole object from inside its component's Awake. The component was never
    // enabled, so neither OnEnable nor OnDisable may show up, just Awake and then OnDestroy.
    dup.onAwake = [this, &second] { engine().DestroyImmediate(second); };
    second.SetActive(true);
    EXPECT_EQ(journal, (Journal{"d.Awake", "d.OnEnable", "dup.Awake", "dup.OnDestroy"}));
    EXPECT_EQ(engine().FindObjectsOfType<Probe>().size(), 1u);
    Frames(1);
}

TEST_F(EngineTest, SingleLoadReplacesTheSceneButKeepsSurvivingObjects) {
    engine().Scenes().Register("First", [this](Scene& scene) {
        GameObject& keeper = scene.CreateObject("Keeper");
        keeper.AddComponent<Probe>(journal, "keep");
        scene.CreateObject("Local").AddComponent<Probe>(journal, "local");
    });
    // A scene registered without a builder is a valid, empty scene.
    engine().Scenes().Register("Second", nullptr);
    LoadScene("First");
    // Must happen before the switch, otherwise Keeper would go down with the scene it was created
    // in.
    engine().DontDestroyOnLoad(*engine().Scenes().ActiveScene()->FindRoot("Keeper"));
    ASSERT_TRUE(engine().Scenes().LoadScene("Second"));
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "First");  // switches at the end of the frame
    journal.clear();
    Frames(1);
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "Second");
    // The old scene still gets its full frame, Start and Update included, before the switch. After
    // that only the local probe is disabled and destroyed; the kept one sees no further call.
    EXPECT_EQ(journal, (Journal{"keep.Start", "local.Start", "keep.Update", "local.Update", "local.OnDisable", "local.OnDestroy"}));
    EXPECT_EQ(engine().FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(EngineTest, UnknownOrEmptySceneNameIsANoOpWithALogLine) {
    LoadScene();
    EXPECT_FALSE(engine().Scenes().LoadScene(""));
    EXPECT_FALSE(engine().Scenes().LoadScene("Nowhere"));
    Frames(1);
    // "Test" is the name of the scene that LoadScene() brings up when given none, and it must
    // still be the active one.
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "Test");
    EXPECT_TRUE(log().Contains("'Nowhere' couldn't be loaded"));
}

TEST_F(EngineTest, HeldBackgroundLoadStopsAtExactlyPointNineUntilActivationIsAllowed) {
    engine().Scenes().Register("Loading", nullptr);
    engine().Scenes().Register("Content", [this](Scene& scene) { scene.CreateObject("X").AddComponent<Probe>(journal, "x"); });
    LoadScene("Loading");
    // 1 is the build index of "Content", the second scene registered here.
    auto operation = engine().Scenes().LoadSceneAsync(1);
    operation->SetAllowSceneActivation(false);
    Frames(30);
    EXPECT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(journal.empty());  // built, but nothing of it has woken
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "Loading");
    operation->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "Content");
    // One frame after activation is allowed, the scene is awake but has not started; Start belongs
    // to the frame after.
    EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnEnable"}));
}

TEST_F(EngineTest, PauseAndQuitReachEveryLiveComponentAndQuitSavesSettings) {
    Scene& scene = LoadScene();
    scene.CreateObject("P").AddComponent<Probe>(journal, "p");
    Frames(1);
    // Never saved explicitly. Pausing has to write it out, which the IsDirty check confirms.
    settings().SetInt("written_without_save", 7);
    engine().Pause(true);
    engine().Pause(false);
    EXPECT_FALSE(settings().IsDirty());
    // Set after the pause, so it can survive the restart only if quitting saves as well.
    settings().SetInt("after_pause", 1);
    Restart();
    EXPECT_EQ(settings().GetInt("written_without_save"), 7);
    EXPECT_EQ(settings().GetInt("after_pause"), 1);
    // The journal holds nine entries by now: Awake, OnEnable, Start, Update, Pause, Resume, Quit,
    // OnDisable, OnDestroy. The last six begin at Update.
    const Journal tail(journal.end() - 6, journal.end());
    EXPECT_EQ(tail, (Journal{"p.Update", "p.Pause", "p.Resume", "p.Quit", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(EngineTest, PerEngineStateStartsCleanInAFreshEngine) {
    struct Counter {
        int value = 0;
    };
    // State<T>() makes the object on first use and returns the same one later, so the 5 would
    // still be seen if the state outlived its engine.
    engine().State<Counter>().value = 5;
    Restart();
    EXPECT_EQ(engine().State<Counter>().value, 0);
}

// A state made later may lean on one made earlier (a hook on the input, a cache of a
// loader) and reach it when it goes: the earlier one must still be there.
TEST_F(EngineTest, StatesGoNewestFirstSoALaterOneMayUseAnEarlierOneAsItGoes) {
    struct Earlier {
        std::vector<std::string>* seen = nullptr;
        std::string name = "earlier";
    };
    struct Later {
        Earlier* earlier = nullptr;
        ~Later() {
            // Reads the other state's name while being destroyed, which works only as long as
            // Earlier still exists. The pointer stays null in a Later that was never linked.
            if (earlier) earlier->seen->push_back("later went, earlier was " + earlier->name);
        }
    };
    std::vector<std::string> seen;
    // This call creates Earlier, so it is the older of the two; the next line creates Later.
    // Swapping them would turn the order of destruction around.
    engine().State<Earlier>().seen = &seen;
    engine().State<Later>().earlier = &engine().State<Earlier>();
    Restart();
    EXPECT_EQ(seen, std::vector<std::string>{"later went, earlier was earlier"});
}

TEST_F(EngineTest, FindObjectOfTypeSkipsInactiveObjects) {
    Scene& scene = LoadScene();
    GameObject& off = scene.CreateObject("Off");
    off.AddComponent<Probe>(journal, "off");
    off.SetActive(false);
    EXPECT_EQ(engine().FindObjectOfType<Probe>(), nullptr);
    // "Off" was created first, so a search that ignored activity would return it instead of this
    // one.
    GameObject& on = scene.CreateObject("On");
    Probe& probe = on.AddComponent<Probe>(journal, "on");
    EXPECT_EQ(engine().FindObjectOfType<Probe>(), &probe);
}

TEST_F(EngineTest, UnloadingASceneDisablesEveryComponentOfEveryRootBeforeDestroyingAny) {
    engine().Scenes().Register("Roots", [this](Scene& scene) {
        GameObject& a = scene.CreateObject("A");
        a.AddComponent<Probe>(journal, "a");
        scene.CreateObject("Child", &a).AddComponent<Probe>(journal, "a1");
        scene.CreateObject("B").AddComponent<Probe>(journal, "b");
    });
    engine().Scenes().Register("Empty", nullptr);
    LoadScene("Roots");
    Frames(1);
    journal.clear();
    ASSERT_TRUE(engine().Scenes().LoadScene("Empty"));
    Frames(1);
    const Journal teardown(journal.end() - 6, journal.end());
    // Within both passes the order is the same: roots in creation order, and a parent before its
    // child.
    EXPECT_EQ(teardown, (Journal{"a.OnDisable", "a1.OnDisable", "b.OnDisable", "a.OnDestroy", "a1.OnDestroy", "b.OnDestroy"}));
}

TEST_F(EngineTest, ComponentStateFollowsTheLifecycleAndAwakeCanDestroyWithoutStoppingTheOthers) {
    Scene& scene = LoadScene();
    GameObject& go = scene.CreateObject("Go");
    go.SetActive(false);
    // Added to an inactive object, so it stays in the Created state and has not woken yet.
    Probe& first = go.AddComponent<Probe>(journal, "first");
    Probe& second = go.AddComponent<Probe>(journal, "second");
    EXPECT_EQ(first.state(), ComponentState::Created);
    // Destroys just the component and not its object, so the second component on the same object
    // must still wake.
    first.onAwake = [this, &first] { engine().DestroyImmediate(first); };
    go.SetActive(true);
    EXPECT_EQ(journal, (Journal{"first.Awake", "first.OnDestroy", "second.Awake", "second.OnEnable"}));
    EXPECT_EQ(second.state(), ComponentState::Enabled);
    // Being enabled and having started are tracked apart: OnEnable came with the activation, while
    // Start waits for a frame.
    EXPECT_FALSE(second.HasStarted());
    Frames(1);
    EXPECT_TRUE(second.HasStarted());
    second.SetEnabled(false);
    EXPECT_EQ(second.state(), ComponentState::Disabled);
    Ref<Probe> ref = second.SelfRef<Probe>();
    engine().DestroyImmediate(second);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.back(), "second.OnDestroy");  // no second OnDisable
}

// Takes over Probe's constructor and journal notes but has a component name of its own, so it can
// be searched for both as itself and as a Probe.
class Special : public Probe {
    DECLARE_COMPONENT("Tests.Special")
public:
    using Probe::Probe;
};

TEST_F(EngineTest, FindByTypeKeepsUpWithComponentsAddedAndDestroyedAfterTheFirstSearch) {
    Scene& scene = LoadScene();
    Probe& plain = scene.CreateObject("Plain").AddComponent<Probe>(journal, "plain");
    EXPECT_EQ(engine().FindObjectsOfType<Probe>(), (std::vector<Probe*>{&plain}));
    // Searched before any Special exists. This empty answer must not stick once one has been
    // added.
    EXPECT_EQ(engine().FindObjectOfType<Special>(), nullptr);
    GameObject& later = scene.CreateObject("Later");
    Special& special = later.AddComponent<Special>(journal, "special");
    Probe& third = scene.CreateObject("Third").AddComponent<Probe>(journal, "third");
    // Derived types are found through their base, in creation order.
    EXPECT_EQ(engine().FindObjectsOfType<Probe>(), (std::vector<Probe*>{&plain, &special, &third}));
    EXPECT_EQ(engine().FindObjectOfType<Special>(), &special);
    // Two ways of going are mixed here: `later` is removed at once as a whole object, `plain` at
    // the end of the frame as a single component.
    engine().DestroyImmediate(later);
    engine().Destroy(plain);
    Frames(1);
    EXPECT_EQ(engine().FindObjectsOfType<Probe>(), (std::vector<Probe*>{&third}));
    EXPECT_EQ(engine().FindObjectOfType<Special>(), nullptr);
}

// A scene of many thousand objects (a long catalogue's rows) must not take a search of every
// list per destroyed component: the entries looked at grow with the count, not its square.
TEST_F(EngineTest, TearingDownManyComponentsLooksAtEachListEntryAFewTimes) {
    // Two sizes show the growth: a cost that rises with the square could pass at 500 and would
    // break the limit at 4000.
    for (const int count : {500, 4000}) {
        SCOPED_TRACE(count);
        Scene& scene = LoadScene();
        GameObject& container = scene.CreateObject("Rows");
        std::vector<Ref<GameObject>> rows;
        for (int i = 0; i < count; ++i) {
            GameObject& row = scene.CreateObject("Row", &container);
            row.AddComponent<Probe>(journal, "p");
            if (i % 2 == 0) row.AddComponent<Special>(journal, "s");
            rows.push_back(row.SelfRef());
        }
        ASSERT_NE(engine().FindObjectOfType<Special>(), nullptr);  // two type indexes to keep up
        const uint64_t before = engine().listEntriesVisited();
        // Half of the rows one by one, the rest with their scene.
        for (int i = 0; i < count / 2; ++i) engine().Destroy(*rows[static_cast<size_t>(i)]);
        Frames(1);
        // Even rows carry a Special, so of 500 rows 250 have one. The first 250 rows are gone and
        // took 125 with them, which leaves 125, or count / 4.
        EXPECT_EQ(engine().FindObjectsOfType<Special>().size(), static_cast<size_t>(count / 4));
        LoadScene();
        Frames(1);
        EXPECT_EQ(engine().FindObjectOfType<Probe>(), nullptr);
        // The limit is 6000 visits for 500 rows and 48000 for 4000. Searching a list of thousands
        // for each destroyed component would run into millions.
        EXPECT_LT(engine().listEntriesVisited() - before, 12u * static_cast<uint64_t>(count));
        journal.clear();
    }
}

TEST_F(EngineTest, AHookThatCancelsItselfDoesNotMakeTheNextOneSkipAFrame) {
    std::vector<std::string> calls;
    // Declared before the hook is added, so that the callback can capture it and cancel itself
    // through it.
    Subscription once;
    once = engine().AddHook(FramePhase::Input, HookOrder::Host, [&] {
        calls.push_back("once");
        once.Cancel();
    });
    Subscription every = engine().AddHook(FramePhase::Input, HookOrder::Host, [&] { calls.push_back("every"); });
    Frames(2);
    // In frame one the first hook removes itself while the phase is running, and the second must
    // still get its turn. In frame two it runs alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "every", "every"}));
    // A hook cancelling a later one of its phase stops that one this very frame.
    Subscription later;
    // Added before the hook it cancels, and with the same order, so it runs first. It captures
    // `later` by reference, since that subscription is still empty at this point.
    Subscription canceller = engine().AddHook(FramePhase::Render, HookOrder::Host, [&] { later.Cancel(); });
    later = engine().AddHook(FramePhase::Render, HookOrder::Host, [&] { calls.push_back("later"); });
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"every"}));
}

TEST_F(EngineTest, HooksRunByTheirOrderInThePhaseAndStopWithTheirSubscription) {
    std::vector<std::string> calls;
    std::vector<Subscription> hooks;
    // Added in a different order from the one expected. HookOrder decides first, and hooks of
    // equal order keep the order they were added in, so "host" comes before "host2".
    hooks.push_back(engine().AddHook(FramePhase::AfterUpdate, HookOrder::Host, [&] { calls.push_back("host"); }));
    hooks.push_back(engine().AddHook(FramePhase::AfterUpdate, HookOrder::Media, [&] { calls.push_back("media"); }));
    hooks.push_back(engine().AddHook(FramePhase::AfterUpdate, HookOrder::Host, [&] { calls.push_back("host2"); }));
    hooks.push_back(engine().AddHook(FramePhase::AfterUpdate, HookOrder::Audio, [&] { calls.push_back("audio"); }));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"audio", "media", "host", "host2"}));
    // Moving the media subscription out keeps its hook alive, while clearing the vector destroys
    // the others and so ends their hooks.
    Subscription moved = std::move(hooks[1]);
    hooks.clear();
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"media"}));
    { Subscription gone = std::move(moved); }
    calls.clear();
    Frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EngineTest, ASubscriptionOutlivingItsEngineDoesNothing) {
    Subscription hook = engine().AddHook(FramePhase::Input, HookOrder::Host, [] {});
    EXPECT_TRUE(hook.Active());
    Restart();
    EXPECT_FALSE(hook.Active());
    hook.Cancel();  // the old engine is gone; nothing to remove
}

}  // namespace
// Components without frame calls of their own are left out of the update loop; every way
// a type can come by one must still be called.
struct Counts {
    int updates = 0;
    int lateUpdates = 0;
};
class Quiet : public Component {
    DECLARE_COMPONENT("Tests.Quiet")
public:
    // Must be set before the first frame, because the overrides in the derived types use it
    // without a null check.
    Counts* counts = nullptr;
};
// Overrides Update but has no DECLARE_COMPONENT of its own, so the engine must notice the override
// in a type that shares the declaration of Quiet.
class OwnUpdate : public Quiet {
protected:
    void Update() override { ++counts->updates; }
};
// The opposite case: a declaration of its own, but an Update that comes from its base.
class InheritedUpdate : public OwnUpdate {
    DECLARE_COMPONENT("Tests.InheritedUpdate")
};
// Has only LateUpdate, so it must be called in that step without being counted in the other.
class OnlyLate : public Quiet {
public:
    void LateUpdate() override { ++counts->lateUpdates; }
};

TEST_F(EngineTest, EveryTypeWithAFrameCallOfItsOwnOrInheritedGetsItEachFrame) {
    LoadScene();
    GameObject& object = engine().CreateObject("o");
    Counts quiet, own, inherited, late;
    object.AddComponent<Quiet>().counts = &quiet;
    object.AddComponent<OwnUpdate>().counts = &own;
    object.AddComponent<InheritedUpdate>().counts = &inherited;
    object.AddComponent<OnlyLate>().counts = &late;
    Frames(3);
    EXPECT_EQ(own.updates, 3);
    EXPECT_EQ(inherited.updates, 3);
    EXPECT_EQ(late.lateUpdates, 3);
    EXPECT_EQ(late.updates, 0);
}

}  // namespace platform
