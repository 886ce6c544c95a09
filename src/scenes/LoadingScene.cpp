/*
 * Assembles the loading scene in code: first the app's managers, then the data they serve, then
 * the screen the user sees. Creation order matters, since later steps use references to objects
 * made earlier. The content library feeds both the data manager and the holder of video and
 * character lists. At the end the slider is wired to its fill and handed to LoadingControl.
 */
#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "ads/BannerAdsManager.h"
#include "ads/CloudServicesManager.h"
#include "ads/PopupLoadInter.h"
#include "ads/RemoteConfigControl.h"
#include "app/LoadingControl.h"
#include "app/MainThreadDispatcher.h"
#include "app/Master.h"
#include "app/SceenOrientation.h"
#include "data/ContentPackLoader.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "data/GloabalVirable.h"
#include "media/FlashManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/FeatureWiring.h"
#include "scenes/NotificationDefinitions.h"
#include "scenes/SceneList.h"
#include "scenes/UiBuild.h"
#include "schedule/NotificationManager.h"

namespace brondel {

void BuildLoadingScene(platform::Scene& scene) {
    platform::Engine& engine = scene.engine();
    // Linking can come before the managers exist because the links that need an instance look it
    // up when they are called.
    LinkFeatures(engine);

    // Persistent services first: they wake before the loading screen starts.
    scene.CreateObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    scene.CreateObject("Master").AddComponent<Master>();
    // The ad settings of the last start first, so the ad managers wake with them.
    scene.CreateObject("RemoteConfigControl").AddComponent<RemoteConfigControl>();
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    scene.CreateObject("AdsManager").AddComponent<AdsManager>();
    scene.CreateObject("BannerAdsManager").AddComponent<BannerAdsManager>();
    scene.CreateObject("CloudServicesManager").AddComponent<CloudServicesManager>();
    scene.CreateObject("TimeAds").AddComponent<TimeAds>();

    platform::GameObject& dataObject = scene.CreateObject("DataManager");
    auto& dataManager = dataObject.AddComponent<DataManager>();
    // DataUser sits under the DataManager object, so it shares that object's lifetime in the
    // hierarchy.
    auto& dataUser = scene.CreateObject("DataUser", &dataObject).AddComponent<DataUser>();
    // Must run before the assignments below: the library it returns supplies the asset list here
    // and the video and character lists further down.
    ContentLibrary& content = ContentPackLoader::EnsureLoaded(engine);
    dataManager.assetsList = content.Assets();
    // Replaces the whole list with a single entry, the DataUser just made, referred to through its
    // GameData base.
    dataManager.gameDatasList = {dataUser.SelfRef<GameData>()};

    auto& holder = scene.CreateObject("GloabalVirable").AddComponent<GloabalVirable>();
    holder.videoDatasList = content.videos;
    holder.scaryCharacter = content.characters;

    scene.CreateObject("SceenOrientation").AddComponent<SceenOrientation>();
    scene.CreateObject("FlashManager").AddComponent<FlashManager>();
    // The definitions are assigned after AddComponent returns, so code that runs inside that call
    // does not see them yet.
    scene.CreateObject("NotificationManager").AddComponent<NotificationManager>().data = DefaultNotificationConfig();

    platform::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    // The result is dropped on purpose: the call gives the canvas its RectTransform, which the
    // stretched and placed children are measured against.
    platform::RectOf(canvas);
    canvas.AddComponent<platform::CanvasGroup>();
    // The first child of the canvas, so the logo, title and slider made after it are drawn over
    // it.
    platform::GameObject& background = scene.CreateObject("Background", &canvas);
    platform::RectOf(background).StretchToParent();
    background.AddComponent<platform::Image>().color = {0.11f, 0.09f, 0.22f, 1.0f};
    build::Picture(build::Node(canvas, "Logo", {300, 300}, {0, 260}), "pictures/ui/logo.png").raycastTarget = false;
    build::Label(build::Node(canvas, "Title", {900, 130}, {0, 20}), "Brondel", 110, {1, 1, 1, 1}).bold = true;
    platform::GameObject& sliderObject = scene.CreateObject("Slider", &canvas);
    platform::RectTransform& sliderRect = platform::RectOf(sliderObject);
    sliderRect.sizeDelta = {800, 48};
    // Measured from the centre: on a canvas 1920 high the bottom edge is at -960, so the bar's
    // middle lies 320 above it.
    sliderRect.anchoredPosition = {0, -640};
    // Round ends on the track and on the part filled so far.
    build::Picture(sliderObject, "pictures/ui/bar_round.png", {0.25f, 0.22f, 0.40f, 1.0f}).preserveAspect = false;
    auto& slider = sliderObject.AddComponent<platform::Slider>();
    platform::GameObject& fill = scene.CreateObject("Fill", &sliderObject);
    platform::RectTransform& fillRect = platform::RectOf(fill);
    // Stretching sets both anchors and offsets to the track, so it must come before the right
    // anchor is pulled back to 0; in the other order the bar would start full.
    fillRect.StretchToParent();
    fillRect.anchorMax.x = 0;  // the slider widens it with its value
    build::Picture(fill, "pictures/ui/bar_round.png", {0.98f, 0.76f, 0.18f, 1.0f}).preserveAspect = false;
    slider.fillRect = fillRect.SelfRef<platform::RectTransform>();
    // Created last, because it needs a reference to the finished slider.
    auto& loading = scene.CreateObject("LoadingControl", &canvas).AddComponent<LoadingControl>();
    loading.slider = slider.SelfRef<platform::Slider>();
}

}  // namespace brondel
