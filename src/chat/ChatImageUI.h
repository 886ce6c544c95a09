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

    // The last picture shown by any picture bubble of this run; -1 before the first.
    static int& currentDataIndex(platform::Engine& engine);

    // Draws a picture other than the one shown last and shows it, locked.
    void Init();
    // Shows a picture record; the blur cover shows its blurred copy ("_blur" beside it).
    void Show(const Selfie& picture);
    static std::string BlurredPath(const std::string& path);
    void OnClick();
    void OnUnlockClick();
    bool locked() const;
};

}  // namespace brondel
