/*
 * Builds three popups of the call scene, for settings, ringtone and language, as object trees and
 * hands each finished one to the hub. The helpers first describe a row as a RowPlan, a plain value
 * that can still be changed; Row then turns the plan into objects, and the builder stores
 * references to the resulting buttons, texts and marks in the popup component. Each builder fixes
 * its card's height before it places anything. Positions are measured from the card's centre, so
 * the top edge is at half the height and y falls from row to row.
 */
#include <algorithm>
#include <cctype>

#include "ads/AdSlots.h"
#include "home/CurrentLanguageLabel.h"
#include "home/LanguageItem.h"
#include "home/PopUpLanguage.h"
#include "home/PopUpRingtone.h"
#include "home/PopUpSettings.h"
#include "home/RateUI.h"
#include "media/Ringtones.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "platform/services/Localization.h"
#include "platform/storage/Files.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedString.h"
#include "scenes/ListRow.h"
#include "scenes/game/GameBuild.h"
#include "scenes/showvideo/PopupBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

namespace {

// Offsets such as kRowWidth / 2 - 70 count from the row's centre, so a row reaches from -410 to
// 410.
constexpr float kRowWidth = 820;
constexpr float kRowHeight = 150;
// Distance between the centres of neighbouring rows: 168 - 150 leaves a gap of 18, which the two
// lists below take as their spacing.
constexpr float kRowPitch = 168;

// A row of the settings card: the whole row is the control, an icon in a tinted disc at
// the left, its label beside it; `more` adds what the row shows at its right.
RowPlan SettingsRow(const char* name, float y, const char* icon, const char* colour, const char* label) {
    // The caller gives y because these rows stand at fixed places on the card, not in a list's
    // column. With the left edge at -410, the disc spans -378 to -282 and the label box -250 to
    // 190, which leaves the right side to a switch or a chevron. `label` is a localization key, as
    // the text is marked localized.
    return {.name = name,
            .size = {kRowWidth, kRowHeight},
            .position = {0, y},
            .card = gamebuild::CardPicture({kRowWidth, kRowHeight}),
            .cardTint = Hex("#f4f1fb"),
            .inColumn = false,
            .tap = RowTap{.offline = true, .clickScale = 0.97f},
            .icon = RowGlyph{.name = "IconDisc",
                             .size = {96, 96},
                             .position = {-kRowWidth / 2 + 80, 0},
                             .sprite = "pictures/ui/circle.png",
                             .tint = Hex(colour),
                             .glyph = icon,
                             .glyphSize = 58},
            .texts = {{.name = "Label",
                       .size = {440, 80},
                       .position = {-30, 0},
                       .text = label,
                       .fontSize = 46,
                       .color = Hex(kPopupInk),
                       .localized = true}}};
}

// The row's ButtonBase is dereferenced at once, so the plan must be one that yields a tappable
// row.
ButtonBase& Placed(GameObject& card, const RowPlan& plan) { return *Row(card, plan).GetComponent<ButtonBase>(); }

// A switch: its on look (a green track with the knob at the right) and its off look (a
// grey one with the knob at the left) are the row's first two children.
ButtonBase& Switch(GameObject& card, const char* name, float y, const char* icon, const char* colour, const char* label) {
    // Both looks take the same place, from 198 to 382, and differ in tint and knob side. The row
    // is built showing "On" whatever the stored setting is. The knob's offset of 52 plus its
    // radius of 33 ends 7 short of the track's end at 92.
    RowPlan row = SettingsRow(name, y, icon, colour, label);
    for (bool on : {true, false})
        row.faces.push_back({.name = on ? "On" : "Off",
                             .size = {184, 80},
                             .position = {kRowWidth / 2 - 120, 0},
                             .sprite = "pictures/ui/pill_short.png",
                             .tint = Hex(on ? "#34c759" : "#d1cfdb"),
                             .glyph = "pictures/ui/circle.png",
                             .glyphSize = 66,
                             .glyphAt = {on ? 52.0f : -52.0f, 0},
                             .glyphName = "Knob",
                             .shown = on});
    return Placed(card, row);
}

// A row that leads somewhere: a chevron where a switch would be.
RowPlan LinkRow(const char* name, float y, const char* icon, const char* colour, const char* label) {
    // Returns the plan and not a built row, so that the caller can still add texts to it, as the
    // ringtone and language rows do before Placed.
    RowPlan row = SettingsRow(name, y, icon, colour, label);
    row.trailing.push_back({.name = "Chevron",
                            .size = {56, 56},
                            .position = {kRowWidth / 2 - 70, 0},
                            .sprite = "pictures/ui/icon_chevron.png",
                            .tint = Hex("#6b6088")});
    return row;
}

// The look of the chosen row of a list: the row tinted in the accent with a ticked disc at
// the right.
RowCover ChosenMark() {
    // Hidden as built. The name matters: the ringtone and language builders look the cover up as
    // "imgSelect" and keep a reference to it. The low alpha of 0.16 lets the row show through the
    // tint.
    return {.name = "imgSelect",
            .tint = Hex(kPopupAccent, 0.16f),
            .badge = RowGlyph{.name = "Tick",
                              .size = {76, 76},
                              .position = {kRowWidth / 2 - 80, 0},
                              .sprite = "pictures/ui/circle.png",
                              .tint = Hex(kPopupAccent),
                              .glyph = "pictures/ui/icon_check.png",
                              .glyphSize = 48},
            .shown = false};
}

// A row of a popup's list of choices; a tap chooses it.
RowPlan ChoiceRow(std::string name) {
    // Sets no position, unlike a settings row, because the list stacks these rows itself. The
    // caller still has to fill in the icon and the texts.
    return {.name = std::move(name),
            .size = {kRowWidth, kRowHeight},
            .card = gamebuild::CardPicture({kRowWidth, kRowHeight}),
            .cardTint = Hex("#f4f1fb"),
            .tap = RowTap{.offline = true, .clickScale = 0.97f},
            .mark = ChosenMark()};
}

// A language's badge: the pack's picture when it has one, else a rounded tag with the
// code, so a table dropped into the pack without a picture still looks finished.
RowGlyph Badge(const platform::LocaleInfo& locale, const std::filesystem::path& contentFolder, int index) {
    // The colours repeat after six, so index 7 takes the second entry. The index must not be
    // negative.
    static const char* const kColours[] = {"#3b5bdb", "#2b8a3e", "#c2255c", "#e8590c", "#5f3dc4", "#0b7285"};
    RowGlyph badge{.name = "imgFlag", .size = {108, 72}, .position = {-kRowWidth / 2 + 90, 0}};
    std::error_code error;
    // The overload with an error code returns false for a missing or unreadable file instead of
    // throwing, and the code then falls through to the tag. The check needs the full path, while
    // the sprite keeps the path relative to the content folder.
    if (!locale.flag.empty() && std::filesystem::is_regular_file(contentFolder / locale.flag, error)) {
        badge.sprite = locale.flag;
        return badge;
    }
    badge.sprite = "pictures/ui/pill_short.png";
    badge.tint = Hex(kColours[index % 6]);
    std::string code = locale.code;
    // toupper is only defined for values an unsigned char can hold, hence the inner cast for chars
    // that may be negative. It works on a copy, so "fr" is shown as "FR" while the locale keeps
    // its own code.
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    badge.words =
        RowText{.name = "Code", .size = {100, 60}, .text = code, .fontSize = 36, .alignment = TextAlignment::Center, .bold = true};
    return badge;
}

}  // namespace

