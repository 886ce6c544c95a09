#include "framework/EventDispatcher.h"
#include "games/letter/SwipeDetector.h"
#include "media/AudioManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/GraphicRaycaster.h"
#include "scenes/FeatureWiring.h"
#include "scenes/SceneList.h"
#include "scenes/letter/LetterBuild.h"

namespace brondel {

void BuildLetterScene(platform::Scene& scene) {
    using platform::GameObject;
    LinkFeatures(scene.engine());
    scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    // The wizard's clicks, stamp and bell; without it the first sound made a stand-in.
    if (!AudioManager::HasInstance()) scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    // One swipe is one move: a long drag would otherwise step through several pages.
    scene.CreateObject("SwipeDetector").AddComponent<letter::SwipeDetector>().detectSwipeOnlyAfterRelease = true;
    GameObject& canvas = build::Canvas(scene, "Canvas");
    canvas.AddComponent<platform::GraphicRaycaster>();

    // The registry wakes after its pages, so every page is in place when it initialises them.
    build::Picture(build::Stretch(canvas, "Background"), "pictures/letter/background.png").preserveAspect = false;
    GameObject& pages = build::Stretch(canvas, "Pages");
    pages.SetActive(false);
    letterscene::Shared shared;
    shared.manager = &pages.AddComponent<UIManager>();
    // Later pages draw over earlier ones; the cover lies over the first page.
    letterscene::BuildQuestions(pages, shared);
    letterscene::BuildLetterPage(pages, shared);
    letterscene::BuildSendPages(pages, shared);
    letterscene::BuildCover(pages, shared);
    pages.SetActive(true);
}

}  // namespace brondel
