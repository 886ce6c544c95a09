/*
 * Shows a character's picture in a chat bubble under a blurred cover. Init draws the picture and
 * covers it; a click on a covered bubble goes through a rewarded ad that lifts the cover, and a
 * click on an open one passes an ad break. Both routes end in ChatUI::ImageButtonOnClick.
 */
#include "chat/ChatImageUI.h"

#include "ads/AdSlots.h"
#include "chat/ChatRandom.h"
#include "chat/ChatUI.h"
#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {
const SelfieAsset* Pictures(platform::Engine& engine) { return CatalogueOf<SelfieAsset>(engine); }
}  // namespace

// Returned by reference, so Init's writes land in ChatRandom, where the next bubble reads the last
// position drawn; -1 matches no position.
int& ChatImageUI::currentDataIndex(platform::Engine& engine) { return ChatRandom::Of(engine).currentDataIndex; }

void ChatImageUI::Init(int owner, const AssetRef& ownerAvatar) {
    const SelfieAsset* pictures = Pictures(engine());
    int& last = currentDataIndex(engine());
    // Holds positions in dataList rather than pictures, so they can be compared with the last one
    // drawn.
    std::vector<int> own;
    if (pictures)
        for (size_t i = 0; i < pictures->dataList.size(); ++i)
            if (pictures->dataList[i].index == owner) own.push_back(static_cast<int>(i));
    // A missing catalogue also ends here, which is why pictures can be used unchecked further
    // down.
    if (own.empty()) {
        Log().Error("[ChatImageUI] character {} has no picture in the catalogue; the bubble shows its avatar", owner);
        Show(Selfie{owner, ownerAvatar, false});
        if (platform::GameObject* blur = blurMask.Get()) blur->SetActive(true);
        last = -1;
        return;
    }
    // Draw among the character's pictures other than the last one shown, so the draw
    // always ends; a character with one picture shows it again.
    std::vector<int> choices;
    for (int position : own)
        if (position != last) choices.push_back(position);
    // With own {4, 7, 9} and last 7 the draw is between 4 and 9; with own {4} and last 4 nothing
    // is left, so the full list is used again.
    if (choices.empty()) choices = own;
    const int drawn = choices[static_cast<size_t>(ChatRandom::Of(engine()).Below(static_cast<int>(choices.size())))];
    Show(pictures->dataList[static_cast<size_t>(drawn)]);
    if (platform::GameObject* blur = blurMask.Get()) blur->SetActive(true);
    last = drawn;
}

// The suffix goes before the extension: "a/b.png" gives "a/b_blur.png". A dot in a folder name is
// no extension, so "v1.2/pic" gives "v1.2/pic_blur".
std::string ChatImageUI::BlurredPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "_blur";
    return path.substr(0, dot) + "_blur" + path.substr(dot);
}

void ChatImageUI::Show(const Selfie& picture) {
    data = picture;
    if (platform::Image* image = imageMessage.Get()) image->sprite = picture.selfieImage.path;
    if (platform::GameObject* blur = blurMask.Get())
        if (auto* cover = blur->GetComponent<platform::Image>()) cover->sprite = BlurredPath(picture.selfieImage.path);
}

// The cover's active state is the lock itself; a bubble without a cover counts as unlocked.
bool ChatImageUI::locked() const {
    const platform::GameObject* blur = blurMask.Get();
    return blur && blur->activeSelf();
}

void ChatImageUI::OnClick() {
    if (locked()) {
        OnUnlockClick();
        return;
    }
    // The path is copied and the engine captured by pointer, so the picture still opens if the
    // bubble is gone when the break ends.
    const std::string picture = data.selfieImage.path;
    auto open = [engine = &engine(), picture] {
        if (ChatUI* chat = SceneInstance<ChatUI>::Find(*engine)) chat->ImageButtonOnClick(picture);
    };
    AdGate::Break("view_chat_image", open);
}

void ChatImageUI::OnUnlockClick() {
    platform::Ref<ChatImageUI> self = SelfRef<ChatImageUI>();
    AdGate::Rewarded("", [self] {
        if (!self) return;
        // Hiding the cover makes locked() false, so later clicks take the ordinary route without
        // another rewarded ad.
        if (platform::GameObject* blur = self->blurMask.Get()) blur->SetActive(false);
        if (ChatUI* chat = SceneInstance<ChatUI>::Find(self->engine())) chat->ImageButtonOnClick(self->data.selfieImage.path);
    });
}

}  // namespace brondel