void BuildSettingsPopup(GameObject& layer, HUD& hub) {
    auto& popup = PopupScreen<PopUpSettings>(layer, "PopUpSettings");
    // The dim is made before the card, so the card lies over it. This popup keeps the dim's button
    // as btnOff, whereas the ringtone and language popups switch theirs off.
    popup.btnOff = DimButton(popup.gameObject()).SelfRef<ButtonBase>();
    // The height is 1448, so `top` is 724. The seven rows run from y = 444 down to -588, and the
    // last one's lower edge at -663 leaves 61 above the card's bottom. Another row needs another
    // kRowPitch here.
    constexpr float kHeight = 1280 + kRowPitch;
    GameObject& card = PopupCard(popup.gameObject(), {920, kHeight}, {0, 40});
    const float top = kHeight / 2;
    Localized(Node(card, "Title", {600, 100}, {0, top - 110}), "Settings", 66, Hex(kPopupInk)).bold = true;
    popup.btnClose = CloseCross(card, {920.0f / 2 - 90, top - 100}, "btnClose").SelfRef<ButtonBase>();

    float y = top - 280;
    popup.btnSound = Switch(card, "btnSound", y, "pictures/ui/icon_speaker.png", "#6c3ed2", "Sound").SelfRef<ButtonBase>();
    y -= kRowPitch;
    popup.btnVibration = Switch(card, "btnVibration", y, "pictures/ui/icon_vibration.png", "#3b82f6", "Vibration").SelfRef<ButtonBase>();
    y -= kRowPitch;
    popup.btnFlash = Switch(card, "btnFlash", y, "pictures/ui/icon_flash.png", "#b45309", "Flash").SelfRef<ButtonBase>();
    y -= kRowPitch;
    popup.btnNotification =
        Switch(card, "btnNotification", y, "pictures/ui/icon_bell.png", "#ef4444", "Notifications").SelfRef<ButtonBase>();
    // The extra 24 sets the switches apart from the links: the gap here is 42 instead of 18.
    y -= kRowPitch + 24;
    RowPlan ringtoneRow = LinkRow("btnRingtone", y, "pictures/ui/phone_glyph.png", "#be185d", "Ringtone");
    // Under the row's word, not beside it: a tone's name can be as long as the word itself.
    ringtoneRow.texts.push_back({.name = "txtCurrent",
                                 .size = {440, 44},
                                 .position = {-30, -50},
                                 .fontSize = 34,
                                 .color = Hex(kPopupMuted),
                                 .localized = true,
                                 .minFontSize = 24});
    // The plan is read here, so the extra text had to be added before this call. The lookup below
    // depends on the name "txtCurrent" given in the plan.
    ButtonBase& ringtone = Placed(card, ringtoneRow);
    popup.txtRingtone = Part<platform::LocalizedString>(ringtone.gameObject(), "txtCurrent");
    popup.btnRingtone = ringtone.SelfRef<ButtonBase>();
    y -= kRowPitch;
    RowPlan languageRow = LinkRow("btnLanguage", y, "pictures/ui/icon_language.png", "#14b8a6", "Language");
    // Carries no words of its own; the CurrentLanguageLabel added below gets this text as its
    // target. The box spans 0 to 300 and is right-aligned, so the words end 12 short of the
    // chevron's left edge at 312.
    languageRow.texts.push_back({.name = "txtCurrent",
                                 .size = {300, 70},
                                 .position = {kRowWidth / 2 - 260, 0},
                                 .fontSize = 40,
                                 .color = Hex(kPopupMuted),
                                 .alignment = TextAlignment::Right});
    ButtonBase& language = Placed(card, languageRow);
    platform::GameObject& current = *language.gameObject().Find("txtCurrent");
    // An empty path means the object itself, so the label component and the text it targets sit on
    // one object.
    current.AddComponent<CurrentLanguageLabel>().target = Part<platform::Text>(current, "");
    popup.btnLanguage = language.SelfRef<ButtonBase>();
    y -= kRowPitch;
    ButtonBase& rate = Placed(card, LinkRow("btnRateUs", y, "pictures/ui/icon_star.png", "#f5a524", "Rate us"));
    popup.btnRateUs = rate.SelfRef<ButtonBase>();
    // The scene's own action on the rating row: the popup with the stars.
    platform::Ref<PopUpSettings> settings = popup.SelfRef<PopUpSettings>();
    // The listener outlives this function, so it holds a checked reference to the popup and asks
    // for the HUD again at the tap, rather than capturing `popup` or `hub`. Settings is closed
    // before the rating popup opens, so the two do not stack.
    rate.AddListener([settings] {
            if (settings) settings->Close();
            if (HUD::Initialized() && HUD::Instance()->rateUI) HUD::Instance()->rateUI->Open();
        })
        .Detach();
    hub.PopUpSettings = popup.SelfRef<PopUpSettings>();
}

