/*
 * Builds the list of the user's videos with its full-screen preview, and the popup that asks
 * before a delete. BuildMyVideos makes the list, the empty notice and the header, then
 * BuildPreview adds the player inside the same screen. In the preview, one NewVideoUrlManager
 * holds Refs to the player, the spinner, both sliders and the play icon, and the play button and
 * the scrub bar report to it. The empty notice and the preview start switched off.
 */
#include <memory>

#include "media/DeleteUI.h"
#include "media/MyVideoUI.h"
#include "media/NewVideoUrlManager.h"
#include "media/PictureGate.h"
#include "media/ScrubBarTimer.h"
#include "media/Spinner.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "scenes/ListRow.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

namespace {

// ListScreens.cpp has kRowWidth, kRowHeight and kInk in the same outer namespace; the unnamed
// namespaces keep the two sets apart. A row is 260 high here and 220 there.
constexpr float kHeader = 230;
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 260;
// An upright 3 to 4 frame that leaves 20 free above and below in a row of 260.
constexpr float kThumbWidth = 165;
constexpr float kThumbHeight = 220;
const char* const kInk = "#2a2140";
const char* const kAccent = "#6c3ed2";
const char* const kMuted = "#6b6088";

// My videos is on the device: its controls work without a connection.
ButtonBase& LocalButton(GameObject& parent, const char* name, Vector2 size, Vector2 position, const char* sprite,
                        platform::Color tint = kWhite) {
    ButtonBase& button = Button(parent, name, size, position, sprite, tint);
    button.IgnoreInternet = false;
    return button;
}

// A round button of the row with a white glyph, working offline.
RowGlyph LocalRoundButton(const char* name, float x, const char* colour, const char* glyph) {
    // The two buttons made with this are centred on 262 and 400, so at 126 wide they leave 12
    // between them and end at 463, inside the row's edge at 500.
    return {.name = name,
            .size = {126, 126},
            .position = {x, 0},
            .sprite = "pictures/ui/circle.png",
            .tint = Hex(colour),
            .stretch = true,
            .tap = RowTap{.offline = true},
            .glyph = glyph,
            .glyphSize = 64};
}

PrefabRef RowTemplate() {
    // Used in the plan and again as the item's defaultIcon, so the two cannot drift apart. It
    // points at a string literal, so the lambda below may keep a copy of the pointer.
    const char* const placeholder = "pictures/ui/icon_my_videos.png";
    RowPlan row{
        .size = {kRowWidth, kRowHeight},
        // The whole card opens the preview; the two round buttons sit on top of it.
        .tap = RowTap{.offline = true},
        .thumb = RowThumb{.size = {kThumbWidth, kThumbHeight},
                          .position = {-385, 0},
                          .frame = "pictures/ui/card_popup.png",
                          .frameTint = Hex("#1b1530"),
                          .placeholder = placeholder,
                          .placeholderTint = {1, 1, 1, 0.8f}},
        .texts = {{.name = "txtVideoName", .size = {420, 80}, .position = {-50, 50}, .fontSize = 54, .color = Hex(kInk), .bold = true},
                  {.name = "txtVideoDes", .size = {420, 60}, .position = {-50, -20}, .fontSize = 34, .color = Hex(kMuted)},
                  {.name = "Missing",
                   .size = {420, 50},
                   .position = {-50, -80},
                   .text = "The video file is missing",
                   .fontSize = 30,
                   .color = Hex("#dc2626"),
                   .localized = true,
                   .shown = false}},
        .trailing = {LocalRoundButton("btnShare", 262, "#2563eb", "pictures/ui/icon_share.png"),
                     LocalRoundButton("btnTrash", 400, "#dc2626", "pictures/ui/icon_trash.png")},
    };
    return RowTemplate("MyVideoDispayItem", std::move(row), [placeholder](GameObject& root) {
        auto& item = root.AddComponent<MyVideoDispayItem>();
        // The card's own button, next to share and trash below. The item gets the three as Refs;
        // no action is set on them here.
        item.btnSelect = Part<ButtonBase>(root, "");
        item.defaultIcon = placeholder;
        item.icon = Part<platform::Image>(root, "Thumb/icon");
        item.thumbnail = Part<platform::RawImage>(root, "Thumb/thumbnail");
        // The Ref is tested first because the gate is added to the picture's own object.
        if (item.thumbnail) item.thumbnail->gameObject().AddComponent<PictureGate>().cropToFill = true;
        item.txtVideoName = Part<platform::Text>(root, "txtVideoName");
        item.txtVideoDes = Part<platform::Text>(root, "txtVideoDes");
        // The plan builds this notice hidden. It is handed over as an object, so the item can
        // switch it on for a row whose file is gone.
        item.missing = Part<GameObject>(root, "Missing");
        item.btnShare = Part<ButtonBase>(root, "btnShare");
        item.btnTrash = Part<ButtonBase>(root, "btnTrash");
    });
}

GameObject& VideoList(GameObject& screen) {
    // A height of 1690 centred on -115 runs from 730, the header's lower edge, to -960, the bottom
    // of the screen. No strip is kept free for a banner or a bottom bar.
    return List(screen, {.size = {1080, 1920 - kHeader}, .position = {0, -kHeader / 2}, .spacing = 28, .padding = {40, 40, 40, 60}});
}

// A bar with a fill that follows the value and, when it can be dragged, a handle.
platform::Slider& Bar(GameObject& parent, const char* name, Vector2 position, bool handle) {
    // With a handle the object is 60 high to hold a knob of 48. The track is 14 high either way,
    // so two bars at the same position line up.
    GameObject& object = Node(parent, name, {900, handle ? 60.0f : 14.0f}, position);
    GameObject& track = Node(object, "Track", {900, 14});
    // The draggable bar lies over the progress bar and shows only its knob: one bar shows.
    Fill(track, {1, 1, 1, handle ? 0.0f : 0.25f}).raycastTarget = handle;
    auto& slider = object.AddComponent<platform::Slider>();
    GameObject& fill = Node(track, "Fill", {900, 14});
    platform::RectTransform& fillRect = platform::RectOf(fill);
    // StretchToParent sets the anchors, so anchorMax.x has to be cleared after it; the other way
    // round the bar would start full.
    fillRect.StretchToParent();
    fillRect.anchorMax.x = 0;
    Fill(fill, handle ? platform::Color{0, 0, 0, 0} : Hex("#a78bfa")).raycastTarget = false;
    slider.fillRect = fillRect.SelfRef<platform::RectTransform>();
    slider.trackRect = platform::RectOf(track).SelfRef<platform::RectTransform>();
    if (handle) {
        GameObject& area = Stretch(object, "Handle Slide Area");
        GameObject& knob = Node(area, "Handle", {48, 48});
        platform::RectTransform& knobRect = platform::RectOf(knob);
        // Both anchors are the same point, so the knob keeps its 48 by 48 size instead of
        // stretching, and it starts at the left end at half height.
        knobRect.anchorMin = knobRect.anchorMax = {0, 0.5f};
        Picture(knob, "pictures/ui/circle.png").raycastTarget = true;
        slider.handleRect = platform::RectOf(knob).SelfRef<platform::RectTransform>();
    }
    return slider;
}

// Children draw in the order they are made here: black ground, video, spinner, controls, back
// button. Moving a block changes what covers what.
void BuildPreview(GameObject& screen, MyVideoUI& list) {
    GameObject& root = Stretch(screen, "PreviewMyVideoUI");
    // Opaque and touchable, so the list and the header beneath neither show nor get taps.
    Fill(root, Hex("#000000")).raycastTarget = true;
    auto& preview = root.AddComponent<PreviewMyVideoUI>();

    GameObject& playerObject = Node(root, "VideoPlayer", {1080, 1920});
    // One texture goes to both the picture and the player: what the player renders into it is what
    // the picture shows.
    auto texture = std::make_shared<platform::Texture>();
    auto& picture = playerObject.AddComponent<platform::RawImage>();
    picture.texture = texture;
    picture.raycastTarget = false;
    playerObject.AddComponent<PictureGate>().cropToFill = true;
    auto& player = playerObject.AddComponent<platform::VideoPlayerComponent>();
    player.SetTargetTexture(texture);

    GameObject& spinner = Node(root, "loading", {140, 140});
    Picture(spinner, "pictures/ui/icon_flip.png", {1, 1, 1, 0.8f}).raycastTarget = false;
    spinner.AddComponent<Spinner>();

    // The position adds half the panel's height, 210, so its lower edge lies at kAboveBanner.
    // Inside, the scrub bar takes y 90 to 150, the time 25 to 85 and the play button -160 to -10.
    GameObject& controls = Node(root, "Controls", {1080, 420}, {0, kAboveBanner + 210});
    Fill(controls, Hex("#000000", 0.45f)).raycastTarget = false;
    // The bar, the time a drag of it shows, then play: each in its own band of the panel.
    platform::Slider& progress = Bar(controls, "m_CurrentTimerSlider", {0, 120}, false);
    // This bar displays the time and takes no drags. It is made before the scrub bar at the same
    // position, so it lies beneath and its fill shows through the transparent track.
    progress.interactable = false;
    platform::Slider& scrub = Bar(controls, "m_InteractiveSlider", {0, 120}, true);
    // Its text and slider are set here, its manager further down, since that component does not
    // exist yet.
    auto& scrubTimer = scrub.gameObject().AddComponent<ScrubBarTimer>();
    platform::Text& scrubTime = Label(Node(controls, "ScrubTime", {300, 60}, {0, 55}), "", 36, kWhite);
    scrubTimer.m_ScrubTime = scrubTime.SelfRef<platform::Text>();
    scrubTimer.m_ScrubBarSlider = scrub.SelfRef<platform::Slider>();
    ButtonBase& play = LocalButton(controls, "playButton", {150, 150}, {0, -85}, "pictures/ui/circle.png", Hex(kAccent));
    platform::Image& playIcon = Picture(Node(play.gameObject(), "Icon", {80, 80}), "pictures/ui/icon_play.png");
    playIcon.raycastTarget = false;

    ButtonBase& back = LocalButton(root, "btnBack", {126, 126}, {-450, 850}, "pictures/ui/circle.png", Hex("#000000", 0.45f));
    Picture(Node(back.gameObject(), "Icon", {70, 70}), "pictures/ui/icon_back.png").raycastTarget = false;
    preview.btnBack = back.SelfRef<ButtonBase>();

    auto& manager = root.AddComponent<NewVideoUrlManager>();
    manager.videoPlayer = player.SelfRef<platform::VideoPlayerComponent>();
    manager.loading = spinner.SelfRef();
    manager.m_CurrentTimerSlider = progress.SelfRef<platform::Slider>();
    manager.m_InteractiveSlider = scrub.SelfRef<platform::Slider>();
    // This is the icon inside the button, not the round button. It starts with the same picture as
    // m_PlaySprite.
    manager.m_PlayPause_IMG = playIcon.SelfRef<platform::Image>();
    manager.m_PlaySprite = "pictures/ui/icon_play.png";
    manager.m_PauseSprite = "pictures/ui/icon_pause.png";
    // The preview loads the file itself once it is shown.
    manager.m_LoadOnAwake = false;
    scrubTimer.newVideoUrlManager = manager.SelfRef<NewVideoUrlManager>();
    // The play and scrub handlers each capture this Ref and test it before use.
    platform::Ref<NewVideoUrlManager> managerRef = manager.SelfRef<NewVideoUrlManager>();
    play.SetAction([managerRef] {
        if (managerRef) managerRef->OnClick_PlayPause();
    });
    // Letting go of the scrub bar seeks there and plays on.
    scrub.onEndDrag
        .AddListener([managerRef] {
            if (managerRef) managerRef->ScrubBarHeadMove();
        })
        .Detach();
    preview.videoUrlManager = managerRef;
    // Hidden once it is wired, so the screen opens on the list.
    root.SetActive(false);
    list.preview = preview.SelfRef<PreviewMyVideoUI>();
}

}  // namespace

