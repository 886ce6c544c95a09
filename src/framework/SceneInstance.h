#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace brondel {

// The one screen of a kind that a feature's own parts reach (the in-call screen for its
// button bar, the chat for its bubbles): the first of the kind to wake in the engine, kept
// per engine, so it reads empty once its scene is gone and the next scene's takes over.
template <typename T>
struct SceneInstance {
    platform::Ref<T> instance;

    static T* Find(platform::Engine& engine) { return engine.State<SceneInstance<T>>().instance.Get(); }
    static T* Find() {
        platform::Engine* engine = platform::Engine::Current();
        return engine ? Find(*engine) : nullptr;
    }
    static void Claim(T& self) {
        SceneInstance<T>& slot = self.engine().template State<SceneInstance<T>>();
        if (!slot.instance) slot.instance = self.template SelfRef<T>();
    }
};

}  // namespace brondel
