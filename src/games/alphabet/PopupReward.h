#pragma once

#include <string>

#include "games/alphabet/AlphabetPopup.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace brondel {

// The "level unlocked" dialog over the player.
class PopupReward : public AlphabetPopup {
    DECLARE_COMPONENT("Brondel.PopupReward")
public:
    platform::Ref<platform::Image> thump;
    platform::Ref<platform::Animator> animationShow;

    void SetThump(const std::string& thumb);
    void OnUnlockVideo(int videoIndex);
};

}  // namespace brondel