void BuildMyVideos(GameObject& hud, HUD& hub) {
    auto& list = Screen<MyVideoUI>(hud, "MyVideoUI", "pictures/ui/bg_screen.png");
    GameObject& root = list.gameObject();
    GameObject& content = VideoList(root);
    list.container = content.SelfRef();
    list.rowTemplate = RowTemplate();

    // A child of the screen and not of the list's content, so it does not scroll and is not one of
    // the rows.
    GameObject& empty = Node(root, "EmptyState", {900, 600}, {0, 100});
    Picture(Node(empty, "Icon", {240, 240}, {0, 160}), "pictures/ui/icon_my_videos.png", Hex(kAccent, 0.55f)).raycastTarget = false;
    Localized(Node(empty, "Title", {900, 90}, {0, -20}), "No videos yet", 56, Hex(kInk)).bold = true;
    Localized(Node(empty, "Hint", {820, 140}, {0, -130}), "Press Record during a call to keep your reaction", 40, Hex(kMuted));
    empty.SetActive(false);
    list.emptyState = empty.SelfRef();

    GameObject& bar = Node(root, "Header", {1080, kHeader}, {0, 960 - kHeader / 2});
    Fill(bar, Hex(kAccent)).raycastTarget = true;
    list.btnBack = LocalButton(bar, "btnBack", {126, 126}, {-450, -10}, "pictures/ui/icon_back.png").SelfRef<ButtonBase>();
    Localized(Node(bar, "Title", {700, 100}, {0, -10}), "My videos", 58, kWhite).bold = true;

    // Called after the header is made, so the preview draws over the header as well as the list.
    BuildPreview(root, list);
    hub.myVideo = list.SelfRef<MyVideoUI>();
}

