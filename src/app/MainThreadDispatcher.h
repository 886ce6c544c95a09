#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace brondel {

// Drains the engine's main-thread queue once per frame; lives in the loading scene and
// survives every load, so work handed over from other threads always runs.
class MainThreadDispatcher : public platform::Component {
    DECLARE_COMPONENT("Brondel.MainThreadDispatcher")
public:
    static void Enqueue(std::function<void()> action) { platform::Engine::Current()->MainThread().Post(std::move(action)); }

protected:
    void Awake() override {
        if (engine().FindObjectsOfType<MainThreadDispatcher>().size() > 1) {
            engine().Destroy(gameObject());
            return;
        }
        engine().DontDestroyOnLoad(gameObject());
    }
    void Update() override { engine().MainThread().Drain(); }
};

}  // namespace brondel
