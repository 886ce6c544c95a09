#include "home/HomeUI.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::Vector2;
using namespace build;

namespace {

// A round menu button: a coloured disc with a white icon and a label under it.
ButtonBase& MenuButton(GameObject& parent, const char* name, Vector2 position, const char* icon, const char* label,
                       const char* colour) {
    ButtonBase& button = Button(parent, name, {260, 260}, position, "pictures/ui/circle.png", Hex(colour));
    Picture(Node(button.gameObject(), "Icon", {140, 140}), icon).raycastTarget = false;
    Localized(Node(button.gameObject(), "Label", {360, 70}, {0, -185}), label, 44, kWhite);
    return button;
}

}  // namespace

void BuildHome(GameObject& hud, HUD& hub) {
    HomeUI& home = Screen<HomeUI>(hud, "HomeUI", "pictures/ui/bg_home.png");
    GameObject& root = home.gameObject();
    Picture(Node(root, "Logo", {220, 220}, {0, 700}), "pictures/ui/logo.png").raycastTarget = false;
    Label(Node(root, "Title", {900, 110}, {0, 530}), "Brondel", 96, kWhite).bold = true;
    Localized(Node(root, "Subtitle", {900, 70}, {0, 450}), "Calls from your favourite characters", 42, Hex("#e8ddff"));

    ButtonBase& call = Button(root, "btnVideoCall", {760, 220}, {0, 160}, "pictures/ui/pill.png", Hex("#25d366"));
    Picture(Node(call.gameObject(), "Icon", {120, 120}, {-250, 0}), "pictures/ui/video_marker.png").raycastTarget = false;
    Localized(Node(call.gameObject(), "Label", {480, 100}, {70, 0}), "Video call", 64, kWhite).bold = true;

    home.btnMessage = MenuButton(root, "btnMessage", {-270, -250}, "pictures/ui/icon_chat.png", "Chat", "#3b82f6").SelfRef<ButtonBase>();
    MenuButton(root, "btnGuess", {0, -250}, "pictures/ui/icon_guess.png", "Guess", "#f59e0b");
    MenuButton(root, "btnSpam", {270, -250}, "pictures/ui/phone_glyph.png", "Spam call", "#ef4444");
    MenuButton(root, "btnSetting", {-135, -620}, "pictures/ui/icon_settings.png", "Settings", "#6b7280");
    MenuButton(root, "btnLanguage", {135, -620}, "pictures/ui/icon_language.png", "Language", "#14b8a6");
    GameObject& hand = Node(root, "HandSign", {160, 160}, {200, 60});
    Picture(hand, "pictures/ui/swipe_up.png").raycastTarget = false;
    hand.SetActive(false);
    hub.Home = home.SelfRef<HomeUI>();
}

}  // namespace brondel::showvideo
