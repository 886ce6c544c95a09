/*
 * Shows the panel whose position equals the tab id, first from the tab BottomNavControl remembers,
 * then from each ChangeGameMode event.
 */
#include "home/GameModeSelect.h"

#include "framework/EventDispatcherExtension.h"
#include "framework/FrameWorkUtility.h"
#include "home/BottomNavControl.h"
#include "platform/ui/CanvasGroup.h"

namespace brondel {

void GameModeSelect::Start() {
    const BottomNavControl* control = BottomNavControl::Instance();
    ShowOnly(control ? control->currentBottomNav : 0);
    m_listener = RegisterListener(*this, EventID::ChangeGameMode, [this](const std::any& o) { ChangeGameMode(o); });
}

void GameModeSelect::OnDestroy() { m_listener.Cancel(); }

void GameModeSelect::ChangeGameMode(const std::any& o) {
    if (const int* index = std::any_cast<int>(&o)) ShowOnly(*index);
}

// With three panels, index 1 shows the second and hides the others, while index 3 matches none and
// hides all. Unset entries are skipped.
void GameModeSelect::ShowOnly(int index) {
    for (size_t i = 0; i < gameModes.size(); ++i)
        if (platform::CanvasGroup* panel = gameModes[i].Get()) {
            const bool shown = static_cast<int>(i) == index;
            FrameWorkUtility::SetActive(*panel, shown, 0);
            panel->interactable = shown;
        }
}

}  // namespace brondel
