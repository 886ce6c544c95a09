#include "framework/EventDispatcher.h"
#include "media/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/GraphicRaycaster.h"
#include "scenes/FeatureWiring.h"
#include "scenes/SceneList.h"
#include "scenes/UiBuild.h"
#include "scenes/showvideo/CallWatch.h"
#include "scenes/showvideo/ModeNavigation.h"
#include "scenes/showvideo/PopupBuild.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "schedule/RandomCall.h"
#include "ui/HUD.h"

namespace brondel {

void BuildShowVideoScene(platform::Scene& scene) {
    using platform::GameObject;
    LinkFeatures(scene.engine());
    scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    // The call scene's effects, with the settings' sound switch; it survives later loads.
    if (!SoundManager::HasInstance()) scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    GameObject& canvas = build::Canvas(scene, "Canvas");
    canvas.AddComponent<platform::GraphicRaycaster>();

    // The hub wakes after its screens, so they are all in place when it opens home.
    GameObject& hudObject = build::Stretch(canvas, "HUD");
    hudObject.SetActive(false);
    HUD& hub = hudObject.AddComponent<HUD>();

    // Sibling order is draw order: later screens cover earlier ones.
    showvideo::BuildHome(hudObject, hub);
    showvideo::BuildLists(hudObject, hub);
    showvideo::BuildChat(hudObject, hub);
    showvideo::BuildGuess(hudObject, hub);
    showvideo::BuildMyVideos(hudObject, hub);
    showvideo::BuildSchedule(hudObject, hub);
    showvideo::BuildCallerForm(hudObject, hub);
    showvideo::BuildCallHistory(hudObject, hub);
    showvideo::BuildPopups(hudObject, hub);
    showvideo::BuildRateOffer(hudObject, hub);
    GameObject& popupLayer = build::Canvas(scene, "Popups", 10);
    popupLayer.AddComponent<platform::GraphicRaycaster>();
    showvideo::BuildPopupLayer(popupLayer, hub);
    // A call shows above every panel, popup and tab, the mode chooser included (it hides
    // the hub's whole layer); only the offline strip, a status line, lies above it.
    GameObject& callLayer = build::Canvas(scene, "Calls", 20);
    callLayer.AddComponent<platform::GraphicRaycaster>();
    showvideo::BuildCall(callLayer, hub);
    showvideo::BuildInCall(callLayer, hub);
    GameObject& statusLayer = build::Canvas(scene, "Status", 30);
    statusLayer.AddComponent<platform::GraphicRaycaster>();
    showvideo::BuildOfflineStrip(statusLayer);
    showvideo::BuildAdSlots(hudObject, hub);

    hub.randomCall = build::Stretch(hudObject, "RandomCall").AddComponent<RandomCall>().SelfRef<RandomCall>();
    hudObject.SetActive(true);
    showvideo::BuildModeNavigation(canvas, hudObject);
    showvideo::WatchIdleCaller(hub, hudObject, popupLayer);
}

}  // namespace brondel
