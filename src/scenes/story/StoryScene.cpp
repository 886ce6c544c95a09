/*
 * Builds the story scene, a full-screen video player for levels with its controls, hints, loading
 * cover, dialogs and download overlay. VideoManger is the centre: the builder fills its references
 * to the parts, and most controls call back into it through weak references that are checked at
 * the tap. The dialogs are registered with the UIManager, which also gets the back key's fallback.
 * The whole tree hangs under one root that stays inactive until the last reference is set.
 * Children are created from back to front, so the order of the blocks decides what covers what.
 */
#include <memory>
#include <string>

#include "ads/CharacterItemNativeAds.h"
#include "data/ContentLibrary.h"
#include "data/GloabalVirable.h"
#include "framework/EventDispatcher.h"
#include "games/alphabet/LevelItem.h"
#include "games/alphabet/PanelHandle.h"
#include "games/alphabet/PopupFailed.h"
#include "games/alphabet/PopupLevel.h"
#include "games/alphabet/PopupPreview.h"
#include "games/alphabet/PopupReward.h"
#include "games/alphabet/TutorialHandle.h"
#include "games/alphabet/VideoManger.h"
#include "media/AudioManager.h"
#include "media/PictureGate.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/gfx/Texture.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenAnimation.h"
#include "scenes/ListRow.h"
#include "scenes/SceneList.h"
#include "scenes/game/GameBuild.h"
#include "ui/alphabet/UIManager.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

using platform::GameObject;
using platform::Vector2;
using namespace build;
using namespace gamebuild;

