#pragma once

#include <httplib.h>

#include <thread>

#include "support/ChangeSignal.h"

namespace testing_support {

// Runs a bound loopback server on a thread of its own and returns once it accepts, so
// that stopping it later cannot come before it started (which would leave it running).
// The server makes its task queue right after it starts running; that is where it tells
// the waiting test.
template <typename Server>
std::thread ListenInThread(Server& server) {
    auto makeQueue = server.new_task_queue;
    server.new_task_queue = [makeQueue] {
        httplib::TaskQueue* queue = makeQueue();
        WorkerChanges().Notify();
        return queue;
    };
    std::thread thread([&server] { server.listen_after_bind(); });
    WorkerChanges().Wait([&server] { return server.is_running(); });
    return thread;
}

}  // namespace testing_support