void BuildRingtonePopup(GameObject& layer, HUD& hub) {
    auto& popup = PopupScreen<PopUpRingtone>(layer, "PopUpRingtone");
    DimButton(popup.gameObject()).interactable = false;  // taps outside the card do nothing
    // A local copy, so the row added below does not reach the list it came from. The test for an
    // empty list has to come before back(), which needs an element. The user's own sound is looked
    // for only at the end, so it has to be the last choice when it is present.
    std::vector<Ringtones::Choice> choices = Ringtones::Of(layer.engine()).Choices();
    // The row of the user's own sound is there before there is one: a tap points to the field.
    if (choices.empty() || choices.back().id != Ringtones::kOwn) choices.push_back({Ringtones::kOwn, "My own sound"});
    const float listHeight = static_cast<float>(choices.size()) * kRowPitch;
    constexpr float kFileBlock = 380;
    // The list does not scroll, so the card grows with the number of tones. Five choices give a
    // list of 5 * 168 = 840 and a height of 300 + 840 + 380 + 200 = 1720, so `top` is 860. The
    // list then spans 600 to -240, the file block starts at -260 and the Done button is centred at
    // -740.
    const float height = 300 + listHeight + kFileBlock + 200;
    GameObject& card = PopupCard(popup.gameObject(), {920, height}, {0, 40});
    const float top = height / 2;
    Localized(Node(card, "Title", {600, 100}, {0, top - 100}), "Ringtone", 66, Hex(kPopupInk)).bold = true;
    Localized(Node(card, "Subtitle", {760, 70}, {0, top - 185}), "Tap a tone to hear it", 42, Hex(kPopupMuted));

    GameObject& list = List(card, {.name = "List",
                                   .size = {880, listHeight},
                                   .position = {0, top - 260 - listHeight / 2},
                                   .scrolls = false,
                                   .spacing = kRowPitch - kRowHeight});
    for (const Ringtones::Choice& choice : choices) {
        RowPlan plan = ChoiceRow("Tone_" + choice.id);
        plan.icon = RowGlyph{.name = "IconDisc",
                             .size = {96, 96},
                             .position = {-kRowWidth / 2 + 80, 0},
                             .sprite = "pictures/ui/circle.png",
                             .tint = Hex("#be185d"),
                             .glyph = "pictures/ui/icon_play.png",
                             .glyphSize = 52,
                             .glyphAt = {4, 0}};
        plan.texts = {{.name = "Name",
                       .size = {520, 80},
                       .position = {10, 0},
                       .text = choice.nameKey,
                       .fontSize = 46,
                       .color = Hex(kPopupInk),
                       .localized = true}};
        GameObject& row = Row(list, plan);
        // The id is kept with the row's button and mark, so a tap can be matched to a tone without
        // parsing the object's name. The entries follow the order of `choices`, with the user's
        // own sound last.
        popup.rows.push_back({choice.id, Part<ButtonBase>(row, ""), Part<GameObject>(row, "imgSelect")});
    }

    // The user's own sound: a path typed here (or a file dropped on the window).
    const float fileTop = top - 260 - listHeight - 20;
    Localized(Node(card, "FileTitle", {820, 70}, {0, fileTop - 35}), "Or use a sound file of your own", 42, Hex(kPopupInk),
              TextAlignment::Left)
        .bold = true;
    // The field spans -410 to 170 and the Use button 190 to 410, so together they are as wide as a
    // row.
    GameObject& box = Node(card, "PathField", {580, 130}, {-120, fileTop - 150});
    Picture(box, "pictures/ui/card_bar.png", Hex("#f1edf9")).preserveAspect = false;
    auto& field = box.AddComponent<platform::InputField>();
    GameObject& area = Stretch(box, "Text Area");
    // On a stretched rect sizeDelta is added to the parent's size: 580 by 130 becomes 520 by 110,
    // a margin of 30 at each side and 10 above and below.
    platform::RectOf(area).sizeDelta = {-60, -20};
    platform::Text& text = Label(Stretch(area, "Text"), "", 38, Hex(kPopupInk), TextAlignment::Left);
    // A path stays on one line. Neither this text nor the hint takes taps, so a tap on the words
    // still lands on the box that carries the field.
    text.wordWrap = false;
    text.raycastTarget = false;
    platform::Text& hint = Localized(Stretch(area, "Placeholder"), "Path of a sound file", 38, Hex(kPopupMuted), TextAlignment::Left);
    hint.raycastTarget = false;
    field.textComponent = text.SelfRef<platform::Text>();
    field.placeholder = hint.SelfRef<platform::Graphic>();
    field.textViewport = platform::RectOf(area).SelfRef<platform::RectTransform>();
    field.SetCharacterLimit(1024);
    popup.pathField = field.SelfRef<platform::InputField>();
    popup.btnUseFile = PopupPill(card, "btnUseFile", {220, 130}, {300, fileTop - 150}, Hex(kPopupAccent), "Use").SelfRef<ButtonBase>();
    GameObject& message = Node(card, "txtMessage", {820, 110}, {0, fileTop - 290});
    // Localized returns the text, but the popup needs the LocalizedString on the same object to
    // change the message, hence the way back through the game object.
    popup.txtMessage = Localized(message, "", 38, Hex("#b3261e"))
                           .gameObject()
                           .GetComponent<platform::LocalizedString>()
                           ->SelfRef<platform::LocalizedString>();
    // The message has to be activated as well as given words before it can be seen.
    message.SetActive(false);

    ButtonBase& done = PopupPill(card, "btnClose", {560, 130}, {0, -top + 120}, Hex(kPopupAccent), "Done");
    popup.btnClose = done.SelfRef<ButtonBase>();
    // The source that plays the samples sits on the popup's own object, so it shares the popup's
    // lifetime.
    popup.preview = popup.gameObject().AddComponent<platform::AudioSourceComponent>().SelfRef<platform::AudioSourceComponent>();
    hub.popUpRingtone = popup.SelfRef<PopUpRingtone>();
}

