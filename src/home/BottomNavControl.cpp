#include "home/BottomNavControl.h"

#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {
struct ControlSlot {
    platform::Ref<BottomNavControl> instance;
};
}  // namespace

BottomNavControl* BottomNavControl::Instance() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->State<ControlSlot>().instance.Get() : nullptr;
}

void BottomNavControl::Awake() {
    currentBottomNav = 0;
    ControlSlot& slot = engine().State<ControlSlot>();
    if (slot.instance && slot.instance.Get() != this) {
        m_duplicate = true;
        engine().Destroy(gameObject());
        return;
    }
    slot.instance = SelfRef<BottomNavControl>();
    engine().DontDestroyOnLoad(gameObject());
    StoreGameTabKeys();
}

// The "game" tab never shows a badge or the attention animation. Stored already at
// creation, since the bar's first look at the keys comes in the same frame as this start.
void BottomNavControl::Start() {
    if (!m_duplicate) StoreGameTabKeys();
}

void BottomNavControl::StoreGameTabKeys() {
    platform::SettingsStore& settings = *engine().services().settings;
    settings.SetInt("gamenoti", 1);
    settings.SetInt("game", 1);
}

void BottomNavControl::OnDestroy() {
    if (m_duplicate) return;
    ControlSlot& slot = engine().State<ControlSlot>();
    if (slot.instance.Get() == this) slot.instance.Reset();
}

}  // namespace brondel
