/*
 * Adds tabbed modes to the call scene: it gives the hub a canvas group, builds a chooser page and
 * a letter page beside it, and puts the bottom bar over them. GameModeSelect keeps the groups in a
 * list whose order matches the bar's tabs.
 */
#include "scenes/showvideo/ModeNavigation.h"

#include "home/BottomNav.h"
#include "home/BottomNavControl.h"
#include "home/GameModeChose.h"
#include "home/GameModeSelect.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/game/GameBuild.h"
#include "ui/controls/ButtonBase.h"

namespace brondel::showvideo {

using platform::GameObject;
using namespace build;
using namespace gamebuild;

namespace {

void BuildLetterPage(GameObject& page) {
    Picture(Stretch(page, "Background"), GamePicture("bg_game")).preserveAspect = false;
    Localized(Node(page, "Title", {960, 120}, {0, 700}), "Letter", 84, kWhite).bold = true;
    const platform::Vector2 size{760, 820};
    // The shadow has the card's size and place and is made first, so the card draws over it.
    Shadow(page, size, {0, 60});
    GameObject& card = Card(page, "letterBtn", size, {0, 60}, Hex("#047857"));
    ButtonBase& button = Tap(card, nullptr);
    // The disc and its icon let touches through, so a tap on them still presses the card.
    GameObject& disc = Node(card, "Disc", {400, 400}, {0, 110});
    Picture(disc, kCircle, {1, 1, 1, 0.25f}).raycastTarget = false;
    Picture(Node(disc, "Icon", {250, 250}), GamePicture("tab_letter")).raycastTarget = false;
    Localized(Node(card, "Label", {700, 100}, {0, -250}), "Write a letter", 64, kWhite).bold = true;
    // Only the letter button is set: the other modes are a tab away.
    page.AddComponent<GameModeChose>().letterBtn = button.SelfRef<ButtonBase>();
}

}  // namespace

void BuildModeNavigation(GameObject& canvas, GameObject& hudObject) {
    canvas.scene().CreateObject("BottomNavControl").AddComponent<BottomNavControl>();

    GameObject& panels = Stretch(canvas, "GameModeSelect");
    auto& select = panels.AddComponent<GameModeSelect>();
    // The pushes must follow the order of the tabs given to BuildBottomNav: hub, chooser, letter.
    // The hub starts with 1 and true, the other two with 0 and false.
    select.gameModes.push_back(Group(hudObject, 1, true).SelfRef<platform::CanvasGroup>());
    GameObject& chooser = Stretch(panels, "GameModeChose");
    select.gameModes.push_back(Group(chooser, 0, false).SelfRef<platform::CanvasGroup>());
    BuildModeChooserPage(chooser);
    GameObject& letter = Stretch(panels, "LetterMode");
    select.gameModes.push_back(Group(letter, 0, false).SelfRef<platform::CanvasGroup>());
    BuildLetterPage(letter);

    BuildBottomNav(canvas, {{"home", "Home", "navtab_home"}, {"game", "Games", "navtab_game"}, {"letter", "Letter", "navtab_letter"}});
}

}  // namespace brondel::showvideo
