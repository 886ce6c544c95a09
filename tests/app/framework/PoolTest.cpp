/*
 * Exercises two separate object pools. The PoolTest cases use the PoolManager singleton, which
 * keeps idle copies per template as inactive children of its own object, so that they outlive a
 * scene load. The ScenePoolTest cases use scenepool::PoolManager, which spawns from one of two
 * SpawnPool children and takes items back by call, through the item itself or by a timer. Both
 * groups spawn under a shared list object in scene A and then check identity, parent, active state
 * and idle counts. Destruction is checked after running a frame.
 */
#include <gtest/gtest.h>

#include "framework/PoolExtensions.h"
#include "framework/PoolManager.h"
#include "framework/PoolRegister.h"
#include "framework/Poolable.h"
#include "framework/scenepool/AutoDespawn.h"
#include "framework/scenepool/GameobjectExtension.h"
#include "framework/scenepool/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

// Has no pool callbacks, so copies of its template are pooled only once the template has been
// registered.
class Bubble : public platform::Component {
    DECLARE_COMPONENT("Tests.Bubble")
};

// A template carrying a Poolable is registered by its first spawn, without a flag; the counters
// show that each spawn and recycle reaches the component once.
class PooledBubble : public Poolable {
    DECLARE_COMPONENT("Tests.PooledBubble")
public:
    int spawned = 0, recycled = 0;
    void OnSpawnCallback() override { ++spawned; }
    void OnRecycleCallback() override { ++recycled; }
};

// The pool that spawns a PoolElement is recorded in its pool member, which is how DespawnSelf can
// send it back without going through the manager.
class Row : public scenepool::PoolElement {
    DECLARE_COMPONENT("Tests.Row")
public:
    int spawned = 0, despawned = 0;
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
};

class PoolTest : public testing_support::EngineFixture {
protected:
    // Scene B is there so that a test can leave A. The list and whatever was spawned under it go
    // with A, so a test that loads B must make a new list before it spawns again.
    void SetUp() override {
        engine().Scenes().Register("A", nullptr);
        engine().Scenes().Register("B", nullptr);
        LoadScene("A");
        list = &engine().CreateObject("List");
    }
    PoolManager& Pool() { return *PoolManager::Instance(); }

    PrefabRef bubble = Prefab::Make("Bubble", [](platform::GameObject& root) { root.AddComponent<Bubble>(); });
    PrefabRef pooledBubble = Prefab::Make("PooledBubble", [](platform::GameObject& root) { root.AddComponent<PooledBubble>(); });
    platform::GameObject* list = nullptr;
};

TEST_F(PoolTest, ACopyOfANeverPooledTemplateIsDestroyedWhenRecycled) {
    platform::GameObject* copy = Pool().Spawn(bubble, list);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), list);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(Pool().HasSpawned(*copy));
    EXPECT_FALSE(Pool().IsRegistered(bubble));
    // A Ref turns empty when its object is destroyed, while the raw pointer would dangle, so only
    // the Ref may be asked after the frame has run.
    platform::Ref<platform::GameObject> ref = copy->SelfRef();
    Pool().Recycle(copy);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log().Contains("[PoolManager] Destroy 'Bubble' cause of it never register with pooled."));
    EXPECT_EQ(Pool().PooledCount(bubble), 0u);
}

TEST_F(PoolTest, SpawningTwiceAndRecyclingOnceLeavesOneIdleCopyThatTheNextSpawnReuses) {
    platform::GameObject* first = Pool().Spawn(bubble, list, RegisterPoolIfNeed::Yes);
    platform::GameObject* second = Pool().Spawn(bubble, list, RegisterPoolIfNeed::Yes);
    ASSERT_NE(first, second);
    // Values a fresh copy would not have, so that the checks after the next spawn can tell a reset
    // from a leftover.
    platform::RectOf(*first).anchoredPosition = {40, 80};
    platform::RectOf(*first).localScale = {2, 2};
    Pool().Recycle(first);
    EXPECT_EQ(Pool().PooledCount(bubble), 1u);
    EXPECT_FALSE(first->activeSelf());
    // Idle copies hang under the manager's object instead of the list, so they are not lost with
    // the list's scene.
    EXPECT_EQ(first->parent(), &Pool().gameObject());

    platform::GameObject* again = Pool().Spawn(bubble, list);  // registered now: no flag needed
    EXPECT_EQ(again, first);
    EXPECT_EQ(Pool().PooledCount(bubble), 0u);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->parent(), list);
    EXPECT_EQ(platform::RectOf(*again).anchoredPosition.x, 0.0f);  // placed afresh
    EXPECT_EQ(platform::RectOf(*again).localScale.x, 1.0f);
    // The only idle copy is out again and the second was never recycled, so this spawn has to
    // build a third.
    EXPECT_NE(Pool().Spawn(bubble, list), second);
}

