#include "home/NoInternetUI.h"
#include "home/PopupInternetConnection.h"
#include "scenes/game/GameBuild.h"
#include "scenes/showvideo/PopupBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

// A slim strip at the top of the screen while the device is offline, with a shortcut to
// the Wi-Fi settings; the app stays usable under it.
void BuildOfflineStrip(GameObject& layer) {
    GameObject& watcher = Stretch(layer, "PopupInternetConnection");
    auto& popup = watcher.AddComponent<PopupInternetConnection>();
    constexpr Vector2 kSize{1020, 96};
    // Deep enough a red for white words on it (and it on white) to read.
    const platform::Color red = Hex("#c62f3c");
    // The strip's margin leaves room for the Wi-Fi pill's fingertip-sized target on the screen.
    GameObject& panel = Node(watcher, "panel", kSize, {0, 960 - kSize.y / 2 - 16});
    Picture(panel, gamebuild::CardPicture(kSize), red).preserveAspect = false;
    Picture(Node(panel, "Icon", {60, 60}, {-kSize.x / 2 + 60, 0}), "pictures/ui/icon_wifi_off.png").raycastTarget = false;
    Localized(Node(panel, "Message", {560, 70}, {-110, 0}), "You are offline", 42, kWhite, TextAlignment::Left).bold = true;
    // The pill is slim to fit the strip; the target around it is a fingertip tall.
    GameObject& target = Node(panel, "btnOk", {240, 126}, {kSize.x / 2 - 130, 0});
    Fill(target, {1, 1, 1, 0}).raycastTarget = true;
    ButtonBase& ok = target.AddComponent<ButtonBase>();
    ok.IgnoreInternet = false;
    Picture(Node(target, "Pill", {220, 72}), "pictures/ui/pill_short.png").preserveAspect = false;
    Localized(Node(target, "Label", {200, 56}), "Wi-Fi", 38, red).bold = true;
    popup.btnOk = ok.SelfRef<ButtonBase>();
    popup.panel = panel.SelfRef();
    panel.SetActive(false);
}

namespace {

void BuildNoInternet(GameObject& layer, HUD& hub) {
    auto& screen = PopupScreen<NoInternetUI>(layer, "NoInternetUI");
    DimButton(screen.gameObject()).interactable = false;
    constexpr Vector2 kSize{880, 900};
    GameObject& card = PopupCard(screen.gameObject(), kSize, {0, 0}, "mainFrame");
    platform::RectTransform& frame = platform::RectOf(card);
    frame.localScale = {0, 0};
    screen.mainFrame = frame.SelfRef<platform::RectTransform>();
    GameObject& disc = Node(card, "IconDisc", {230, 230}, {0, 230});
    Picture(disc, "pictures/ui/circle.png", Hex("#fde8ea")).raycastTarget = false;
    Picture(Node(disc, "Icon", {130, 130}), "pictures/ui/icon_wifi_off.png", Hex("#d93f4c")).raycastTarget = false;
    Localized(Node(card, "Title", {800, 100}, {0, 40}), "No internet connection", 60, Hex(kPopupInk)).bold = true;
    Localized(Node(card, "Message", {800, 130}, {0, -70}), "Check your connection and try again.", 42, Hex(kPopupMuted));
    ButtonBase& ok = PopupPill(card, "btnOK", {600, 130}, {0, -290}, Hex(kPopupAccent), "Wi-Fi settings");
    screen.btnOK = ok.SelfRef<ButtonBase>();
    screen.btnClose = CloseCross(card, {kSize.x / 2 - 80, kSize.y / 2 - 80}, "btnClose").SelfRef<ButtonBase>();
    hub.noInternetUI = screen.SelfRef<NoInternetUI>();
}

}  // namespace

void BuildConnectivity(GameObject& layer, HUD& hub) { BuildNoInternet(layer, hub); }

}  // namespace brondel::showvideo
