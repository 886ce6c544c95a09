/*
 * Lays out the letters menu: two theme cards, a drawing button, a rating button, a way back and a
 * hidden cover for the ad wait. AlphabitMain on the root object is the centre of it: the builder
 * fills its fields with references to the parts, and the menu's buttons call back into it through
 * a checked reference. Covers come from the engine's ContentLibrary, whose video lists may be
 * absent, in which case the cards are still built without a picture. The root is switched on only
 * after everything is wired.
 */
#include <string>

#include "ads/PopupLoadInter.h"
#include "data/ContentLibrary.h"
#include "framework/EventDispatcher.h"
#include "games/alphabet/AlphabitMain.h"
#include "games/alphabet/VideoItem.h"
#include "home/GameModeChose.h"
#include "media/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/TweenAnimation.h"
#include "scenes/SceneList.h"
#include "scenes/game/GameBuild.h"
#include "ui/controls/BackKey.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

using platform::GameObject;
using platform::Vector2;
using namespace build;
using namespace gamebuild;

namespace {

// A big theme card: the theme's first cover, its name and a play badge.
VideoItem& ThemeCard(GameObject& root, const char* name, Vector2 position, const char* colour, const char* label, const VideoData* first) {
    const Vector2 size{900, 400};
    Shadow(root, size, position);
    GameObject& card = Card(root, name, size, position, Hex(colour));
    auto& item = card.AddComponent<VideoItem>();
    platform::Image& cover = Picture(Node(card, "coverImage", {440, 330}, {-200, 0}), "");
    cover.raycastTarget = false;
    item.coverImage = cover.SelfRef<platform::Image>();
    // Comes after coverImage is set, so the item already has its picture when it takes the entry.
    // With no entry the card keeps an empty cover and still shows its name and play badge.
    if (first) item.OnInit(*first);
    Localized(Node(card, "Label", {380, 110}, {230, 60}), label, 76, kWhite).bold = true;
    GameObject& play = Node(card, "Play", {150, 150}, {230, -90});
    Picture(play, kCircle, kWhite).raycastTarget = false;
    Picture(Node(play, "Icon", {80, 80}, {6, 0}), GamePicture("ctl_play"), Hex(colour)).raycastTarget = false;
    return item;
}

// The "loading ad" cover between the drawing button and its interstitial. It never takes
// taps: hidden it is only transparent, and a hidden cover must not swallow the menu's.
PopupLoadInter& LoadingAdCover(GameObject& root) {
    GameObject& cover = Stretch(root, "PopupLoadInter");
    auto& popup = cover.AddComponent<PopupLoadInter>();
    platform::CanvasGroup& group = Group(cover, 0, false);
    group.blocksRaycasts = false;
    popup.canvasGroup = group.SelfRef<platform::CanvasGroup>();
    GameObject& panel = Stretch(cover, "content");
    Fill(panel, Hex("#1f1b4d", 0.6f)).raycastTarget = false;
    const Vector2 size{720, 420};
    Shadow(panel, size, {});
    GameObject& card = Card(panel, "Card", size, {}, kWhite);
    card.GetComponent<platform::Image>()->raycastTarget = false;
    GameObject& spinner = Node(card, "Star", {150, 150}, {0, 70});
    Picture(spinner, GamePicture("icon_star"), Hex("#8b5cf6")).raycastTarget = false;
    auto& spin = spinner.AddComponent<platform::TweenAnimation>();
    spin.animationType = platform::TweenAnimationType::Rotate;
    spin.endFloat = -360;
    spin.duration = 1.2;
    spin.ease = platform::Ease::Linear;
    spin.loops = platform::kInfiniteLoops;
    Localized(Node(card, "Text", {640, 90}, {0, -110}), "Loading ad...", 52, Hex("#2e2a5c")).bold = true;
    // Only the inner panel is switched off; the cover carrying the popup component stays active
    // and holds a reference to the panel.
    panel.SetActive(false);
    popup.content = panel.SelfRef();
    return popup;
}

// Gives the first entry in list order whose index is not negative: with indexes -1, 0, 1 it is the
// second. The result is null for a missing asset or when no entry qualifies. It points into the
// asset's own list, so it is good only while that list lives unchanged.
const VideoData* FirstLevel(const std::shared_ptr<VideoAsset>& asset) {
    if (!asset) return nullptr;
    for (const VideoData& entry : asset->dataList)
        if (entry.index >= 0) return &entry;
    return nullptr;
}

}  // namespace

