/*
 * Builds two full screens in code, the form for a new caller and the call history, and hangs both
 * on the hub. Each builder makes its screen component, lays out the parts under it and stores refs
 * to the parts that the component has to work. Positions on the screen are measured from its
 * middle with y running up, so the top edge is at 960. The hub's ref is set last, once the
 * screen's own refs are filled.
 */
#include "calls/CallHistoryUI.h"
#include "calls/NewCallerUI.h"
#include "data/OwnCallers.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ListRow.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

namespace {

constexpr float kHeaderHeight = 230;
const char* const kInk = "#2a2140";
const char* const kMuted = "#6b6088";
const char* const kAccent = "#6c3ed2";
const char* const kWarning = "#b42318";

// The coloured top bar: back at the left and the title, which it returns.
platform::Text& Header(GameObject& screen, const char* title, platform::Ref<ButtonBase>& back) {
    // Centred at 960 - 115 = 845, the bar covers 730 to 960; the call list is sized to begin at
    // that same 730.
    GameObject& bar = Node(screen, "Header", {1080, kHeaderHeight}, {0, 960 - kHeaderHeight / 2});
    Fill(bar, Hex(kAccent)).raycastTarget = true;
    back = Button(bar, "btnBack", {126, 126}, {-450, -10}, "pictures/ui/icon_back.png").SelfRef<ButtonBase>();
    platform::Text& label = Localized(Node(bar, "Title", {640, 100}, {0, -10}), title, 58, kWhite);
    label.bold = true;
    return label;
}

// A one-line text field on a light card, with its words shown while it is empty.
platform::InputField& Field(GameObject& parent, const char* name, float y, const char* placeholder, int limit) {
    GameObject& box = Node(parent, name, {960, 126}, {0, y});
    Picture(box, "pictures/ui/card_bar.png", Hex("#ffffff")).preserveAspect = false;
    auto& field = box.AddComponent<platform::InputField>();
    GameObject& area = Stretch(box, "Text Area");
    // A negative size on a stretched rect is an inset: the 960 by 126 box leaves 890 by 106, with
    // 35 free at the sides and 10 above and below.
    platform::RectOf(area).sizeDelta = {-70, -20};
    platform::Text& text = Label(Stretch(area, "Text"), "", 40, Hex(kInk), TextAlignment::Left);
    text.wordWrap = false;
    platform::Text& hint = Localized(Stretch(area, "Placeholder"), placeholder, 38, Hex(kMuted), TextAlignment::Left);
    field.textComponent = text.SelfRef<platform::Text>();
    field.placeholder = hint.SelfRef<platform::Graphic>();
    field.textViewport = platform::RectOf(area).SelfRef<platform::RectTransform>();
    // Zero sets no limit here: the two path fields pass it, while the name passes its maximum.
    if (limit > 0) field.SetCharacterLimit(limit);
    return field;
}

GameObject& Caption(GameObject& parent, const char* name, const char* key, float y) {
    GameObject& object = Node(parent, name, {960, 50}, {0, y});
    Localized(object, key, 40, Hex(kMuted), TextAlignment::Left).bold = true;
    return object;
}

// Dereferences without a check, so the label must already carry a LocalizedString, as those made
// by Localized do. A label from Label needs the component added first, as the form does for its
// message.
platform::LocalizedString& Bound(platform::Text& label) { return *label.gameObject().GetComponent<platform::LocalizedString>(); }

PrefabRef HistoryRowTemplate() {
    // Across the 1000 wide row the avatar ends at -325, the badge at -310, the name and detail run
    // from -290 to 180 and the time from 220 to 470. A wider column has to take its room from a
    // neighbour.
    RowPlan row{
        .size = {1000, 200},
        .tap = RowTap{},
        .avatar = RowAvatar{.position = {-400, 0}, .size = 150},
        // The look's colour behind the kind of call, at the avatar's foot.
        .badges = {{.name = "Look",
                    .size = {70, 70},
                    .position = {-345, -55},
                    .sprite = "pictures/ui/circle.png",
                    .tint = Hex("#25d366"),
                    .glyph = "pictures/ui/video_marker.png",
                    .glyphSize = 42,
                    .glyphName = "Kind"}},
        .texts = {{.name = "txtName",
                   .size = {470, 80},
                   .position = {-55, 30},
                   .fontSize = 50,
                   .color = Hex(kInk),
                   .bold = true,
                   .shrinks = true},
                  {.name = "txtDetail",
                   .size = {470, 60},
                   .position = {-55, -40},
                   .text = "{0} · {1}",
                   .fontSize = 36,
                   .color = Hex(kMuted),
                   .localized = true},
                  {.name = "txtWhen",
                   .size = {250, 110},
                   .position = {345, 0},
                   .fontSize = 34,
                   .color = Hex(kMuted),
                   .alignment = TextAlignment::Right,
                   .shrinks = true}},
    };
    // Finds the built row's parts by the names given in the plan, so renaming a text or badge
    // there means changing the path here too. The glyph sits inside its badge, hence Look/Kind.
    return RowTemplate("CallHistoryItem", std::move(row), [](GameObject& root) {
        auto& item = root.AddComponent<CallHistoryItem>();
        item.imgAvatar = Part<platform::Image>(root, "avatar");
        item.imgLook = Part<platform::Image>(root, "Look");
        item.imgKind = Part<platform::Image>(root, "Look/Kind");
        item.txtName = Part<platform::Text>(root, "txtName");
        item.txtDetail = Part<platform::LocalizedString>(root, "txtDetail");
        item.txtWhen = Part<platform::Text>(root, "txtWhen");
        // The tap handler holds a ref and tests it, so a tap that arrives after the item is gone
        // does nothing.
        platform::Ref<CallHistoryItem> self = item.SelfRef<CallHistoryItem>();
        OnTap(root, "", [self] {
            if (self) self->CallAgain();
        });
    });
}

}  // namespace

