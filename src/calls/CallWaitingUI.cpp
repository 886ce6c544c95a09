/*
 * The shared base of the ringing looks: Init does nothing here, and SetActive needs a canvas
 * group.
 */
#include "calls/CallWaitingUI.h"

#include "framework/FrameWorkUtility.h"

namespace brondel {

void CallWaitingUI::Init(std::function<void()>, std::function<void()>, const std::string&, const std::string&) {}

void CallWaitingUI::SetActive(bool isActive) {
    if (canvasGroup) FrameWorkUtility::SetActive(*canvasGroup, isActive, 0);
}

}  // namespace brondel
