#pragma once

#include <string>

#include "chat/ChatItem.h"
#include "data/CatalogueTypes.h"

namespace brondel {

// A picture the character sends: a selfie of the catalogue under a blur until the user
// watches a rewarded ad; a tap on an unlocked picture opens it full screen.
class ChatImageUI : public ChatItem {
    DECLARE_COMPONENT("Brondel.ChatImageUI")
public:
    platform::Ref<platform::Image> imageMessage;
    platform::Ref<platform::GameObject> blurMask;
    Selfie data;

    // Where in the catalogue the last picture shown by any picture bubble of this run
    // stands; -1 before the first.
    static int& currentDataIndex(platform::Engine& engine);

    // Draws one of the pictures of character `owner` (the records whose `index` is the
    // character's), other than the one shown last when it has another, and shows it
    // locked. A character without pictures gets `ownerAvatar` instead, with a log line,
    // never another character's picture.
    void Init(int owner, const AssetRef& ownerAvatar);
    // Shows a picture record; the blur cover shows its blurred copy ("_blur" beside it).
    void Show(const Selfie& picture);
    static std::string BlurredPath(const std::string& path);
    void OnClick();
    void OnUnlockClick();
    bool locked() const;
};

}  // namespace brondel