void BuildGameScene(platform::Scene& scene) {
    platform::Engine& engine = scene.engine();
    const ContentLibrary& content = engine.State<ContentLibrary>();
    scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    // Added only when no instance exists, so entering the scene again does not pile up audio
    // managers.
    if (!AudioManager::HasInstance()) scene.CreateObject("AudioManager").AddComponent<AudioManager>();

    GameObject& canvas = Canvas(scene, "Canvas");
    canvas.AddComponent<platform::GraphicRaycaster>();
    GameObject& root = Stretch(canvas, "AlphabitMain");
    // Inactive until the last step, so the components are not running while their references are
    // still empty.
    root.SetActive(false);
    auto& menu = root.AddComponent<AlphabitMain>();
    Picture(Stretch(root, "Background"), GamePicture("bg_game")).preserveAspect = false;

    // The way back to the calls is the mode chooser's home button.
    auto& chooser = root.AddComponent<GameModeChose>();
    GameObject& back = RoundIcon(root, "btnBack", {-430, 800}, 130, "ctl_prev", Hex("#0c4a6e", 0.6f));
    chooser.homeBtn = Tap(back, nullptr).SelfRef<ButtonBase>();
    platform::Engine* host = &engine;
    root.AddComponent<BackKey>().onBack = [host] { host->Scenes().LoadScene(GameModeChose::CALL); };
    GameObject& rate = RoundIcon(root, "btnRate", {430, 800}, 130, "icon_star", Hex("#b45309"));
    platform::Ref<AlphabitMain> self = menu.SelfRef<AlphabitMain>();
    Tap(rate, [self] {
        if (self) self->Rate();
    });

    GameObject& mascot = Node(root, "Mascot", {300, 225}, {0, 620});
    platform::Image& mascotPicture = Picture(mascot, "");
    mascotPicture.raycastTarget = false;
    menu.LoadingAlfabitImage = mascotPicture.SelfRef<platform::Image>();
    // Takes the cover path of each video that has one, in list order and whatever its index,
    // unlike FirstLevel.
    if (content.videos)
        for (const VideoData& entry : content.videos->dataList)
            if (!entry.coverImage.empty()) menu.Alfabits.push_back(entry.coverImage.path);
    // Dark ink: white words do not read on the light sky of the backdrop.
    Localized(Node(root, "Title", {960, 120}, {0, 445}), "Learn the letters", 84, Hex("#1e1b4b")).bold = true;

    // The card is 400 tall around y = 175 and so ends at -25; the next runs from -65 to -465, and
    // the drawing card starts at -500. Moving one changes the gaps of 40 and 35.
    VideoItem& letters = ThemeCard(root, "btnLetters", {0, 175}, "#c2410c", "Letters", FirstLevel(content.videos));
    Tap(letters.gameObject(), [self] {
        if (self) self->PlayFristTheme();
    });
    VideoItem& words = ThemeCard(root, "btnWords", {0, -265}, "#15803d", "Words", FirstLevel(content.videoWords));
    Tap(words.gameObject(), [self] {
        if (self) self->PlaySecondTheme();
    });

    // The last card ends well above the bottom banner.
    const Vector2 drawSize{900, 200};
    Shadow(root, drawSize, {0, -600});
    GameObject& drawing = Card(root, "btnDrawing", drawSize, {0, -600}, Hex("#8b5cf6"));
    // The handler reads interactable at the moment of the press, by which time btnDrawing has been
    // assigned; a disabled button starts nothing.
    menu.btnDrawing = Tap(drawing, [self] {
                          if (self && self->btnDrawing && self->btnDrawing->interactable) self->PlayDrawing();
                      }).SelfRef<ButtonBase>();
    Picture(Node(drawing, "Icon", {130, 130}, {-300, 0}), GamePicture("icon_brush")).raycastTarget = false;
    Localized(Node(drawing, "Label", {560, 100}, {90, 0}), "Draw", 68, kWhite).bold = true;
    // Added after the icon and label, so it dims them. Neither it nor the lock is a raycast
    // target, so they do not take the press from the card's button, where interactable decides.
    GameObject& block = Card(drawing, "objBlock", drawSize, {}, Hex("#1f1b4d", 0.55f));
    block.GetComponent<platform::Image>()->raycastTarget = false;
    Picture(Node(block, "Lock", {120, 120}, {330, 0}), GamePicture("badge_lock")).raycastTarget = false;
    menu.objBlock = block.SelfRef();
    LoadingAdCover(root);

    root.SetActive(true);
}

}  // namespace brondel
