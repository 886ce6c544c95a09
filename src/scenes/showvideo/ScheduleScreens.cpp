/*
 * Builds the screen where a call is set up and the screen that counts down to it. The request
 * screen offers a caller, a look, a preset delay and a panel with minute and second wheels for a
 * custom time. The builders only lay out objects and store references on the screen scripts, which
 * act on them later. The request screen has to exist before the waiting screen, because the second
 * one is linked into the first.
 */
#include "calls/RequestUI.h"
#include "calls/WaitingUI.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/game/GameBuild.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "schedule/ItemMinute.h"
#include "schedule/ScheduleCaller.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::Vector2;
using namespace build;

namespace {

// The same value as kPopupAccent in PopupBuild.h, kept separately here, so a change of accent has
// to be made in both places.
const char* const kAccent = "#6c3ed2";
// Deep enough for white words on it to read.
const char* const kCallGreen = "#15803d";
const char* const kMuted = "#cfc6ee";

// Shared by the row template, the wheel window and the panel's rowHeight. These must agree, or the
// rows would no longer line up with the marked centre row.
constexpr float kRowHeight = 150;
constexpr float kWheelWidth = 260;

// The skins in app-id order: colour and name of each look, each colour a deeper shade of
// the skin's own so that the white name on it reads.
struct Look {
    // The name becomes the object's name and the label is the text key shown on the card, so they
    // can differ even though they match today.
    const char* name;
    const char* colour;
    const char* label;
};
constexpr Look kLooks[] = {{"Green", "#15803d", "Green"}, {"Purple", "#7c3aed", "Purple"}, {"Blue", "#0369a1", "Blue"}};
// Each entry serves as both the chip's object name and its text key. The loop in BuildRequest runs
// to a fixed 6, so an added delay also needs a new bound and a place in the grid.
constexpr const char* kDelayLabels[] = {"Now", "10 s", "30 s", "1 min", "3 min", "5 min"};

// The 960 px width leaves a 60 px margin at both sides of the 1080 px screen, and the words start
// at the left one.
GameObject& SectionTitle(GameObject& parent, const char* name, const char* key, float y) {
    GameObject& object = Node(parent, name, {960, 70}, {0, y});
    Localized(object, key, 44, Hex(kMuted), platform::TextAlignment::Left).bold = true;
    return object;
}

// A choice card: its frame shows while it is on (the toggle's graphic), the face over it.
platform::Toggle& Card(GameObject& parent, const char* name, Vector2 size, Vector2 position, platform::Color face) {
    GameObject& object = Node(parent, name, size, position);
    // The frame is 10 px larger on each side, so only a rim shows around the face: a 290 x 300
    // card gets a 310 x 320 frame.
    GameObject& frame = Node(object, "Selected", {size.x + 20, size.y + 20});
    platform::Image& ring = Picture(frame, gamebuild::CardPicture(size + Vector2{20, 20}), kWhite);
    ring.preserveAspect = false;
    ring.raycastTarget = false;
    platform::Image& body = Picture(Stretch(object, "Face"), gamebuild::CardPicture(size), face);
    body.preserveAspect = false;
    body.raycastTarget = false;
    // The ring and the face ignore taps, so this clear fill on the toggle's own object is what
    // makes the card tappable.
    Fill(object, {1, 1, 1, 0}).raycastTarget = true;
    auto& toggle = object.AddComponent<platform::Toggle>();
    toggle.graphic = ring.SelfRef<platform::Graphic>();
    return toggle;
}

PrefabRef WheelRowTemplate() {
    // The builder captures nothing and reads only constants, so it does not depend on the panel
    // that holds the template.
    return Prefab::Make("ItemTime", [](GameObject& root) {
        platform::RectOf(root).sizeDelta = {kWheelWidth, kRowHeight};
        // Transparent, but it takes the probe at the wheel's centre.
        Fill(root, {1, 1, 1, 0}).raycastTarget = true;
        auto& item = root.AddComponent<ItemMinute>();
        platform::Text& label = Label(Node(root, "tmpTime", {kWheelWidth, kRowHeight}), "00", 96, {0.5f, 0.5f, 0.5f, 1});
        label.bold = true;
        // The label must not catch the probe, so that the hit lands on the root, where ItemMinute
        // sits.
        label.raycastTarget = false;
        item.tmpTime = label.SelfRef<platform::Text>();
    });
}

// A wheel: a three-row window with the centre row marked, and its content of rows.
platform::ScrollRect& Wheel(GameObject& parent, const char* name, float x, platform::Ref<platform::RectTransform>& container) {
    // Three rows of 150 px make a 450 px window, centred 40 px above the card's middle.
    GameObject& view = Node(parent, name, {kWheelWidth, 3 * kRowHeight}, {x, 40});
    Fill(view, Hex("#1a1233")).raycastTarget = true;
    // Created before the content so that the rows draw over the mark. It is 16 px lower than a
    // row, which leaves 8 px free above and below.
    GameObject& band = Node(view, "CentreLine", {kWheelWidth - 20, kRowHeight - 16});
    platform::Image& mark = Picture(band, gamebuild::CardPicture({kWheelWidth - 20, kRowHeight - 16}), Hex(kAccent));
    mark.preserveAspect = false;
    mark.raycastTarget = false;
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    // Clips the rows to the window; without it the rest of the list would spill over the card.
    view.AddComponent<platform::Mask>();
    scroll.horizontal = false;
    // The content starts empty and one row high, in the middle of the window; no rows are added
    // here.
    GameObject& content = Node(view, "Content", {kWheelWidth, kRowHeight});
    scroll.content = platform::RectOf(content).SelfRef<platform::RectTransform>();
    // Gives the caller the same content object under a second reference, so the panel can reach
    // the rows' parent without going through the scroll.
    container = scroll.content;
    return scroll;
}

ScheduleCaller& SchedulePanel(GameObject& screen) {
    GameObject& object = Stretch(screen, "ScheduleCaller");
    // The panel starts hidden through its group, and ScheduleCaller keeps that group to show it.
    platform::CanvasGroup& group = Group(object, 0, false);
    auto& panel = object.AddComponent<ScheduleCaller>();
    panel.panel = group.SelfRef<platform::CanvasGroup>();
    panel.rowHeight = kRowHeight;
    panel.tfItemTime = WheelRowTemplate();
    // Covers the request screen and takes the taps that miss the card. It has no button, so such a
    // tap does nothing.
    Fill(Stretch(object, "Dim"), Hex("#000000", 0.6f)).raycastTarget = true;
    GameObject& card = Node(object, "Card", {920, 1060}, {0, 0});
    Picture(card, "pictures/ui/card_popup.png", Hex("#2a2150")).preserveAspect = false;
    // Between the card's left edge and the close button, whatever the language.
    Localized(Node(card, "Title", {560, 90}, {0, 420}), "Set a time", 60, kWhite).bold = true;
    panel.btnback = Button(card, "btnback", {126, 126}, {360, 410}, "pictures/ui/icon_close.png").SelfRef<ButtonBase>();
    // At 190 px off centre, the 260 px wheels leave a 120 px gap between them, which holds the 100
    // px colon.
    panel.scrollMinute = Wheel(card, "scrollMinute", -190, panel.tfContainerMinute).SelfRef<platform::ScrollRect>();
    panel.scrollSecond = Wheel(card, "scrollSecond", 190, panel.tfContainerSecond).SelfRef<platform::ScrollRect>();
    Label(Node(card, "Colon", {100, 150}, {0, 48}), ":", 96, kWhite).bold = true;
    Localized(Node(card, "MinuteLabel", {260, 60}, {-190, -230}), "min", 40, Hex(kMuted));
    Localized(Node(card, "SecondLabel", {260, 60}, {190, -230}), "sec", 40, Hex(kMuted));
    ButtonBase& call = Button(card, "btnCall", {620, 150}, {0, -390}, "pictures/ui/pill.png", Hex(kCallGreen));
    Picture(Node(call.gameObject(), "Icon", {80, 80}, {-200, 0}), "pictures/ui/phone_glyph.png").raycastTarget = false;
    Localized(Node(call.gameObject(), "Label", {360, 90}, {40, 0}), "Call", 56, kWhite).bold = true;
    panel.btnCall = call.SelfRef<ButtonBase>();
    return panel;
}

void BuildRequest(GameObject& hud, HUD& hub) {
    RequestUI& screen = Screen<RequestUI>(hud, "RequestUI", "pictures/ui/bg_home.png");
    GameObject& root = screen.gameObject();
    // The screen's top edge is at y = 960, so a 170 px bar centred at 875 sits flush with it and
    // ends at 790. The caller pill below reaches up to 787.
    GameObject& bar = Node(root, "Header", {1080, 170}, {0, 960 - 85});
    Fill(bar, Hex(kAccent)).raycastTarget = true;
    screen.btnBack = Button(bar, "btnBack", {126, 126}, {-450, -10}, "pictures/ui/icon_back.png").SelfRef<ButtonBase>();
    Localized(Node(bar, "Title", {700, 100}, {0, -10}), "Schedule a call", 58, kWhite).bold = true;

    // Who calls, between the bar and the looks: a tap moves on to the next caller.
    ButtonBase& caller = Button(root, "btnCaller", {760, 126}, {0, 724}, "pictures/ui/pill.png", Hex("#ffffff", 0.16f));
    platform::Image& face = Picture(Node(caller.gameObject(), "avatar", {100, 100}, {-310, 0}), "pictures/ui/avatar_placeholder.png");
    face.ellipse = true;
    face.raycastTarget = false;
    screen.imgCaller = face.SelfRef<platform::Image>();
    platform::Text& who = Label(Node(caller.gameObject(), "txtCaller", {480, 80}, {-10, 0}), "", 48, kWhite, platform::TextAlignment::Left);
    who.bold = true;
    // Names vary in length, so the text shrinks to stay within its 480 px, clear of the picture
    // and the chevron.
    Shrinking(who);
    screen.txtCaller = who.SelfRef<platform::Text>();
    Picture(Node(caller.gameObject(), "Next", {70, 70}, {310, 0}), "pictures/ui/icon_chevron.png").raycastTarget = false;
    screen.btnCaller = caller.SelfRef<ButtonBase>();

    SectionTitle(root, "LookTitle", "Call look", 620);
    GameObject& looks = Node(root, "ToggleAppList", {1080, 360}, {0, 400});
    screen.appToggle = looks.AddComponent<platform::ToggleGroup>().SelfRef<platform::ToggleGroup>();
    // The bound is the number of entries in kLooks. Centres fall at -330, 0 and 330, which leaves
    // 20 px between the 310 px frames of neighbouring cards.
    for (int i = 0; i < 3; ++i) {
        const Look& look = kLooks[i];
        platform::Toggle& card = Card(looks, look.name, {290, 300}, {-330.0f + 330.0f * static_cast<float>(i), 0}, Hex(look.colour));
        GameObject& face = card.gameObject();
        Picture(Node(face, "Icon", {120, 120}, {0, 40}), "pictures/ui/phone_glyph.png").raycastTarget = false;
        Localized(Node(face, "Label", {260, 70}, {0, -90}), look.label, 44, kWhite).bold = true;
        // Pushed in kLooks order, so a toggle's index in the list is the app id of its look.
        screen.ToggleAppList.push_back(card.SelfRef<platform::Toggle>());
    }

    SectionTitle(root, "DelayTitle", "Ring in", 150);
    GameObject& delays = Node(root, "ToggleTimeList", {1080, 340}, {0, -60});
    screen.timeToggle = delays.AddComponent<platform::ToggleGroup>().SelfRef<platform::ToggleGroup>();
    for (int i = 0; i < 6; ++i) {
        // Fills two rows of three from the top left: i = 4 gives column 1 in the lower row, at {0,
        // -85}.
        const Vector2 position{-330.0f + 330.0f * static_cast<float>(i % 3), i < 3 ? 85.0f : -85.0f};
        GameObject& chip = Node(delays, kDelayLabels[i], {290, 130}, position);
        GameObject& frame = Node(chip, "Selected", {290, 130});
        platform::Image& lit = Picture(frame, "pictures/ui/pill.png", Hex(kAccent));
        lit.preserveAspect = false;
        lit.raycastTarget = false;
        // The face is nearly clear, so the accent pill beneath it shows through and tints the
        // whole chip while the toggle is on.
        platform::Image& face = Picture(Stretch(chip, "Face", 8), "pictures/ui/pill.png", Hex("#ffffff", 0.14f));
        face.preserveAspect = false;
        Fill(chip, {1, 1, 1, 0}).raycastTarget = true;
        Localized(Node(chip, "Label", {260, 80}), kDelayLabels[i], 46, kWhite).bold = true;
        auto& toggle = chip.AddComponent<platform::Toggle>();
        toggle.graphic = lit.SelfRef<platform::Graphic>();
        // The index in this list matches kDelayLabels: 0 is "Now" and 5 is "5 min".
        screen.ToggleTimeList.push_back(toggle.SelfRef<platform::Toggle>());
    }

    ButtonBase& custom = Button(root, "btnCustomTime", {620, 130}, {0, -370}, "pictures/ui/pill.png", Hex("#ffffff", 0.18f));
    Picture(Node(custom.gameObject(), "Icon", {70, 70}, {-220, 0}), "pictures/guess/ui/clock.png").raycastTarget = false;
    Localized(Node(custom.gameObject(), "Label", {420, 80}, {40, 0}), "Custom time", 46, kWhite).bold = true;
    screen.btnCustomTime = custom.SelfRef<ButtonBase>();

    ButtonBase& call = Button(root, "btnCall", {760, 200}, {0, -600}, "pictures/ui/pill.png", Hex(kCallGreen));
    Picture(Node(call.gameObject(), "Icon", {110, 110}, {-240, 0}), "pictures/ui/phone_glyph.png").raycastTarget = false;
    Localized(Node(call.gameObject(), "Label", {440, 100}, {50, 0}), "Call", 66, kWhite).bold = true;
    screen.btnCall = call.SelfRef<ButtonBase>();

    // Built last so that it lies over the rest of the request screen when shown.
    screen.scheduleCaller = SchedulePanel(root).SelfRef<ScheduleCaller>();
    hub.Request = screen.SelfRef<RequestUI>();
}

void BuildWaiting(GameObject& hud, HUD& hub) {
    WaitingUI& screen = Screen<WaitingUI>(hud, "WaitingUI", "pictures/ui/bg_home.png");
    GameObject& root = screen.gameObject();
    // The ring is 40 px wider than the picture, which leaves a 20 px rim around it.
    Picture(Node(root, "AvatarRing", {300, 300}, {0, 600}), "pictures/ui/circle.png", {1, 1, 1, 0.18f}).raycastTarget = false;
    GameObject& avatar = Node(root, "avatar", {260, 260}, {0, 600});
    platform::Image& picture = Picture(avatar, "pictures/ui/avatar_placeholder.png");
    picture.ellipse = true;
    picture.raycastTarget = false;
    screen.avatar = picture.SelfRef<platform::Image>();
    platform::Text& name = Label(Node(root, "callerName", {900, 100}, {0, 400}), "", 66, kWhite);
    name.bold = true;
    screen.callerName = name.SelfRef<platform::Text>();
    screen.statusText =
        Localized(Node(root, "statusText", {900, 70}, {0, 300}), "Incoming call in", 46, Hex(kMuted)).SelfRef<platform::Text>();

    Picture(Node(root, "Track", {640, 640}, {0, -120}), "pictures/guess/ui/ring.png", {1, 1, 1, 0.14f}).raycastTarget = false;
    // Same place and size as the faint track, and made after it, so the green arc draws over the
    // track as it fills.
    platform::Image& circle = Picture(Node(root, "Circle", {640, 640}, {0, -120}), "pictures/guess/ui/ring.png", Hex(kCallGreen));
    circle.filled = true;
    circle.fillMethod = platform::FillMethod::Radial360;
    // Starts empty; WaitingUI gets the reference through which the fill can be changed.
    circle.fillAmount = 0;
    circle.raycastTarget = false;
    screen.Circle = circle.SelfRef<platform::Image>();
    platform::Text& time = Label(Node(root, "timeText", {560, 200}, {0, -120}), "00:00", 150, kWhite);
    time.bold = true;
    screen.timeText = time.SelfRef<platform::Text>();
    screen.hintText = Localized(Node(root, "hintText", {900, 70}, {0, -560}), "Stay close, your phone will ring", 40, Hex(kMuted))
                          .SelfRef<platform::Text>();
    hub.Waiting = screen.SelfRef<WaitingUI>();
    // Gives the request screen its way to the countdown. If hub.Request is empty, the link is
    // skipped and the waiting screen still stands on its own.
    if (RequestUI* request = hub.Request.Get()) request->waiting = hub.Waiting;
}

}  // namespace

void BuildSchedule(GameObject& hud, HUD& hub) {
    // Must come before BuildWaiting, which reads hub.Request to make the link.
    BuildRequest(hud, hub);
    BuildWaiting(hud, hub);
}

}  // namespace brondel::showvideo