namespace {

const platform::Color kInk = Hex("#3b2a80");

template <typename T>
T& Dialog(GameObject& parent, const char* name) {
    // The dialog fills the screen and starts invisible through its canvas group, with alpha 0 and
    // taps off, while its object stays active. The dim is the first child, so the card a builder
    // adds later lies over it.
    GameObject& object = Stretch(parent, name);
    auto& dialog = object.AddComponent<T>();
    dialog.canvasGroup = Group(object, 0, false).template SelfRef<platform::CanvasGroup>();
    Fill(Stretch(object, "Dim"), {0.05f, 0.03f, 0.15f, 0.7f});
    return dialog;
}

GameObject& WhiteCard(GameObject& parent, Vector2 size, Vector2 position = {}) {
    // The shadow is a separate sibling made first, so it lies under the card. Only the card is
    // returned: moving it later would leave the shadow behind.
    Shadow(parent, size, position);
    return Card(parent, "Card", size, position, kWhite);
}

// A pill button with a label.
ButtonBase& PillButton(GameObject& parent, const char* name, Vector2 position, const char* label, const char* colour,
                       std::function<void()> onClick) {
    // The size is fixed at 420 by 140, so two pills side by side need centres more than 420 apart;
    // the preview dialog uses -230 and 230.
    GameObject& button = Node(parent, name, {420, 140}, position);
    Picture(button, "pictures/ui/pill.png", Hex(colour)).preserveAspect = false;
    Localized(Node(button, "Label", {380, 90}), label, 54, kWhite).bold = true;
    return Tap(button, std::move(onClick));
}

// A hint bubble with a bouncing pointer towards the control it explains.
GameObject& Hint(GameObject& parent, const char* name, Vector2 position, const char* text, float pointerX) {
    GameObject& hint = Node(parent, name, {620, 150}, position);
    Picture(hint, "pictures/ui/pill.png", Hex("#ffd23f")).preserveAspect = false;
    // The bubble and its arrow let taps through, so a hint does not block what lies beneath it.
    hint.GetComponent<platform::Image>()->raycastTarget = false;
    Localized(Node(hint, "Text", {580, 120}), text, 40, kInk).bold = true;
    // The bubble's lower edge is at -75 and the arrow is 80 high, so at y = -115 it hangs right
    // under the bubble.
    GameObject& pointer = Node(hint, "Pointer", {80, 80}, {pointerX, -115});
    platform::Image& arrow = Picture(pointer, GamePicture("ctl_next"), Hex("#ffd23f"));
    arrow.raycastTarget = false;
    // A quarter turn clockwise makes the "next" arrow point down at the control.
    platform::RectOf(pointer).localRotation = -90;
    auto& bounce = pointer.AddComponent<platform::TweenAnimation>();
    bounce.animationType = platform::TweenAnimationType::AnchorMove;
    // The end point is a position and not an offset, so it repeats pointerX to keep the movement
    // vertical. The arrow sinks from -115 to -145 and, with the yoyo loop, comes back the same
    // way.
    bounce.endVector = {pointerX, -145};
    bounce.duration = 0.4;
    bounce.loops = platform::kInfiniteLoops;
    bounce.loopType = platform::LoopType::Yoyo;
    hint.SetActive(false);
    return hint;
}

PrefabRef LevelTile() {
    // The tile matches the grid cell in BuildLevelList, so change the two sizes together. The
    // thumbnail spans y from -42 to 154, and the lock's veil has the same size and place in order
    // to cover it. The done and ad badges share the top right corner. The number's disc ends at x
    // = -72 and the name begins at -64.
    constexpr Vector2 kTile{290, 340};
    constexpr Vector2 kThumb{262, 196};
    RowPlan tile{
        .size = kTile,
        .card = CardPicture(kTile),
        .inColumn = false,
        .tap = RowTap{.offline = true},
        .icon = RowGlyph{.name = "thumLevel", .size = kThumb, .position = {0, 56}},
        .badges = {{.name = "Number",
                    .size = {64, 64},
                    .position = {-104, -82},
                    .sprite = kCircle,
                    .tint = Hex("#7c3aed"),
                    .words = RowText{.name = "cover",
                                     .size = {60, 56},
                                     .fontSize = 34,
                                     .alignment = platform::TextAlignment::Center,
                                     .bold = true,
                                     .shrinks = true}},
                   {.name = "ojbLock",
                    .size = kThumb,
                    .position = {0, 56},
                    .sprite = CardPicture(kThumb),
                    .tint = Hex("#1f1b4d", 0.55f),
                    .glyph = GamePicture("badge_lock"),
                    .glyphSize = 96},
                   {.name = "ojbDone", .size = {76, 76}, .position = {106, 130}, .sprite = GamePicture("badge_tick")},
                   {.name = "ojbAds", .size = {84, 84}, .position = {104, 128}, .sprite = GamePicture("badge_ad")}},
        // The level's number stands beside its name, off the picture.
        .texts = {{.name = "levelName",
                   .size = {196, 56},
                   .position = {34, -82},
                   .fontSize = 34,
                   .color = kInk,
                   .alignment = platform::TextAlignment::Center,
                   .bold = true,
                   .shrinks = true}},
        .trailing =
            {{.name = "trendIcon", .size = {60, 60}, .position = {0, -138}, .sprite = GamePicture("icon_star"), .tint = Hex("#b45309")}},
    };
    // Ties the parts to LevelItem by the names used in the plan above, so a part renamed there
    // must be renamed here too. The level's name gets its LocalizedString here because the plan
    // does not mark that text as localized.
    return RowTemplate("LevelItem", std::move(tile), [](GameObject& root) {
        auto& item = root.AddComponent<LevelItem>();
        item.thumLevel = Part<platform::Image>(root, "thumLevel");
        item.levelName = root.Find("levelName")->AddComponent<platform::LocalizedString>().SelfRef<platform::LocalizedString>();
        item.cover = Part<platform::Text>(root, "Number/cover");
        item.ojbLock = Part<GameObject>(root, "ojbLock");
        item.ojbDone = Part<GameObject>(root, "ojbDone");
        item.ojbAds = Part<GameObject>(root, "ojbAds");
        item.trendIcon = Part<GameObject>(root, "trendIcon");
        platform::Ref<LevelItem> self = item.SelfRef<LevelItem>();
        OnTap(root, "", [self] {
            if (self) self->OnItemClick();
        });
    });
}

PrefabRef NativeSlot() {
    // Has the size of a level tile, so an ad takes up exactly one cell of the same grid.
    RowPlan slot{.size = {290, 340},
                 .card = CardPicture({290, 340}),
                 .cardTint = Hex("#e0e7ff"),
                 .inColumn = false,
                 .texts = {{.name = "Tag",
                            .size = {120, 50},
                            .position = {0, 120},
                            .text = "Ad",
                            .fontSize = 34,
                            .color = kInk,
                            .alignment = platform::TextAlignment::Center,
                            .bold = true}}};
    return RowTemplate("LevelNativeAds", std::move(slot), [](GameObject& root) { root.AddComponent<LevelNativeAds>(); });
}

void BuildLevelList(GameObject& popups, alphabet::UIManager& screens) {
    // The dialog only receives the two templates and the empty content rect; no tiles are made
    // here.
    auto& list = Dialog<PopupLevel>(popups, "PopupLevel");
    GameObject& root = list.gameObject();
    // Tall enough for four rows of tiles, so the last row of the ten levels is not cut.
    GameObject& card = WhiteCard(root, {1000, 1750});
    Localized(Node(card, "Title", {700, 110}, {0, 785}), "Levels", 72, kInk).bold = true;
    platform::Ref<PopupLevel> self = list.SelfRef<PopupLevel>();
    GameObject& close = RoundIcon(card, "btnClose", {405, 785}, 126, "ctl_close", Hex("#dc2626"));
    Tap(close, [self] {
        if (self) self->OnHideHandle();
    });

    // Three columns take 3 * 290 + 2 * 22 = 914 of the 940 width. Ten levels make four rows: 4 *
    // 340 + 3 * 26 + 48 of padding = 1486, which fits the 1540 height without scrolling. Ad slots
    // take cells too and can push the list past that.
    GameObject& content = List(card, {.name = "Viewport",
                                      .size = {940, 1540},
                                      .position = {0, -60},
                                      .width = 940,
                                      .contentName = "content",
                                      .back = Hex("#f3f0ff"),
                                      .padding = {0, 0, 24, 24},
                                      .grid = ListGrid{.cell = {290, 340}, .spacing = {22, 26}, .columns = 3}});
    list.content = platform::RectOf(content).SelfRef<platform::RectTransform>();
    list.itemLevel = LevelTile();
    list.itemLevelNative = NativeSlot();
    screens.arrPopups.push_back(list.SelfRef<PopupBase>());
}

void BuildReward(GameObject& popups, alphabet::UIManager& screens, const platform::Ref<VideoManger>& player) {
    auto& reward = Dialog<PopupReward>(popups, "PopupReward");
    GameObject& card = WhiteCard(reward.gameObject(), {860, 900});
    Localized(Node(card, "Title", {760, 110}, {0, 340}), "Unlocked!", 80, Hex("#f97316")).bold = true;
    GameObject& thumb = Node(card, "thump", {520, 390}, {0, 40});
    platform::Image& picture = Picture(thumb, "");
    picture.raycastTarget = false;
    reward.thump = picture.SelfRef<platform::Image>();
    auto& animator = thumb.AddComponent<platform::Animator>();
    platform::Ref<platform::RectTransform> target = platform::RectOf(thumb).SelfRef<platform::RectTransform>();
    // The picture pops up from 0.6 of its size. Halfway it is at 0.6 + 0.2 + 0.15 = 0.95, it
    // passes full size by under one percent near t = 0.82, and it settles at 1. The end is set
    // outright, so no rounding from the sine remains in the final scale.
    animator.AddState("Reward", 0.5f).keys.push_back([target](float t) {
        if (!target) return;
        const float s = t >= 1 ? 1.0f : 0.6f + 0.4f * t + 0.15f * std::sin(t * 3.14159f);
        target->localScale = {s, s};
    });
    reward.animationShow = animator.SelfRef<platform::Animator>();
    platform::Ref<PopupReward> self = reward.SelfRef<PopupReward>();
    // NowPlay is read at the tap and not when the dialog is built, so the unlock applies to the
    // level that is current then. Nothing happens if either the dialog or the player is gone.
    PillButton(card, "btnPlay", {0, -320}, "Play", "#15803d", [self, player] {
        if (self && player) self->OnUnlockVideo(player->NowPlay);
    });
    screens.arrPopups.push_back(reward.SelfRef<PopupBase>());
}

void BuildFailed(GameObject& popups, alphabet::UIManager& screens) {
    auto& failed = Dialog<PopupFailed>(popups, "PopupFailed");
    GameObject& card = WhiteCard(failed.gameObject(), {860, 820});
    GameObject& badge = Node(card, "Badge", {200, 200}, {0, 240});
    Picture(badge, kCircle, Hex("#c2410c")).raycastTarget = false;
    Label(Node(badge, "Mark", {160, 160}), "!", 130, kWhite).bold = true;
    Localized(Node(card, "Title", {780, 100}, {0, 60}), "Oops! No internet", 64, kInk).bold = true;
    Localized(Node(card, "Message", {720, 150}, {0, -70}), "This video needs the internet. Try again later.", 42, Hex("#6b6394"));
    platform::Ref<PopupFailed> self = failed.SelfRef<PopupFailed>();
    // The button calls OnHide and nothing else, so no new attempt at the video starts from here.
    PillButton(card, "btnOk", {0, -280}, "OK", "#7c3aed", [self] {
        if (self) self->OnHide();
    });
    screens.arrPopups.push_back(failed.SelfRef<PopupBase>());
}

void BuildPreview(GameObject& popups, alphabet::UIManager& screens, const ContentLibrary& content) {
    auto& preview = Dialog<PopupPreview>(popups, "PopupPreview");
    // The card keeps a margin from the screen's edges; its pages still lie one page width
    // apart, behind the window's mask.
    constexpr float kCardWidth = 960;
    GameObject& card = WhiteCard(preview.gameObject(), {kCardWidth, 1300});
    Localized(Node(card, "Title", {860, 110}, {0, 540}), "How to play", 72, kInk).bold = true;
    GameObject& window = Node(card, "Window", {kCardWidth, 860}, {0, 40});
    // The mask takes its shape from a graphic on the same object, which the Fill below provides.
    // That graphic is fully transparent and the mask is told not to show it, so the window cuts
    // off the neighbouring pages without being seen itself.
    window.AddComponent<platform::Mask>().showMaskGraphic = false;
    Fill(window, {1, 1, 1, 0});
    // The strip holds three pages at -1, 0 and +1 page widths from its centre. Shifting it one
    // page width to the right puts the first page at 0, in the middle of the window; each further
    // page needs a shift of one width to the left.
    GameObject& slide = Node(window, "imageSlide", {3 * PopupPreview::kPageWidth, 860}, {PopupPreview::kPageWidth, 0});
    preview.imageSlide = platform::RectOf(slide).SelfRef<platform::RectTransform>();
    const char* captions[] = {"Watch each letter come alive", "Tap the arrow for the next letter", "Pick any level from the list"};
    const char* glyphs[] = {"ctl_play", "ctl_next", "ctl_list"};
    const char* colours[] = {"#f97316", "#22c55e", "#3b82f6"};
    // The examples come from the theme being played.
    const GloabalVirable* holder = GloabalVirable::instance();
    const std::shared_ptr<VideoAsset>& levels =
        holder && holder->gameMode == GameMode::words && content.videoWords ? content.videoWords : content.videos;
    for (int page = 0; page < 3; ++page) {
        const float x = (static_cast<float>(page) - 1) * PopupPreview::kPageWidth;
        GameObject& pageObject = Node(slide, "Page" + std::to_string(page + 1), {PopupPreview::kPageWidth, 860}, {x, 0});
        GameObject& picture = Card(pageObject, "Picture", {720, 540}, {0, 120}, Hex(colours[page]));
        picture.GetComponent<platform::Image>()->raycastTarget = false;
        // Null when there is no list or it is shorter than the page number asks for. With two
        // levels the third page gets no cover and shows just the coloured card and its glyph.
        const VideoData* level =
            levels && static_cast<size_t>(page) < levels->dataList.size() ? &levels->dataList[static_cast<size_t>(page)] : nullptr;
        if (level && !level->coverImage.empty()) Picture(Node(picture, "Cover", {640, 480}), level->coverImage.path).raycastTarget = false;
        GameObject& glyph = Node(picture, "Glyph", {170, 170}, {260, -220});
        Picture(glyph, kCircle, kWhite).raycastTarget = false;
        Picture(Node(glyph, "Icon", {96, 96}), GamePicture(glyphs[page]), Hex(colours[page])).raycastTarget = false;
        Localized(Node(pageObject, "Caption", {860, 150}, {0, -280}), captions[page], 54, kInk).bold = true;
    }
    for (int dot = 0; dot < 3; ++dot) {
        // The dots stand at x = -50, 0 and 50 and are stored in page order. The first starts as
        // the current one, matching the strip's starting position.
        GameObject& object = Node(card, "Dot" + std::to_string(dot + 1), {30, 30}, {-50.0f + 50.0f * static_cast<float>(dot), -420});
        platform::Image& image = Picture(object, kCircle, dot == 0 ? PopupPreview::kCurrentDot : PopupPreview::kOtherDot);
        image.raycastTarget = false;
        preview.listDot.push_back(image.SelfRef<platform::Image>());
    }
    platform::Ref<PopupPreview> self = preview.SelfRef<PopupPreview>();
    // Next goes through the pages, while Play closes the dialog straight away from whichever page
    // is showing.
    PillButton(card, "btnNext", {-230, -540}, "Next", "#7c3aed", [self] {
        if (self) self->OnNextClick();
    });
    PillButton(card, "btnPlay", {230, -540}, "Play", "#15803d", [self] {
        if (self) self->OnHide();
    });
    screens.arrPopups.push_back(preview.SelfRef<PopupBase>());
}

// The control panel's states: it fades in, stays, or fades out and lets taps through.
void PanelStates(platform::Animator& animator, platform::CanvasGroup& group) {
    platform::Ref<platform::CanvasGroup> target = group.SelfRef<platform::CanvasGroup>();
    // The animator calls this on later frames, so it holds a reference it can check. Visibility
    // and taps change together: above half opacity the panel takes taps, at half or below it lets
    // them through.
    const auto set = [target](float alpha) {
        if (!target) return;
        target->alpha = alpha;
        target->blocksRaycasts = target->interactable = alpha > 0.5f;
    };
    platform::AnimatorState& appear = animator.AddState("PanelHandleApear", 0.25f);
    // The fade-in hands over to the idle state by name, so the strings have to match to the
    // letter.
    appear.next = "PanelIdle";
    // Starts at 0.01 and is capped at 1. The buttons begin to work just before the middle of the
    // fade, once 0.01 + t passes 0.5.
    appear.keys.push_back([set](float t) { set(std::min(1.0f, 0.01f + t)); });
    animator.AddState("PanelIdle", 1.0f, true).keys.push_back([set](float) { set(1); });
    // No state follows this one, so the panel stays hidden after the fade until another state is
    // played. Taps stop being accepted at t = 0.5, before the panel is fully gone.
    animator.AddState("PanelHandleDisapear", 0.25f).keys.push_back([set](float t) { set(std::max(0.0f, 1.0f - t)); });
    animator.defaultState = "PanelIdle";
}

}  // namespace

