/*
 * Checks a pool that learns which items are finished by asking them, at most once a frame, when an
 * item is requested. JobPool answers from the busy flag of each Job, and the fixture's factory
 * counts in m_made how many were built. The tests compare that number with the pool's in-use and
 * idle counts.
 */
#include <gtest/gtest.h>

#include "framework/PoolPolling.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

// An item that is busy until told otherwise, counting how often it was put away.
class Job : public platform::Component {
    DECLARE_COMPONENT("Test.Job")
public:
    bool busy = true;
    int disables = 0;

protected:
    void OnDisable() override { ++disables; }
};

class JobPool : public PoolPolling<Job> {
public:
    using PoolPolling::PoolPolling;

protected:
    // True keeps the item in use; false lets the next check put it away.
    bool IsActive(Job& item) const override { return item.busy; }
};

class PoolPollingTest : public testing_support::EngineFixture {
protected:
    PoolPollingTest() {
        LoadScene();
        m_pool = std::make_unique<JobPool>(engine(), [this] {
            ++m_made;
            return &engine().CreateObject("Job").AddComponent<Job>();
        });
    }
    // Marks the job busy again, because a reused one still carries the false that ended its last
    // use and would be put away at the next check.
    Job* Get() {
        Job* job = m_pool->Get();
        job->busy = true;
        return job;
    }
    std::unique_ptr<JobPool> m_pool;
    int m_made = 0;
};

TEST_F(PoolPollingTest, AFinishedItemComesBackOnTheNextFrameNotTheSameOne) {
    Job* first = Get();
    first->busy = false;
    Job* second = Get();
    EXPECT_NE(second, first) << "the pool looks at its items only once a frame";
    EXPECT_TRUE(first->gameObject().activeSelf()) << "not put away before the next check";

    Frames(1);
    second->busy = false;
    Job* third = m_pool->Get();
    EXPECT_EQ(first->disables, 1) << "put away at the check, then handed out again";
    EXPECT_EQ(third, first) << "the item that finished first is handed out first";
    EXPECT_TRUE(third->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf()) << "finished items wait inactive in the pool";
    EXPECT_EQ(second->disables, 1);
    EXPECT_EQ(m_made, 2);
    EXPECT_EQ(m_pool->InUseCount(), 1u);
    EXPECT_EQ(m_pool->IdleCount(), 1u);
}

TEST_F(PoolPollingTest, BusyItemsAreNeverHandedOutAndThePoolNeverShrinks) {
    std::vector<Job*> jobs;
    jobs.reserve(5);
    for (int i = 0; i < 4; ++i) jobs.push_back(Get());
    Frames(1);
    EXPECT_EQ(m_pool->InUseCount(), 4u);
    jobs.push_back(Get());
    EXPECT_EQ(m_made, 5);

    for (Job* job : jobs) job->busy = false;
    Frames(30);
    // This request runs the check: all five go idle and one is handed out again, leaving 4 idle
    // and 1 in use.
    m_pool->Get();
    EXPECT_EQ(m_pool->IdleCount() + m_pool->InUseCount(), 5u);
    EXPECT_EQ(engine().FindObjectsOfType<Job>().size(), 1u) << "the idle four are inactive but kept";
    EXPECT_EQ(m_made, 5);
}

TEST_F(PoolPollingTest, ItemsDestroyedFromOutsideAreDroppedAndReplaced) {
    Job* busy = Get();
    Job* idle = Get();
    idle->busy = false;
    Frames(1);
    Get();  // takes `idle` back, then it is destroyed while in use
    engine().Destroy(idle->gameObject());
    engine().Destroy(busy->gameObject());
    Frames(1);
    // Destroyed items still count until the next request. That one drops both and, with nothing
    // idle, builds the third.
    EXPECT_EQ(m_pool->InUseCount(), 2u);
    Job* fresh = Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(m_pool->InUseCount(), 1u);
    EXPECT_EQ(m_made, 3);
}

}  // namespace
}  // namespace brondel