void BuildCallerForm(GameObject& hud, HUD& hub) {
    auto& form = Screen<NewCallerUI>(hud, "NewCallerUI", "pictures/ui/bg_screen.png");
    // The text fields are selectables and ask the screen's group.
    form.Group->interactable = true;
    GameObject& root = form.gameObject();
    // Header fills btnBack through its reference parameter and returns the title, whose localized
    // binding the form keeps.
    form.txtTitle = Bound(Header(root, "New caller", form.btnBack)).SelfRef<platform::LocalizedString>();

    Picture(Node(root, "PictureRing", {312, 312}, {0, 560}), "pictures/ui/circle.png", Hex("#e6defa")).raycastTarget = false;
    platform::Image& picture = Picture(Node(root, "imgPicture", {300, 300}, {0, 560}), "pictures/ui/avatar_placeholder.png");
    picture.ellipse = true;
    picture.raycastTarget = false;
    form.imgPicture = picture.SelfRef<platform::Image>();
    Localized(Node(root, "DropHint", {960, 60}, {0, 365}), "Drop a picture or a sound on the window", 36, Hex(kMuted));

    // Each caption stands clear above its field: 96 between their middles.
    Caption(root, "NameTitle", "Name", 300);
    form.inputName = Field(root, "inputName", 204, "Up to 30 characters", OwnCallers::kMaxNameLength).SelfRef<platform::InputField>();
    // Captions and fields alternate in steps of 96. With a caption 50 high and a field 126 high
    // that leaves 96 - 25 - 63 = 8 between neighbours, so a taller field needs a larger step all
    // the way down.
    Caption(root, "PictureTitle", "Picture", 108);
    form.inputPicture = Field(root, "inputPicture", 12, "Path of a picture file", 0).SelfRef<platform::InputField>();
    Caption(root, "VoiceTitle", "Voice", -84);
    form.inputVoice = Field(root, "inputVoice", -180, "Path of a sound or video file", 0).SelfRef<platform::InputField>();

    // The voice row: record on the spot, what the voice is now, and play it back.
    // The record word runs long in some languages: the pill leaves it room beside the mic.
    ButtonBase& record = Button(root, "btnRecord", {360, 126}, {-300, -320}, "pictures/ui/pill_short.png", Hex("#dc2626"));
    platform::Text& recordWords =
        IconAndWords(record.gameObject(), "Label", {310, 80}, {}, "pictures/ui/icon_mic.png", 56, kWhite, "Record a voice", 38, kWhite, 10);
    recordWords.bold = true;
    form.btnRecord = record.SelfRef<ButtonBase>();
    form.txtRecord = Bound(recordWords).SelfRef<platform::LocalizedString>();
    // This text has what the two buttons leave: record ends at -120, replay starts at 260, and
    // this spans -115 to 255. Widening one of the three means moving another.
    platform::Text& voice = Localized(Node(root, "txtVoice", {370, 70}, {70, -320}), "No voice yet", 38, Hex(kInk));
    form.txtVoice = Bound(voice).SelfRef<platform::LocalizedString>();
    // The level meter, shown while the microphone records.
    GameObject& meter = Node(root, "Level", {960, 16}, {0, -400});
    Picture(meter, "pictures/ui/bar_round.png", Hex("#d9d1f0")).preserveAspect = false;
    platform::Image& level = Picture(Stretch(meter, "Fill"), "pictures/ui/bar_round.png", Hex("#dc2626"));
    level.preserveAspect = false;
    level.filled = true;
    level.fillAmount = 0;
    form.imgLevel = level.SelfRef<platform::Image>();
    // Hidden as a whole once the fill is set up. The form gets a ref to the fill alone, and
    // activating that shows nothing while its parent, this meter, is inactive.
    meter.SetActive(false);
    ButtonBase& replay = Button(root, "btnReplay", {220, 126}, {370, -320}, "pictures/ui/pill_short.png", Hex(kAccent));
    IconAndWords(replay.gameObject(), "Label", {190, 80}, {}, "pictures/ui/icon_play.png", 50, kWhite, "Play the voice", 38, kWhite, 10)
        .bold = true;
    form.btnReplay = replay.SelfRef<ButtonBase>();

    platform::Text& message = Label(Node(root, "txtMessage", {960, 90}, {0, -475}), "", 40, Hex(kWarning));
    message.bold = true;
    Shrinking(message);
    // The label was made by Label with no key, so its localized binding is added by hand for the
    // form to keep.
    auto& bound = message.gameObject().AddComponent<platform::LocalizedString>();
    form.txtMessage = bound.SelfRef<platform::LocalizedString>();

    ButtonBase& save = Button(root, "btnSave", {760, 170}, {0, -650}, "pictures/ui/pill.png", Hex("#15803d"));
    IconAndWords(save.gameObject(), "Label", {600, 90}, {}, "pictures/ui/icon_check.png", 80, kWhite, "Save", 56, kWhite, 20).bold = true;
    form.btnSave = save.SelfRef<ButtonBase>();
    hub.CallerForm = form.SelfRef<NewCallerUI>();
}

