/*
 * Builds a page that only announces a feature: a canvas with a backdrop, a title and one shadowed
 * card holding an icon and a short text. Both ways out, the round button and the back key, run the
 * same handler, which loads the game scene.
 */
#include "framework/EventDispatcher.h"
#include "framework/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/GraphicRaycaster.h"
#include "scenes/SceneList.h"
#include "scenes/game/GameBuild.h"
#include "ui/controls/BackKey.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

using platform::GameObject;
using namespace build;
using namespace gamebuild;

// The drawing mode is not built yet: the scene says so and leads back to the menu.
void BuildAlbumScene(platform::Scene& scene) {
    scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    GameObject& canvas = Canvas(scene, "Canvas");
    canvas.AddComponent<platform::GraphicRaycaster>();
    GameObject& root = Stretch(canvas, "Album");
    Picture(Stretch(root, "Background"), GamePicture("bg_game")).preserveAspect = false;
    platform::Engine* engine = &scene.engine();
    // Both copies of the handler hold the engine pointer by value, so they do not depend on this
    // function's locals once it has returned.
    const auto toMenu = [engine] { engine->Scenes().LoadScene(SceneName::Game); };
    Tap(RoundIcon(root, "btnBack", {-430, 800}, 130, "ctl_prev", Hex("#ffffff", 0.3f)), toMenu);
    root.AddComponent<BackKey>().onBack = toMenu;
    Localized(Node(root, "Title", {960, 120}, {0, 560}), "Drawing", 84, kWhite).bold = true;
    const platform::Vector2 size{860, 760};
    // Comes before the card under the same parent, with the same size and position, so it lies
    // beneath it.
    Shadow(root, size, {0, 40});
    GameObject& card = Card(root, "Card", size, {0, 40}, Hex("#8b5cf6"));
    GameObject& disc = Node(card, "Disc", {320, 320}, {0, 130});
    Picture(disc, kCircle, {1, 1, 1, 0.25f}).raycastTarget = false;
    Picture(Node(disc, "Icon", {200, 200}), GamePicture("icon_brush")).raycastTarget = false;
    Localized(Node(card, "Text", {760, 200}, {0, -200}), "Colouring pages are coming soon.", 56, kWhite).bold = true;
}

}  // namespace brondel
