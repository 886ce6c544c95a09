/*
 * Hands out wait objects for routines from a cache kept in the current engine's state, so repeated
 * waits of one length share an object. The returned references stay valid as long as that state
 * lives, because inserting into a std::map does not move its existing entries.
 */
#pragma once

#include <map>

#include "platform/core/Engine.h"
#include "platform/routine/Routine.h"

namespace brondel {

// Shared wait objects, one per length, made on first request.
class Yielder {
public:
    static const platform::WaitSeconds& Wait(double seconds) {
        auto& cache = State().scaled;
        // Lengths match only as exact doubles: 0.1 + 0.2 and 0.3 differ in the last bits and get
        // separate entries.
        auto it = cache.find(seconds);
        if (it == cache.end()) it = cache.emplace(seconds, platform::WaitSeconds{seconds}).first;
        return it->second;
    }
    static const platform::WaitRealSeconds& WaitRealtime(double seconds) {
        auto& cache = State().real;
        auto it = cache.find(seconds);
        if (it == cache.end()) it = cache.emplace(seconds, platform::WaitRealSeconds{seconds}).first;
        return it->second;
    }
    static const platform::WaitForEndOfFrame& EndOfFrame() { return State().endOfFrame; }
    // The engine has no separate fixed step; this waits one frame.
    static const platform::WaitForNextFrame& FixedUpdate() { return State().fixedUpdate; }

private:
    struct Cache {
        std::map<double, platform::WaitSeconds> scaled;
        std::map<double, platform::WaitRealSeconds> real;
        platform::WaitForEndOfFrame endOfFrame;
        platform::WaitForNextFrame fixedUpdate;
    };
    static Cache& State() { return platform::Engine::Current()->State<Cache>(); }
};

}  // namespace brondel