void BuildLanguagePopup(GameObject& layer, HUD& hub) {
    auto& popup = PopupScreen<PopUpLanguage>(layer, "PopUpLanguage");
    DimButton(popup.gameObject()).interactable = false;  // taps outside the card do nothing
    const std::vector<platform::LocaleInfo>& locales = platform::Localization::Of(layer.engine()).AvailableLocales();
    // `count` covers the whole list, `listed` only the locales that get a row. The sizes below use
    // `listed`, while the loop runs to `count` so that `i` stays an index into AvailableLocales.
    const int count = static_cast<int>(locales.size());
    const int listed = static_cast<int>(std::count_if(locales.begin(), locales.end(), [](const auto& l) { return l.listed; }));
    // Up to six rows show at once; more scroll. Under them, room for the native ad row.
    constexpr Vector2 kAdRow{kRowWidth, 180};
    // The clamp keeps room for one row even when nothing is listed. Nine listed languages count as
    // six: 6 * 168 = 1008, plus 24 of padding, 180 for the ad row and 18 for the gap before it,
    // gives 1230. The card is then 1750 high.
    const float listHeight = static_cast<float>(std::clamp(listed, 1, 6)) * kRowPitch + 24 + kAdRow.y + kRowPitch - kRowHeight;
    const float height = 300 + listHeight + 220;
    GameObject& card = PopupCard(popup.gameObject(), {920, height}, {0, 40});
    const float top = height / 2;
    Localized(Node(card, "Title", {600, 100}, {0, top - 100}), "Language", 66, Hex(kPopupInk)).bold = true;
    Localized(Node(card, "Subtitle", {760, 70}, {0, top - 185}), "Choose your language", 42, Hex(kPopupMuted));
    popup.btnCloseX = CloseCross(card, {920.0f / 2 - 90, top - 100}).SelfRef<ButtonBase>();

    // The side padding of 30 and 30 leaves 820 of the 880, exactly the width of a row.
    GameObject& content = List(card, {.size = {880, listHeight},
                                      .position = {0, top - 270 - listHeight / 2},
                                      .width = 880,
                                      .spacing = kRowPitch - kRowHeight,
                                      .padding = {30, 30, 12, 12}});

    const std::filesystem::path& pack = layer.engine().services().contentFolder;
    for (int i = 0; i < count; ++i) {
        const platform::LocaleInfo& locale = locales[static_cast<size_t>(i)];
        if (!locale.listed) continue;
        RowPlan plan = ChoiceRow("LanguageItem_" + locale.code);
        plan.icon = Badge(locale, pack, i);
        // Each language is named in itself, whatever the current language.
        const std::string name = locale.name.empty() ? locale.code : locale.name;
        // The name is shown as it stands and is not marked localized, so it is not looked up as a
        // key. A locale without a name shows its code.
        plan.texts = {
            {.name = "Name", .size = {460, 80}, .position = {10, 0}, .text = name, .fontSize = 50, .color = Hex(kPopupInk), .bold = true}};
        GameObject& row = Row(content, plan);
        auto& item = row.AddComponent<LanguageItem>();
        item.imgSelect = Part<GameObject>(row, "imgSelect");
        item.btnLanguage = Part<ButtonBase>(row, "");
        // The place in the full locale list, not the row number: with the second of three locales
        // unlisted, the second row carries 2.
        item.idLanguage = i;
    }

    // The native ad row after the languages, as the lists have theirs; hidden until the
    // popup's loader pours an ad into it.
    GameObject& adRow = NativeRowTemplate("NativeLanguageRow", kAdRow)->Instantiate(layer.engine(), &content, PrefabActivation::Inactive);
    AdSlots::DeclareNativeRow(popup, adRow);

    // The dim is switched off here, so the popup offers this button and the cross, kept apart as
    // btnClose and btnCloseX.
    ButtonBase& done = PopupPill(card, "btnClose", {560, 130}, {0, -top + 120}, Hex(kPopupAccent), "Done");
    popup.btnClose = done.SelfRef<ButtonBase>();
    hub.popUpLanguage = popup.SelfRef<PopUpLanguage>();
}

}  // namespace brondel::showvideo
