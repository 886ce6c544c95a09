#pragma once

#include <any>
#include <vector>

#include "framework/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
}

namespace brondel {

// The mode panels of a scene, one per bottom tab id; exactly one shows at a time.
class GameModeSelect : public platform::Component {
    DECLARE_COMPONENT("Brondel.GameModeSelect")
public:
    std::vector<platform::Ref<platform::CanvasGroup>> gameModes;

    // Listener of EventID::ChangeGameMode; anything but a boxed int is ignored.
    void ChangeGameMode(const std::any& o);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowOnly(int index);

    platform::Subscription m_listener;
};

}  // namespace brondel
