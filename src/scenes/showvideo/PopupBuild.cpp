/*
 * Makes the pieces that the call scene's dialogs are put together from, and fills the popup layer
 * with those dialogs. A dialog is built from back to front: the dim, then the card, then the
 * controls on the card, because later siblings draw over earlier ones. The button helpers return
 * the new component by reference, so a builder can adjust it and store it on its dialog.
 */
#include "scenes/showvideo/PopupBuild.h"

#include "platform/core/Scene.h"
#include "platform/ui/GraphicRaycaster.h"
#include "scenes/game/GameBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::Vector2;
using namespace build;

ButtonBase& DimButton(GameObject& popup) {
    GameObject& dim = Stretch(popup, "btnOff");
    Fill(dim, Hex("#0b0620", 0.62f)).raycastTarget = true;
    ButtonBase& button = dim.AddComponent<ButtonBase>();
    button.IgnoreInternet = false;
    button.clickScale = 1.0f;
    return button;
}

GameObject& PopupCard(GameObject& popup, Vector2 size, Vector2 position, const char* name) {
    // The shadow comes first so that it lies behind the card.
    gamebuild::Shadow(popup, size, position);
    GameObject& card = gamebuild::Card(popup, name, size, position, kWhite);
    // The card takes the taps that land on it, so they never reach the dim behind it.
    card.GetComponent<platform::Image>()->raycastTarget = true;
    return card;
}

ButtonBase& PopupButton(GameObject& parent, const std::string& name, Vector2 size, Vector2 position, platform::Color colour) {
    GameObject& object = Node(parent, name, size, position);
    Picture(object, gamebuild::CardPicture(size), colour).preserveAspect = false;
    ButtonBase& button = object.AddComponent<ButtonBase>();
    button.IgnoreInternet = false;
    button.clickScale = 0.97f;
    return button;
}

ButtonBase& PopupPill(GameObject& parent, const char* name, Vector2 size, Vector2 position, platform::Color colour, const char* label) {
    ButtonBase& button = Button(parent, name, size, position, "pictures/ui/pill.png", colour);
    button.IgnoreInternet = false;
    // The label leaves 30 px free at either end and takes 60% of the height: a 560 x 130 pill gets
    // a 500 x 78 label.
    Localized(Node(button.gameObject(), "Label", {size.x - 60, size.y * 0.6f}), label, 52, kWhite).bold = true;
    return button;
}

ButtonBase& CloseCross(GameObject& card, Vector2 position, const char* name) {
    // A small disc on the card's corner, taking the taps of a fingertip around it.
    GameObject& target = Node(card, name, {126, 126}, position);
    // The invisible 126 px square takes the tap, 15 px beyond the 96 px disc on each side; the two
    // pictures give up their own taps to it.
    Fill(target, {1, 1, 1, 0}).raycastTarget = true;
    ButtonBase& button = target.AddComponent<ButtonBase>();
    button.IgnoreInternet = false;
    Picture(Node(target, "Disc", {96, 96}), "pictures/ui/circle.png", Hex("#eeeaf6")).raycastTarget = false;
    Picture(Node(target, "Icon", {52, 52}), "pictures/ui/icon_close.png", Hex("#6f6689")).raycastTarget = false;
    return button;
}

void BuildPopupLayer(GameObject& layer, HUD& hub) {
    // Build order is also stacking order, so a dialog built later lies in front of an earlier one.
    BuildSettingsPopup(layer, hub);
    BuildLanguagePopup(layer, hub);
    BuildRingtonePopup(layer, hub);
    BuildRatePopups(layer, hub);
    BuildConnectivity(layer, hub);
}

}  // namespace brondel::showvideo