TEST_F(PoolTest, ATemplateCarryingThePoolCallbacksIsPooledWithoutRegistering) {
    auto* item = PoolExtensions::Spawn<PooledBubble>(pooledBubble, list);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->spawned, 1);
    EXPECT_TRUE(Pool().IsRegistered(pooledBubble));
    // Recycling must keep this copy alive, as the next spawn has to return the same component, now
    // with a second spawn counted.
    PoolExtensions::Recycle(item);
    EXPECT_EQ(item->recycled, 1);
    EXPECT_EQ(PoolExtensions::Spawn<PooledBubble>(pooledBubble, list), item);
    EXPECT_EQ(item->spawned, 2);

    EXPECT_EQ(PoolExtensions::Spawn<PooledBubble>(nullptr, list), nullptr);
    EXPECT_TRUE(log().Contains("[PoolManager] Cannot spawn a null object. Return value=null"));
    EXPECT_FALSE(Pool().IsRegistered(static_cast<const platform::GameObject*>(nullptr)));
    EXPECT_TRUE(log().Contains("[PoolManager] Cannot check 'IsPoolable' with null game object."));
}

TEST_F(PoolTest, IdleCopiesSurviveSceneLoadsAndOnesDestroyedFromOutsideArePassedOver) {
    // Registering with a size builds that many copies in advance, all inactive.
    Pool().RegisterPool(bubble, 3);
    EXPECT_EQ(Pool().PooledCount(bubble), 3u);
    EXPECT_EQ(Pool().gameObject().childCount(), 3u);
    EXPECT_FALSE(Pool().gameObject().GetChild(0).activeSelf());

    // Takes one idle copy away behind the pool's back: 3 become 2, and the spawn in the new scene
    // then has to find a living one, leaving 1.
    engine().Destroy(Pool().gameObject().GetChild(0));
    engine().Scenes().LoadScene("B");
    Frames(2);
    EXPECT_EQ(Pool().PooledCount(bubble), 2u);
    platform::GameObject& newList = engine().CreateObject("List");
    platform::GameObject* copy = Pool().Spawn(bubble, &newList);
    ASSERT_NE(copy, nullptr);
    // A reused copy must join the scene of its new parent and not stay with the manager.
    EXPECT_EQ(&copy->scene(), engine().Scenes().ActiveScene());
    EXPECT_EQ(Pool().PooledCount(bubble), 1u);
}

TEST_F(PoolTest, CopiesLostWithTheirSceneAreForgottenAndUnregisteringDestroysTheRest) {
    platform::GameObject* lost = Pool().Spawn(bubble, list, RegisterPoolIfNeed::Yes);
    platform::Ref<platform::GameObject> lostRef = lost->SelfRef();
    // Destroys the copy while the pool still counts it as spawned, so RecycleAll meets an entry
    // whose object is gone and must not put it among the idle ones.
    engine().Scenes().LoadScene("B");
    Frames(2);
    ASSERT_FALSE(lostRef);
    Pool().RecycleAll();  // nothing alive to take back
    EXPECT_EQ(Pool().PooledCount(bubble), 0u);

    platform::GameObject& newList = engine().CreateObject("List");
    platform::Ref<platform::GameObject> out = Pool().Spawn(bubble, &newList)->SelfRef();
    Pool().RegisterPool(bubble, 2);
    // Unregistering covers copies in use as well as idle ones, so whoever still holds a spawned
    // copy loses it here.
    Pool().UnRegisterPool(bubble);
    Frames(1);
    EXPECT_FALSE(out);  // recycled, then destroyed with the idle ones
    EXPECT_FALSE(Pool().IsRegistered(bubble));
    EXPECT_EQ(Pool().gameObject().childCount(), 0u);
}