void BuildDeletePopup(GameObject& hud, HUD& hub) {
    auto& popup = Screen<DeleteUI>(hud, "DeleteUI", nullptr);
    GameObject& root = popup.gameObject();
    // The popup has no background picture, so the screen beneath shows through this layer. It
    // takes touches across the whole screen, which keeps them from the list while the popup is
    // open.
    Fill(Stretch(root, "Dim"), Hex("#120d24", 0.7f)).raycastTarget = true;
    GameObject& frame = Node(root, "mainFrame", {860, 640}, {0, 0});
    Picture(frame, "pictures/ui/card_popup.png").preserveAspect = false;
    Picture(Node(frame, "Icon", {150, 150}, {0, 170}), "pictures/ui/icon_trash.png", Hex("#ef4444")).raycastTarget = false;
    Localized(Node(frame, "Title", {760, 90}, {0, 30}), "Delete this video?", 54, Hex(kInk)).bold = true;
    Localized(Node(frame, "Words", {760, 70}, {0, -50}), "It will be removed from this device.", 38, Hex(kMuted));
    // The two buttons mirror each other: 330 wide at -185 and 185, they span -350 to -20 and 20 to
    // 350, which leaves 40 between them and 80 to the frame's sides.
    ButtonBase& deny = LocalButton(frame, "denyButton", {330, 130}, {-185, -210}, "pictures/ui/pill.png", Hex("#e5e1f0"));
    Localized(Node(deny.gameObject(), "Label", {300, 80}), "Cancel", 44, Hex(kInk)).bold = true;
    // A red deep enough for its white word.
    ButtonBase& accept = LocalButton(frame, "acceptButton", {330, 130}, {185, -210}, "pictures/ui/pill.png", Hex("#dc2626"));
    Localized(Node(accept.gameObject(), "Label", {300, 80}), "Delete", 44, kWhite).bold = true;
    popup.mainFrame = platform::RectOf(frame).SelfRef<platform::RectTransform>();
    // No action is set on the buttons here; DeleteUI gets them as Refs.
    popup.acceptButton = accept.SelfRef<ButtonBase>();
    popup.denyButton = deny.SelfRef<ButtonBase>();
    hub.Delete = popup.SelfRef<DeleteUI>();
}

}  // namespace brondel::showvideo
