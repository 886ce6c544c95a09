#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class Engine;

// The one selected UI object of an engine. Changing it sends OnDeselect to the handlers on
// the old object, then OnSelect to those on the new one. The event system calls it on
// presses; controls call it from Select().
class Selection {
public:
    static Selection& Of(Engine& engine);

    GameObject* current() const { return m_current.Get(); }
    // Selecting the current object again sends nothing; null clears the selection.
    void SetSelected(GameObject* object);

private:
    Ref<GameObject> m_current;
    bool m_changing = false;
    Engine* m_engine = nullptr;
};

}  // namespace platform
