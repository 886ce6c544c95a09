#pragma once

#include <vector>

#include "framework/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
}

namespace brondel {

class BottomNavButton;

// The bottom bar: hidden while a full-screen flow runs, back on tab 0 when shown again.
class BottomNav : public platform::Component {
    DECLARE_COMPONENT("Brondel.BottomNav")
public:
    std::vector<platform::Ref<BottomNavButton>> buttons;  // tab 0 first
    platform::Ref<platform::CanvasGroup> cvGroup;

    void HideBottomNav();
    void ShowBottomNav();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    platform::Subscription m_hide;
    platform::Subscription m_show;
};

}  // namespace brondel
