#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <queue>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace brondel {

// A pool whose items come back by themselves: an item handed out stays in use until
// IsActive says it is done, which Get checks at most once per frame. Items are made from
// the template when the pool is empty; the pool never shrinks. Items destroyed from
// outside are dropped when they are next looked at.
template <typename T>
class PoolPolling {
public:
    // Builds a fresh copy of the template object and returns its T (nullptr on failure).
    using Template = std::function<T*()>;

    PoolPolling(platform::Engine& engine, Template makeCopy) : m_engine(engine), m_template(std::move(makeCopy)) {}
    virtual ~PoolPolling() = default;
    PoolPolling(const PoolPolling&) = delete;
    PoolPolling& operator=(const PoolPolling&) = delete;

    // An active item, now counted as in use; nullptr only when the template fails.
    T* Get() {
        const int64_t frame = m_engine.Time().frameCount;
        if (frame != lastCheckFrame) {
            lastCheckFrame = frame;
            ReturnFinished();
        }
        T* item = TakeIdle();
        if (!item && m_template) item = m_template();
        if (!item) return nullptr;
        if (nodePool.empty()) inuse.push_back(item->template SelfRef<T>());
        else {
            nodePool.front() = item->template SelfRef<T>();
            inuse.splice(inuse.end(), nodePool, nodePool.begin());
        }
        item->gameObject().SetActive(true);
        return item;
    }

    size_t IdleCount() const { return pool.size(); }
    size_t InUseCount() const { return inuse.size(); }

protected:
    virtual bool IsActive(T& item) const = 0;

private:
    void ReturnFinished() {
        for (auto it = inuse.begin(); it != inuse.end();) {
            auto next = std::next(it);
            T* item = it->Get();
            if (!item || !IsActive(*item)) {
                if (item) {
                    item->gameObject().SetActive(false);
                    pool.push(*it);
                }
                it->Reset();
                nodePool.splice(nodePool.end(), inuse, it);
            }
            it = next;
        }
    }

    T* TakeIdle() {
        while (!pool.empty()) {
            T* item = pool.front().Get();
            pool.pop();
            if (item) return item;
        }
        return nullptr;
    }

    platform::Engine& m_engine;
    Template m_template;
    std::queue<platform::Ref<T>> pool;
    // Spare list nodes move between the two lists, so steady use allocates nothing.
    std::list<platform::Ref<T>> inuse;
    std::list<platform::Ref<T>> nodePool;
    int64_t lastCheckFrame = -1;
};

}  // namespace brondel
