#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel {

// A manager reached through a static Instance: the one that woke last, or one found in
// the loaded scenes, or else a temporary object made on the spot.
template <typename T>
class MonoSingleton : public platform::Component {
public:
    static T* Instance() {
        platform::Engine& engine = *platform::Engine::Current();
        Slot& slot = engine.State<Slot>();
        if (T* live = slot.instance.Get()) return live;
        T* taken = engine.FindObjectOfType<T>();
        if (!taken) {
            const std::string type(T::kTypeName);
            engine.Log().Warning("No instance of {}, a temporary one is created.", type);
            taken = &engine.CreateObject("Temp Instance of " + type).template AddComponent<T>();
            if (!taken) {
                engine.Log().Error("Problem during the creation of {}", type);
                return nullptr;
            }
        }
        slot.instance = taken->template SelfRef<T>();
        taken->RunInitiate();
        return taken;
    }
    static bool HasInstance() { return static_cast<bool>(platform::Engine::Current()->State<Slot>().instance); }

protected:
    virtual void Initiate() {}

    void Awake() override {
        platform::Engine::Current()->State<Slot>().instance = SelfRef<T>();
        RunInitiate();
    }
    void OnApplicationQuit() override { platform::Engine::Current()->State<Slot>().instance.Reset(); }

private:
    struct Slot {
        platform::Ref<T> instance;
    };
    // The creation step and the first lookup may both reach a fresh instance; it is
    // initiated once.
    void RunInitiate() {
        if (m_initiated) return;
        m_initiated = true;
        Initiate();
    }
    bool m_initiated = false;
};

}  // namespace brondel
