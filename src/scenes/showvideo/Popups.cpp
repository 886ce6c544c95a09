#include "chat/SpawnPopUpMess.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::Vector2;

namespace {

// The incoming-message card at the top of the screen, narrower than the space between
// the lists' back and settings buttons (their outer 150 px at each side), so both stay in
// reach while it shows; it leaves the rows below alone. Only the card takes taps, so the
// screen under it stays usable around it.
SpawnPopUpMess& BuildMessagePopup(GameObject& hud) {
    using namespace build;
    auto& popup = Screen<SpawnPopUpMess>(hud, "SpawnPopUpMess", nullptr);
    constexpr Vector2 kCard{760, 210};
    constexpr float kHalf = kCard.x / 2;
    GameObject& card = Node(popup.gameObject(), "Card", kCard, {0, 960 - 14 - kCard.y / 2});
    Picture(card, "pictures/ui/card_row.png").preserveAspect = false;
    GameObject& ring = Node(card, "AvatarRing", {150, 150}, {-kHalf + 95, 0});
    Picture(ring, "pictures/ui/circle.png", Hex("#e6defa")).raycastTarget = false;
    platform::Image& avatar = Picture(Node(card, "avatar", {140, 140}, {-kHalf + 95, 0}), "pictures/ui/avatar_placeholder.png");
    avatar.ellipse = true;
    avatar.raycastTarget = false;
    popup.avatar = avatar.SelfRef<platform::Image>();
    // The words between the picture and the reply pill.
    constexpr float kWordsLeft = -kHalf + 185, kWordsRight = kHalf - 165;
    constexpr float kWordsX = (kWordsLeft + kWordsRight) / 2, kWordsWidth = kWordsRight - kWordsLeft;
    platform::Text& title =
        Localized(Node(card, "Title", {kWordsWidth, 56}, {kWordsX, 56}), "New message", 36, Hex("#6c3ed2"), platform::TextAlignment::Left);
    title.bold = true;
    title.raycastTarget = false;
    platform::Text& text =
        Shrinking(Label(Node(card, "textMess", {kWordsWidth, 110}, {kWordsX, -26}), "", 38, Hex("#2a2140"), platform::TextAlignment::Left));
    text.raycastTarget = false;
    popup.textMess = text.SelfRef<platform::Text>();
    GameObject& reply = Node(card, "Reply", {140, 80}, {kHalf - 90, 0});
    Picture(reply, "pictures/ui/pill_short.png", Hex("#15803d")).raycastTarget = false;
    Localized(Stretch(reply, "Label", 6), "Reply", 32, kWhite).bold = true;
    popup.acceptButton = card.AddComponent<ButtonBase>().SelfRef<ButtonBase>();
    popup.card = platform::RectOf(card).SelfRef<platform::RectTransform>();
    return popup;
}

}  // namespace

void BuildPopups(GameObject& hud, HUD& hub) {
    BuildDeletePopup(hud, hub);
    hub.PopUpMessage = BuildMessagePopup(hud).SelfRef<SpawnPopUpMess>();

    GameObject& lockFrame = build::Stretch(hud, "LockFrame");
    // Starts inactive; the hub's reference is the handle for turning it on.
    lockFrame.SetActive(false);
    hub.LockFrame = lockFrame.SelfRef();
}

}  // namespace brondel::showvideo
