#include "chat/SpawnPopUpMess.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;

namespace {

// The incoming-message card near the top of the screen, under the lists' 230 px header so
// their titles and back buttons stay in view; only the card takes taps, so the screen
// under it stays usable around it.
SpawnPopUpMess& BuildMessagePopup(GameObject& hud) {
    using namespace build;
    auto& popup = Screen<SpawnPopUpMess>(hud, "SpawnPopUpMess", nullptr);
    constexpr float kHeaderBottom = 960 - 230;
    constexpr float kCardHeight = 230;
    GameObject& card = Node(popup.gameObject(), "Card", {1000, kCardHeight}, {0, kHeaderBottom - 20 - kCardHeight / 2});
    Picture(card, "pictures/ui/card_row.png").preserveAspect = false;
    GameObject& ring = Node(card, "AvatarRing", {166, 166}, {-385, 0});
    Picture(ring, "pictures/ui/circle.png", Hex("#e6defa")).raycastTarget = false;
    platform::Image& avatar = Picture(Node(card, "avatar", {154, 154}, {-385, 0}), "pictures/ui/avatar_placeholder.png");
    avatar.ellipse = true;
    avatar.raycastTarget = false;
    popup.avatar = avatar.SelfRef<platform::Image>();
    platform::Text& title =
        Localized(Node(card, "Title", {520, 60}, {-20, 58}), "New message", 38, Hex("#6c3ed2"), platform::TextAlignment::Left);
    title.bold = true;
    title.raycastTarget = false;
    platform::Text& text = Label(Node(card, "textMess", {540, 120}, {-10, -28}), "", 40, Hex("#2a2140"), platform::TextAlignment::Left);
    text.raycastTarget = false;
    popup.textMess = text.SelfRef<platform::Text>();
    GameObject& reply = Node(card, "Reply", {170, 90}, {380, 0});
    Picture(reply, "pictures/ui/pill_short.png", Hex("#25d366")).raycastTarget = false;
    Localized(Stretch(reply, "Label", 6), "Reply", 34, kWhite).bold = true;
    popup.acceptButton = card.AddComponent<ButtonBase>().SelfRef<ButtonBase>();
    popup.card = platform::RectOf(card).SelfRef<platform::RectTransform>();
    return popup;
}

}  // namespace

void BuildPopups(GameObject& hud, HUD& hub) {
    BuildDeletePopup(hud, hub);
    hub.PopUpMessage = BuildMessagePopup(hud).SelfRef<SpawnPopUpMess>();

    GameObject& lockFrame = build::Stretch(hud, "LockFrame");
    lockFrame.SetActive(false);
    hub.LockFrame = lockFrame.SelfRef();
}

}  // namespace brondel::showvideo