void BuildStoryScene(platform::Scene& scene) {
    platform::Engine& engine = scene.engine();
    const ContentLibrary& content = engine.State<ContentLibrary>();
    scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    // An AudioManager that already exists is used again, so entering the scene does not add a
    // second one.
    if (!AudioManager::HasInstance()) scene.CreateObject("AudioManager").AddComponent<AudioManager>();

    GameObject& canvas = Canvas(scene, "Canvas");
    canvas.AddComponent<platform::GraphicRaycaster>();
    GameObject& root = Stretch(canvas, "Story");
    // Kept inactive while it is being built, so that components under it do not start with
    // references still unset. The last line of this function switches it on.
    root.SetActive(false);
    Picture(Stretch(root, "Background"), GamePicture("bg_story")).preserveAspect = false;

    auto& screens = scene.CreateObject("UIManager", &root).AddComponent<alphabet::UIManager>();
    GameObject& playerObject = scene.CreateObject("VideoManger", &root);
    auto& player = playerObject.AddComponent<VideoManger>();
    // May be null; the builder of the preview dialog allows for that as well.
    player.wordsAsset = content.videoWords;
    platform::Ref<VideoManger> self = player.SelfRef<VideoManger>();
    // Turns a member function of the player into a callback that does nothing once the player is
    // gone. It fits only functions without arguments or a result, which is why the Left button has
    // a lambda of its own.
    const auto call = [self](void (VideoManger::*action)()) {
        return [self, action] {
            if (VideoManger* live = self.Get()) (live->*action)();
        };
    };
    // With no dialog open, the back key leaves the player as its back button does.
    screens.onBackUnused = call(&VideoManger::Main);

    // The clip fills the portrait screen; a tap on it brings the controls back.
    GameObject& video = Stretch(root, "Video");
    auto& raw = video.AddComponent<platform::RawImage>();
    // A clip of another shape fills the screen cut about its centre, never stretched.
    video.AddComponent<PictureGate>().cropToFill = true;
    auto& videoPlayer = scene.CreateObject("VideoPlayer", &root).AddComponent<platform::VideoPlayerComponent>();
    // One texture joins the two sides: the video player draws into it and the RawImage shows it.
    // Its 360 by 640 has the 9:16 shape of a portrait screen.
    auto texture = std::make_shared<platform::Texture>(360, 640);
    raw.texture = texture;
    videoPlayer.SetTargetTexture(texture);
    player.videoPlayer = videoPlayer.SelfRef<platform::VideoPlayerComponent>();
    // The video is made before the panel, so the panel's buttons lie over it and get their taps
    // first.
    Tap(video, call(&VideoManger::OnVideoClick));

    // The level's word, under the clip's big letter or tiles, on a pale ground of its own.
    GameObject& word = Node(root, "LevelWord", {880, 150}, {0, -250});
    Picture(word, "pictures/ui/pill.png", Hex("#ffffff", 0.75f)).preserveAspect = false;
    word.GetComponent<platform::Image>()->raycastTarget = false;
    GameObject& wordText = Node(word, "Text", {840, 130});
    // Long words shrink to fit the box instead of running out of the pill.
    Shrinking(Label(wordText, "", 96, Hex("#1e1b4b"))).bold = true;
    player.levelWord = wordText.AddComponent<platform::LocalizedString>().SelfRef<platform::LocalizedString>();
    word.SetActive(false);

    // The control panel.
    GameObject& panel = Stretch(root, "PanelHandle");
    // Starts visible and tappable, in agreement with "PanelIdle", the animator's default state.
    auto& panelGroup = Group(panel, 1, true);
    auto& panelHandle = panel.AddComponent<PanelHandle>();
    auto& panelAnimator = panel.AddComponent<platform::Animator>();
    PanelStates(panelAnimator, panelGroup);
    panelHandle.animatorPanel = panelAnimator.SelfRef<platform::Animator>();
    player.panelHandle = panelHandle.SelfRef<PanelHandle>();

    GameObject& top = Node(panel, "TopBar", {1080, 200}, {0, 860});
    // The strip takes no taps itself, so a tap between its buttons reaches the clip below.
    Fill(top, {0, 0, 0, 0.25f}).raycastTarget = false;
    // Dark discs: the white glyphs lie on the clip, which may be pale there.
    Tap(RoundIcon(top, "btnBack", {-430, 0}, 140, "ctl_prev", Hex("#000000", 0.45f)), call(&VideoManger::Main));
    GameObject& sound = RoundIcon(top, "btnSound", {430, 0}, 140, "ctl_sound_on", Hex("#000000", 0.45f));
    // Only the icon inside the disc is handed over, so the player can swap the glyph and leave the
    // disc alone. The two pictures it swaps between are set below, and the button is built with
    // the one for sound on.
    player.soundBtn = sound.Find("Icon")->GetComponent<platform::Image>()->SelfRef<platform::Image>();
    player.imgMute = GamePicture("ctl_sound_off");
    player.imgUnMute = GamePicture("ctl_sound_on");
    Tap(sound, call(&VideoManger::OnSoundButtonClick));

    // The controls stand above the bottom banner.
    GameObject& bottom = Node(panel, "Controls", {1080, 260}, {0, kAboveBanner + 130});
    Fill(bottom, {0, 0, 0, 0.25f}).raycastTarget = false;
    // The return type is written out because a plain deduced one would drop the reference and ask
    // for a copy of the object.
    const auto control = [&](const char* name, float x, float size, const char* glyph, const char* colour) -> GameObject& {
        return RoundIcon(bottom, name, {x, 0}, size, glyph, Hex(colour));
    };
    GameObject& left = control("Left", -400, 150, "ctl_prev", "#1d4ed8");
    platform::Button& leftButton = ArrowButton(left, "LeftIdle", "ArrowAnim");
    // The listeners check their target, so they may live as long as the buttons.
    leftButton.onClick
        .AddListener([self] {
            // At the first level, 0, the maximum keeps the result at 0 and the same level is
            // played again; from level 3 it goes to 2.
            if (VideoManger* live = self.Get()) live->PlayVideoLevel(std::max(0, live->NowPlay - 1));
        })
        .Detach();
    player.Left = leftButton.SelfRef<platform::Button>();
    GameObject& replay = control("btnReplay", -200, 150, "ctl_replay", "#c2410c");
    // The player keeps Left, Right, replay and pause as platform::Button, so these are wired
    // through onClick. The list button is not kept and uses Tap.
    auto& replayButton = replay.AddComponent<platform::Button>();
    replayButton.onClick.AddListener(call(&VideoManger::Replay)).Detach();
    player.btnReplay = replayButton.SelfRef<platform::Button>();
    GameObject& pause = control("btnPause", 0, 190, "ctl_pause", "#ef4444");
    auto& pauseButton = pause.AddComponent<platform::Button>();
    pauseButton.onClick.AddListener(call(&VideoManger::OnPausePlayClick)).Detach();
    player.btnPause = pauseButton.SelfRef<platform::Button>();
    player.pausePlayBtn = pause.Find("Icon")->GetComponent<platform::Image>()->SelfRef<platform::Image>();
    // While a clip plays the button offers to pause it.
    player.playIcon = GamePicture("ctl_pause");
    player.pauseIcon = GamePicture("ctl_play");
    Tap(control("btnList", 200, 150, "ctl_list", "#8b5cf6"), call(&VideoManger::ShowListLevelPopup));
    GameObject& right = control("Right", 400, 150, "ctl_next", "#15803d");
    platform::Button& rightButton = ArrowButton(right, "RightIdle", "Right");
    rightButton.onClick.AddListener(call(&VideoManger::Next)).Detach();
    player.Right = rightButton.SelfRef<platform::Button>();

    // The hints sit above the controls they explain.
    auto& tutorial = Stretch(root, "TutorialHandle").AddComponent<TutorialHandle>();
    // The bubble's x plus the pointer's x gives the control's x: 0 + 200 is the list button, -60 -
    // 140 = -200 is replay and 120 + 280 = 400 is Right. If a control moves, its pair of numbers
    // has to follow.
    tutorial.listTutorial =
        Hint(tutorial.gameObject(), "listTutorial", {0, kAboveBanner + 380}, "Tap here to see all the letters", 200).SelfRef();
    tutorial.replayTutorial = Hint(tutorial.gameObject(), "replayTutorial", {-60, kAboveBanner + 380}, "Watch it again!", -140).SelfRef();
    tutorial.nextTutorial =
        Hint(tutorial.gameObject(), "nextTutorial", {120, kAboveBanner + 380}, "Tap for the next letter", 280).SelfRef();
    player.tutorialHandle = tutorial.SelfRef<TutorialHandle>();

    // The cover while a clip gets ready.
    GameObject& loading = Stretch(root, "popup");
    // The loading cover lets taps through, so the controls beneath it still work while a clip gets
    // ready.
    Fill(loading, {0.05f, 0.03f, 0.15f, 0.45f}).raycastTarget = false;
    GameObject& spinner = Node(loading, "Star", {160, 160}, {0, 40});
    Picture(spinner, GamePicture("icon_star"), Hex("#ffd23f")).raycastTarget = false;
    auto& spin = spinner.AddComponent<platform::TweenAnimation>();
    spin.animationType = platform::TweenAnimationType::Rotate;
    // A full turn ends in the position it began from, so the endless loop shows no jump. Linear
    // easing keeps the speed even from one turn to the next.
    spin.endFloat = -360;
    spin.duration = 1.2;
    spin.ease = platform::Ease::Linear;
    spin.loops = platform::kInfiniteLoops;
    Localized(Node(loading, "Text", {600, 80}, {0, -90}), "Loading...", 48, kWhite).bold = true;
    loading.SetActive(false);
    player.popup = loading.SelfRef();

    GameObject& popups = Stretch(root, "Popups");
    // The order of these calls is the order of the popups in arrPopups, and a later dialog is
    // drawn over an earlier one.
    BuildLevelList(popups, screens);
    BuildReward(popups, screens, self);
    BuildFailed(popups, screens);
    BuildPreview(popups, screens, content);

    // The download overlay, over everything: the real fraction received fills the bar.
    GameObject& progress = Stretch(root, "progressPopup");
    // Unlike the loading cover, this one leaves taps on, so the controls and dialogs beneath
    // cannot be used during a download.
    Fill(progress, {0.05f, 0.03f, 0.15f, 0.7f});
    GameObject& progressCard = WhiteCard(progress, {860, 520});
    GameObject& cloud = Node(progressCard, "Badge", {170, 170}, {0, 140});
    Picture(cloud, kCircle, Hex("#3b82f6")).raycastTarget = false;
    GameObject& down = Node(cloud, "Icon", {100, 100});
    Picture(down, GamePicture("ctl_next")).raycastTarget = false;
    // The same quarter turn as in the hints makes the "next" glyph a downward arrow.
    platform::RectOf(down).localRotation = -90;
    Localized(Node(progressCard, "Text", {760, 90}, {0, -10}), "Downloading...", 56, kInk).bold = true;
    GameObject& track = Node(progressCard, "Track", {700, 56}, {0, -140});
    Picture(track, "pictures/ui/pill.png", Hex("#e0e7ff")).preserveAspect = false;
    GameObject& fill = Node(track, "progressBar", {700, 56});
    platform::Image& bar = Picture(fill, "pictures/ui/pill.png", Hex("#22c55e"));
    bar.preserveAspect = false;
    // The bar keeps its full width and shows only a part of it: a fill of 0.25 reveals 175 of the
    // 700 units. It starts empty.
    bar.filled = true;
    bar.fillMethod = platform::FillMethod::Horizontal;
    bar.fillAmount = 0;
    player.progressBar = bar.SelfRef<platform::Image>();
    progress.SetActive(false);
    player.progressPopup = progress.SelfRef();

    // Must stay last: the tree starts running here, with the player's references and the dialogs
    // in place.
    root.SetActive(true);
}

}  // namespace brondel
