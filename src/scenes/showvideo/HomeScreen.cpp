#include "home/HomeUI.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::Vector2;
using namespace build;

namespace {

constexpr float kDisc = 200;
// The call button's icon and words, centred on the 760 wide button.
constexpr float kCallRow = 600;
// Narrower than the 320 pitch of the menu, so neighbouring labels never meet.
constexpr float kLabelWidth = 300;

// A round menu button: a coloured disc with a white icon and a label under it.
ButtonBase& MenuButton(GameObject& parent, const char* name, Vector2 position, const char* icon, const char* label, const char* colour) {
    ButtonBase& button = Button(parent, name, {kDisc, kDisc}, position, "pictures/ui/circle.png", Hex(colour));
    Picture(Node(button.gameObject(), "Icon", {110, 110}), icon).raycastTarget = false;
    Localized(Node(button.gameObject(), "Label", {kLabelWidth, 64}, {0, -kDisc / 2 - 48}), label, 40, kWhite);
    return button;
}

}  // namespace

void BuildHome(GameObject& hud, HUD& hub) {
    HomeUI& home = Screen<HomeUI>(hud, "HomeUI", "pictures/ui/bg_home.png");
    GameObject& root = home.gameObject();
    // Everything stands above the bottom bar, which itself stands above the banner's strip.
    // The logo keeps below the 110 px at the top where the offline strip shows.
    Picture(Node(root, "Logo", {180, 180}, {0, 745}), "pictures/ui/logo.png").raycastTarget = false;
    Label(Node(root, "Title", {900, 110}, {0, 600}), "Brondel", 96, kWhite).bold = true;
    Localized(Node(root, "Subtitle", {900, 70}, {0, 512}), "Calls from your favourite characters", 42, Hex("#e8ddff"));

    ButtonBase& call = Button(root, "btnVideoCall", {760, 200}, {0, 340}, "pictures/ui/pill.png", Hex("#15803d"));
    IconAndWords(call.gameObject(), "Label", {kCallRow, 100}, {}, "pictures/ui/video_marker.png", 120, kWhite, "Video call", 64, kWhite, 30)
        .bold = true;
    home.btnVideoCall = call.SelfRef<ButtonBase>();

    // The recorded reactions and the character's own videos, between the call and the menu.
    ButtonBase& mine = Button(root, "btnMyVideo", {420, 126}, {-225, 140}, "pictures/ui/pill.png", Hex("#ffffff", 0.16f));
    IconAndWords(mine.gameObject(), "Label", {370, 70}, {}, "pictures/ui/icon_my_videos.png", 70, kWhite, "My videos", 36, kWhite, 14)
        .bold = true;
    home.btnMyVideo = mine.SelfRef<ButtonBase>();
    ButtonBase& watch = Button(root, "btnBrondelVideo", {420, 126}, {225, 140}, "pictures/ui/pill.png", Hex("#ffffff", 0.16f));
    IconAndWords(watch.gameObject(), "Label", {370, 70}, {}, "pictures/ui/video_marker.png", 70, kWhite, "Brondel videos", 36, kWhite, 14)
        .bold = true;
    home.btnBrondelVideo = watch.SelfRef<ButtonBase>();

    // Two rows on a 330 pitch, the labels well clear of the row below.
    home.btnMessage = MenuButton(root, "btnMessage", {-320, -80}, "pictures/ui/icon_chat.png", "Chat", "#3b82f6").SelfRef<ButtonBase>();
    home.btnGuess = MenuButton(root, "btnGuess", {0, -80}, "pictures/ui/icon_guess.png", "Guess", "#c2410c").SelfRef<ButtonBase>();

    // The spam toggle's first child is its "on" icon, the second its "off" icon.
    ButtonBase& spam = Button(root, "btnSpam", {kDisc, kDisc}, {320, -80}, "pictures/ui/circle.png", Hex("#ef4444"));
    Picture(Node(spam.gameObject(), "On", {110, 110}), "pictures/ui/phone_glyph.png").raycastTarget = false;
    GameObject& off = Node(spam.gameObject(), "Off", {110, 110});
    Picture(off, "pictures/ui/icon_spam_off.png").raycastTarget = false;
    off.SetActive(false);
    Localized(Node(spam.gameObject(), "Label", {kLabelWidth, 64}, {0, -kDisc / 2 - 48}), "Spam call", 40, kWhite);
    home.btnSpam = spam.SelfRef<ButtonBase>();

    home.btnSetting =
        MenuButton(root, "btnSetting", {-320, -410}, "pictures/ui/icon_settings.png", "Settings", "#6b7280").SelfRef<ButtonBase>();
    home.btnSchedule =
        MenuButton(root, "btnSchedule", {0, -410}, "pictures/guess/ui/clock.png", "Schedule", "#8b5cf6").SelfRef<ButtonBase>();
    home.btnLanguage =
        MenuButton(root, "btnLanguage", {320, -410}, "pictures/ui/icon_language.png", "Language", "#0f766e").SelfRef<ButtonBase>();

    // The past calls, in the corner beside the logo, clear of the offline strip above.
    ButtonBase& history = Button(root, "btnHistory", {126, 126}, {440, 760}, "pictures/ui/circle.png", Hex("#ffffff", 0.18f));
    Picture(Node(history.gameObject(), "Icon", {76, 76}), "pictures/ui/icon_history.png").raycastTarget = false;
    home.btnHistory = history.SelfRef<ButtonBase>();

    // The first-run hint points at the call button's end, beside its words (which keep to
    // the middle of the button) and clear of the video pills below it.
    GameObject& hand = Node(root, "HandSign", {170, 170}, {kCallRow / 2 + 95, 295});
    Picture(hand, "pictures/ui/icon_hand.png").raycastTarget = false;
    hand.SetActive(false);
    home.HandSign = hand.SelfRef();
    hub.Home = home.SelfRef<HomeUI>();
}

}  // namespace brondel::showvideo
