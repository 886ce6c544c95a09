#include "calls/CallWaitingUI.h"

#include "framework/FrameWorkUtility.h"

namespace brondel {

// The skins keep both actions, so they are handed over by value; a screen without a skin
// has nothing to keep.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void CallWaitingUI::Init(std::function<void()>, std::function<void()>, const std::string&, const std::string&) {}

void CallWaitingUI::SetActive(bool isActive) {
    if (canvasGroup) FrameWorkUtility::SetActive(*canvasGroup, isActive, 0);
}

}  // namespace brondel