TEST_F(PoolTest, ARegisterFillsThePoolWhenItsModeSays) {
    struct Case {
        const char* name;
        StartupPoolMode mode;
        // Idle copies expected right after the object is activated, and again one frame later when
        // the start step has run.
        size_t afterCreate, afterStart;
    };
    const Case cases[] = {{"none", StartupPoolMode::None, 0, 0},
                          {"when created", StartupPoolMode::WhenCreated, 4, 4},
                          {"when started", StartupPoolMode::WhenStarted, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so the counts below come from this case's mode
        // alone. On the first pass there is nothing to clear.
        Pool().DestroyAll();
        Pool().UnRegisterPool(bubble);
        platform::GameObject& object = engine().CreateObject("PoolRegister");
        platform::Ref<platform::GameObject> ref = object.SelfRef();
        // The mode and the list must be set before activation, because WhenCreated fills the pool
        // during SetActive(true) and would otherwise find neither.
        object.SetActive(false);
        auto& pools = object.AddComponent<PoolRegister>();
        pools.startupPoolMode = c.mode;
        // The entry without a template must be passed over without disturbing the four copies of
        // the other one.
        pools.pools = {{bubble, 4}, {nullptr, 2}};
        object.SetActive(true);
        EXPECT_EQ(Pool().PooledCount(bubble), c.afterCreate);
        Frames(1);
        EXPECT_EQ(Pool().PooledCount(bubble), c.afterStart);
        // With DestroyRegister the registering object goes too, not just its pools, which is why
        // the Ref is empty a frame later.
        pools.UnRegisterPools(AfterUnregister::DestroyRegister);
        Frames(1);
        EXPECT_FALSE(Pool().IsRegistered(bubble));
        EXPECT_FALSE(ref);
    }
}

class ScenePoolTest : public PoolTest {
protected:
    // The base set-up comes first because the pools are created in the active scene, which it
    // loads. The manager only holds references to its two pools, so they are built here by hand as
    // children of its object.
    void SetUp() override {
        PoolTest::SetUp();
        platform::GameObject& object = engine().CreateObject("PoolManager");
        manager = &object.AddComponent<scenepool::PoolManager>();
        manager->poolDestroy = engine()
                                   .Scenes()
                                   .ActiveScene()
                                   ->CreateObject("poolDestroy", &object)
                                   .AddComponent<scenepool::SpawnPool>()
                                   .SelfRef<scenepool::SpawnPool>();
        manager->poolDontDestroy = engine()
                                       .Scenes()
                                       .ActiveScene()
                                       ->CreateObject("poolDontDestroy", &object)
                                       .AddComponent<scenepool::SpawnPool>()
                                       .SelfRef<scenepool::SpawnPool>();
    }
    // Makes a new template on each call. Idle copies are kept per template, so a test that expects
    // reuse must hold on to one result and spawn from it twice.
    PrefabRef MakeFading(float timeLife) {
        return Prefab::Make("Flash",
                            [timeLife](platform::GameObject& root) { root.AddComponent<scenepool::AutoDespawn>().timeLife = timeLife; });
    }
    PrefabRef row = Prefab::Make("Row", [](platform::GameObject& root) { root.AddComponent<Row>(); });
    scenepool::PoolManager* manager = nullptr;
};

TEST_F(ScenePoolTest, ADespawnedItemIsReusedByTheNextSpawn) {
    platform::GameObject* item = manager->SpawnObject(row, {10, 20}, 0.0f, list);
    ASSERT_NE(item, nullptr);
    Row* element = item->GetComponent<Row>();
    // A plain spawn draws from poolDestroy; the element has to know that pool before DespawnSelf
    // can work.
    EXPECT_EQ(element->pool.Get(), manager->poolDestroy.Get());
    EXPECT_EQ(element->spawned, 1);
    EXPECT_EQ(item->parent(), list);
    EXPECT_EQ(platform::RectOf(*item).anchoredPosition.y, 20.0f);

    element->DespawnSelf();
    EXPECT_EQ(element->despawned, 1);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(item->parent(), &manager->poolDestroy->gameObject());

    EXPECT_EQ(manager->SpawnObject(row, {}, 0.0f, list), item);
    EXPECT_EQ(element->spawned, 2);
    platform::GameObject* other = manager->SpawnObject(row, {}, 0.0f, list);
    EXPECT_NE(other, item);
    // Takes back both items still out, the reused one and the new one, hence 2 idle.
    manager->DeSpawnAll();
    EXPECT_EQ(manager->poolDestroy->IdleCount(row), 2u);
    EXPECT_FALSE(other->activeSelf());
}

TEST_F(ScenePoolTest, ItemsOfTheSurvivingPoolGoBackThereAndStrayItemsAreOnlyDeactivated) {
    platform::GameObject* kept = manager->SpawnDontDestroy(row);
    // The caller does not say which pool the item came from: the manager has to find that out, as
    // both pools can hold copies of the same template.
    manager->DespawnObject(kept);
    EXPECT_EQ(manager->poolDontDestroy->IdleCount(row), 1u);

    platform::GameObject& stray = engine().CreateObject("Stray");
    // An object that belongs to neither pool is only switched off, so its owner can still use it.
    manager->DespawnObject(&stray);
    EXPECT_FALSE(stray.activeSelf());
    EXPECT_FALSE(stray.IsDestroyed());

    // An element that never came from a pool destroys itself.
    auto& loose = engine().CreateObject("Loose").AddComponent<Row>();
    platform::Ref<platform::GameObject> looseRef = loose.gameObject().SelfRef();
    loose.DespawnSelf();
    Frames(1);
    EXPECT_FALSE(looseRef);
}

TEST_F(ScenePoolTest, AutoDespawnReturnsAfterItsLifeOfRealTime) {
    engine().SetTimeScale(0.5);  // a scaled clock would take twice as long
    platform::GameObject* flash = manager->SpawnObject(MakeFading(0.5f), {}, 0.0f, list);
    ASSERT_TRUE(flash->activeSelf());
    // A life of 0.5 s is 30 frames of the fixture's clock: still active after 29, gone on the
    // next. Timed by the scaled clock at 0.5 it would last 60.
    Frames(29);
    EXPECT_TRUE(flash->activeSelf());
    Frames(1);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(manager->poolDestroy->IsSpawned(*flash));
}

TEST_F(ScenePoolTest, AutoDespawnWithNoLifeReturnsInTheFrameItIsEnabled) {
    PrefabRef instant = MakeFading(0.0f);
    // The item goes back while SpawnObject is still enabling it, so the pointer returned is valid
    // but already idle. A caller must not take a non-null result to mean an active object.
    platform::GameObject* flash = manager->SpawnObject(instant, {}, 0.0f, list);
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(flash->IsDestroyed());
    EXPECT_EQ(manager->poolDestroy->IdleCount(instant), 1u);
    EXPECT_EQ(manager->SpawnObject(instant, {}, 0.0f, list), flash);  // and it comes back
}

TEST_F(ScenePoolTest, AnEarlyReturnCancelsTheOldTimerSoTheNextLifeIsFull) {
    PrefabRef fading = MakeFading(0.5f);
    platform::GameObject* flash = manager->SpawnObject(fading, {}, 0.0f, list);
    Frames(20);
    // Returned with 10 of its 30 frames left. A timer that kept running would end the second life
    // after 10 frames; the full life lasts the 20 and 10 frames run below.
    manager->DespawnObject(flash);
    ASSERT_EQ(manager->SpawnObject(fading, {}, 0.0f, list), flash);
    Frames(20);  // the first life's timer would have ended here
    EXPECT_TRUE(flash->activeSelf());
    Frames(10);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(ScenePoolTest, ClearingAListSendsPoolItemsBackAndDestroysTheRest) {
    platform::GameObject* pooled = manager->SpawnObject(row, {}, 0.0f, list);
    platform::Ref<platform::GameObject> plain = engine().Scenes().ActiveScene()->CreateObject("Header", list).SelfRef();
    // Children are treated by origin: the pooled row moves back to its pool, while the plain
    // header, which has none, is destroyed.
    scenepool::GameobjectExtension::DespawnAllChild(*list);
    Frames(1);
    EXPECT_FALSE(plain);
    EXPECT_FALSE(pooled->IsDestroyed());
    EXPECT_EQ(manager->poolDestroy->IdleCount(row), 1u);

    manager->SpawnObject(row, {}, 0.0f, list);
    // Here the list must end up with no children, whether or not they came from a pool.
    scenepool::GameobjectExtension::DestroyAllChild(*list);
    Frames(1);
    EXPECT_EQ(list->childCount(), 0u);
}

TEST_F(ScenePoolTest, WithoutItsPoolASpawnLogsAndReturnsNothing) {
    // Empties only the manager's reference. The spawn must notice that before using it, name the
    // template in the log and return null, so callers have to check the result.
    manager->poolDestroy.Reset();
    EXPECT_EQ(manager->SpawnObject(row), nullptr);
    EXPECT_TRUE(log().Contains("[PoolManager] No poolDestroy to spawn 'Row' from"));
}

}  // namespace
}  // namespace brondel