void BuildCallHistory(GameObject& hud, HUD& hub) {
    auto& screen = Screen<CallHistoryUI>(hud, "CallHistoryUI", "pictures/ui/bg_screen.png");
    GameObject& root = screen.gameObject();
    // The height leaves out the header and the banner, and the centre shifts by half their
    // difference. The top works out at 960 - 230 = 730, the header's lower edge, and the bottom at
    // kBannerSpace above the screen's foot.
    screen.content = List(root, {.size = {1080, 1920 - kHeaderHeight - kBannerSpace},
                                 .position = {0, (kBannerSpace - kHeaderHeight) / 2},
                                 .spacing = 24,
                                 .padding = {40, 40, 40, 60}})
                         .SelfRef();
    // Header returns the title text, not the bar, so the bar is reached as the title's parent.
    // Clear mirrors back at 450 against -450, and both stay off the title, which ends at 320
    // either way.
    GameObject& bar = *Header(root, "Call history", screen.btnBack).gameObject().parent();
    ButtonBase& clear = Button(bar, "btnClear", {126, 126}, {450, -10}, "pictures/ui/icon_trash.png");
    screen.btnClear = clear.SelfRef<ButtonBase>();
    GameObject& empty = Node(root, "EmptyNote", {900, 200}, {0, 200});
    Localized(Node(empty, "Title", {900, 80}, {0, 40}), "No calls yet", 52, Hex(kInk)).bold = true;
    Localized(Node(empty, "Hint", {900, 70}, {0, -40}), "The calls you get show here", 38, Hex(kMuted));
    // One ref covers both lines of the note, so title and hint are shown or hidden together.
    screen.emptyNote = empty.SelfRef();
    screen.rowTemplate = HistoryRowTemplate();
    hub.History = screen.SelfRef<CallHistoryUI>();
}

}  // namespace brondel::showvideo
