/*
 * Sets the reward picture and plays its animation, and closes the dialog on an unlock, whichever
 * level it was.
 */
#include "games/alphabet/PopupReward.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"

namespace brondel {

void PopupReward::SetThump(const std::string& thumb) {
    if (thump) thump->sprite = thumb;
    if (animationShow) animationShow->Play("Reward", 0);
}

void PopupReward::OnUnlockVideo(int) { OnHide(); }

}  // namespace brondel
