#include <algorithm>
#include <cctype>

#include "ads/CharacterItemNativeAds.h"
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
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/game/GameBuild.h"
#include "scenes/showvideo/PopupBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

namespace {

constexpr float kRowWidth = 820;
constexpr float kRowHeight = 150;
constexpr float kRowPitch = 168;

// A row of the settings card: the whole row is the control, an icon in a tinted disc at
// the left, its label beside it. Returns the row's button; children 0 and 1 are left for
// the caller's looks.
ButtonBase& Row(GameObject& card, const char* name, float y, const char* icon, const char* colour, const char* label,
                const std::function<void(GameObject& row)>& looks) {
    ButtonBase& row = PopupButton(card, name, {kRowWidth, kRowHeight}, {0, y}, Hex("#f4f1fb"));
    if (looks) looks(row.gameObject());
    GameObject& disc = Node(row.gameObject(), "IconDisc", {96, 96}, {-kRowWidth / 2 + 80, 0});
    Picture(disc, "pictures/ui/circle.png", Hex(colour)).raycastTarget = false;
    Picture(Node(disc, "Icon", {58, 58}), icon).raycastTarget = false;
    Localized(Node(row.gameObject(), "Label", {440, 80}, {-30, 0}), label, 46, Hex(kPopupInk), TextAlignment::Left);
    return row;
}

// The on/off looks of a switch: a green track with the knob at the right, a grey one
// with the knob at the left.
void SwitchLooks(GameObject& row) {
    const Vector2 at{kRowWidth / 2 - 120, 0};
    for (bool on : {true, false}) {
        GameObject& look = Node(row, on ? "On" : "Off", {184, 80}, at);
        Picture(look, "pictures/ui/pill_short.png", Hex(on ? "#34c759" : "#d1cfdb")).raycastTarget = false;
        GameObject& knob = Node(look, "Knob", {66, 66}, {on ? 52.0f : -52.0f, 0});
        Picture(knob, "pictures/ui/circle.png").raycastTarget = false;
        if (!on) look.SetActive(false);
    }
}

// A row that leads somewhere: a chevron where a switch would be.
void LinkLooks(GameObject& row) {
    Picture(Node(row, "Chevron", {56, 56}, {kRowWidth / 2 - 70, 0}), "pictures/ui/icon_chevron.png", Hex("#6b6088")).raycastTarget = false;
}

ButtonBase& Switch(GameObject& card, const char* name, float y, const char* icon, const char* colour, const char* label) {
    return Row(card, name, y, icon, colour, label, SwitchLooks);
}

// A language's badge: the pack's picture when it has one, else a rounded tag with the
// code, so a table dropped into the pack without a picture still looks finished.
void Badge(GameObject& row, const platform::LocaleInfo& locale, const std::filesystem::path& contentFolder, int index) {
    static const char* const kColours[] = {"#3b5bdb", "#2b8a3e", "#c2255c", "#e8590c", "#5f3dc4", "#0b7285"};
    GameObject& badge = Node(row, "imgFlag", {108, 72}, {-kRowWidth / 2 + 90, 0});
    std::error_code error;
    if (!locale.flag.empty() && std::filesystem::is_regular_file(contentFolder / locale.flag, error)) {
        Picture(badge, locale.flag).raycastTarget = false;
        return;
    }
    Picture(badge, "pictures/ui/pill_short.png", Hex(kColours[index % 6])).raycastTarget = false;
    std::string code = locale.code;
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Label(Node(badge, "Code", {100, 60}), code, 36, kWhite).bold = true;
}

}  // namespace

void BuildSettingsPopup(GameObject& layer, HUD& hub) {
    auto& popup = PopupScreen<PopUpSettings>(layer, "PopUpSettings");
    popup.btnOff = DimButton(popup.gameObject()).SelfRef<ButtonBase>();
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
    y -= kRowPitch + 24;
    ButtonBase& ringtone = Row(card, "btnRingtone", y, "pictures/ui/phone_glyph.png", "#be185d", "Ringtone", LinkLooks);
    // Under the row's word, not beside it: a tone's name can be as long as the word itself.
    GameObject& chosenTone = Node(ringtone.gameObject(), "txtCurrent", {440, 44}, {-30, -50});
    platform::Text& toneName = Localized(chosenTone, "", 34, Hex(kPopupMuted), TextAlignment::Left);
    toneName.minFontSize = 24;
    popup.txtRingtone = toneName.gameObject().GetComponent<platform::LocalizedString>()->SelfRef<platform::LocalizedString>();
    popup.btnRingtone = ringtone.SelfRef<ButtonBase>();
    y -= kRowPitch;
    ButtonBase& language = Row(card, "btnLanguage", y, "pictures/ui/icon_language.png", "#14b8a6", "Language", LinkLooks);
    GameObject& current = Node(language.gameObject(), "txtCurrent", {300, 70}, {kRowWidth / 2 - 260, 0});
    auto& currentLabel = current.AddComponent<CurrentLanguageLabel>();
    currentLabel.target = Label(current, "", 40, Hex(kPopupMuted), TextAlignment::Right).SelfRef<platform::Text>();
    popup.btnLanguage = language.SelfRef<ButtonBase>();
    y -= kRowPitch;
    ButtonBase& rate = Row(card, "btnRateUs", y, "pictures/ui/icon_star.png", "#f5a524", "Rate us", LinkLooks);
    popup.btnRateUs = rate.SelfRef<ButtonBase>();
    // The scene's own action on the rating row: the popup with the stars.
    platform::Ref<PopUpSettings> settings = popup.SelfRef<PopUpSettings>();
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
    std::vector<Ringtones::Choice> choices = Ringtones::Of(layer.engine()).Choices();
    // The row of the user's own sound is there before there is one: a tap points to the field.
    if (choices.empty() || choices.back().id != Ringtones::kOwn) choices.push_back({Ringtones::kOwn, "My own sound"});
    const float listHeight = static_cast<float>(choices.size()) * kRowPitch;
    constexpr float kFileBlock = 380;
    const float height = 300 + listHeight + kFileBlock + 200;
    GameObject& card = PopupCard(popup.gameObject(), {920, height}, {0, 40});
    const float top = height / 2;
    Localized(Node(card, "Title", {600, 100}, {0, top - 100}), "Ringtone", 66, Hex(kPopupInk)).bold = true;
    Localized(Node(card, "Subtitle", {760, 70}, {0, top - 185}), "Tap a tone to hear it", 42, Hex(kPopupMuted));

    GameObject& list = Node(card, "List", {880, listHeight}, {0, top - 260 - listHeight / 2});
    auto& column = list.AddComponent<platform::VerticalLayoutGroup>();
    column.spacing = kRowPitch - kRowHeight;
    column.childAlignment = platform::TextAnchor::UpperCenter;
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    for (const Ringtones::Choice& choice : choices) {
        ButtonBase& row = PopupButton(list, "Tone_" + choice.id, {kRowWidth, kRowHeight}, {}, Hex("#f4f1fb"));
        GameObject& rowObject = row.gameObject();
        rowObject.AddComponent<platform::LayoutElement>().preferredHeight = kRowHeight;
        GameObject& mark = Stretch(rowObject, "imgSelect");
        Picture(mark, gamebuild::CardPicture({kRowWidth, kRowHeight}), Hex(kPopupAccent, 0.16f)).preserveAspect = false;
        mark.GetComponent<platform::Image>()->raycastTarget = false;
        GameObject& tick = Node(mark, "Tick", {76, 76}, {kRowWidth / 2 - 80, 0});
        Picture(tick, "pictures/ui/circle.png", Hex(kPopupAccent)).raycastTarget = false;
        Picture(Node(tick, "Icon", {48, 48}), "pictures/ui/icon_check.png").raycastTarget = false;
        mark.SetActive(false);
        GameObject& disc = Node(rowObject, "IconDisc", {96, 96}, {-kRowWidth / 2 + 80, 0});
        Picture(disc, "pictures/ui/circle.png", Hex("#be185d")).raycastTarget = false;
        Picture(Node(disc, "Icon", {52, 52}, {4, 0}), "pictures/ui/icon_play.png").raycastTarget = false;
        Localized(Node(rowObject, "Name", {520, 80}, {10, 0}), choice.nameKey, 46, Hex(kPopupInk), TextAlignment::Left);
        popup.rows.push_back({choice.id, row.SelfRef<ButtonBase>(), mark.SelfRef()});
    }

    // The user's own sound: a path typed here (or a file dropped on the window).
    const float fileTop = top - 260 - listHeight - 20;
    Localized(Node(card, "FileTitle", {820, 70}, {0, fileTop - 35}), "Or use a sound file of your own", 42, Hex(kPopupInk),
              TextAlignment::Left)
        .bold = true;
    GameObject& box = Node(card, "PathField", {580, 130}, {-120, fileTop - 150});
    Picture(box, "pictures/ui/card_bar.png", Hex("#f1edf9")).preserveAspect = false;
    auto& field = box.AddComponent<platform::InputField>();
    GameObject& area = Stretch(box, "Text Area");
    platform::RectOf(area).sizeDelta = {-60, -20};
    platform::Text& text = Label(Stretch(area, "Text"), "", 38, Hex(kPopupInk), TextAlignment::Left);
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
    popup.txtMessage = Localized(message, "", 38, Hex("#b3261e"))
                           .gameObject()
                           .GetComponent<platform::LocalizedString>()
                           ->SelfRef<platform::LocalizedString>();
    message.SetActive(false);

    ButtonBase& done = PopupPill(card, "btnClose", {560, 130}, {0, -top + 120}, Hex(kPopupAccent), "Done");
    popup.btnClose = done.SelfRef<ButtonBase>();
    popup.preview = popup.gameObject().AddComponent<platform::AudioSourceComponent>().SelfRef<platform::AudioSourceComponent>();
    hub.popUpRingtone = popup.SelfRef<PopUpRingtone>();
}

void BuildLanguagePopup(GameObject& layer, HUD& hub) {
    auto& popup = PopupScreen<PopUpLanguage>(layer, "PopUpLanguage");
    DimButton(popup.gameObject()).interactable = false;  // taps outside the card do nothing
    const std::vector<platform::LocaleInfo>& locales = platform::Localization::Of(layer.engine()).AvailableLocales();
    const int count = static_cast<int>(locales.size());
    const int listed = static_cast<int>(std::count_if(locales.begin(), locales.end(), [](const auto& l) { return l.listed; }));
    // Up to six rows show at once; more scroll. Under them, room for the native ad row.
    constexpr Vector2 kAdRow{kRowWidth, 180};
    const float listHeight = static_cast<float>(std::clamp(listed, 1, 6)) * kRowPitch + 24 + kAdRow.y + kRowPitch - kRowHeight;
    const float height = 300 + listHeight + 220;
    GameObject& card = PopupCard(popup.gameObject(), {920, height}, {0, 40});
    const float top = height / 2;
    Localized(Node(card, "Title", {600, 100}, {0, top - 100}), "Language", 66, Hex(kPopupInk)).bold = true;
    Localized(Node(card, "Subtitle", {760, 70}, {0, top - 185}), "Choose your language", 42, Hex(kPopupMuted));
    popup.btnCloseX = CloseCross(card, {920.0f / 2 - 90, top - 100}).SelfRef<ButtonBase>();

    GameObject& view = Node(card, "Scroll View", {880, listHeight}, {0, top - 270 - listHeight / 2});
    Fill(view, {1, 1, 1, 0}).raycastTarget = true;
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    view.AddComponent<platform::Mask>();
    scroll.horizontal = false;
    GameObject& content = Node(view, "Content", {880, 0});
    platform::RectTransform& contentRect = platform::RectOf(content);
    contentRect.anchorMin = contentRect.anchorMax = {0.5f, 1};
    contentRect.pivot = {0.5f, 1};
    auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
    column.spacing = kRowPitch - kRowHeight;
    column.padding = {30, 30, 12, 12};
    column.childAlignment = platform::TextAnchor::UpperCenter;
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    content.AddComponent<platform::ContentSizeFitter>().verticalFit = platform::FitMode::PreferredSize;
    scroll.content = contentRect.SelfRef<platform::RectTransform>();

    const std::filesystem::path& pack = layer.engine().services().contentFolder;
    for (int i = 0; i < count; ++i) {
        const platform::LocaleInfo& locale = locales[static_cast<size_t>(i)];
        if (!locale.listed) continue;
        ButtonBase& row = PopupButton(content, "LanguageItem_" + locale.code, {kRowWidth, kRowHeight}, {}, Hex("#f4f1fb"));
        GameObject& rowObject = row.gameObject();
        rowObject.AddComponent<platform::LayoutElement>().preferredHeight = kRowHeight;
        auto& item = rowObject.AddComponent<LanguageItem>();
        // The mark: the row tinted in the accent with a ticked disc at the right.
        GameObject& mark = Stretch(rowObject, "imgSelect");
        Picture(mark, gamebuild::CardPicture({kRowWidth, kRowHeight}), Hex(kPopupAccent, 0.16f)).preserveAspect = false;
        mark.GetComponent<platform::Image>()->raycastTarget = false;
        GameObject& tick = Node(mark, "Tick", {76, 76}, {kRowWidth / 2 - 80, 0});
        Picture(tick, "pictures/ui/circle.png", Hex(kPopupAccent)).raycastTarget = false;
        Picture(Node(tick, "Icon", {48, 48}), "pictures/ui/icon_check.png").raycastTarget = false;
        mark.SetActive(false);
        Badge(rowObject, locale, pack, i);
        // Each language is named in itself, whatever the current language.
        const std::string name = locale.name.empty() ? locale.code : locale.name;
        Label(Node(rowObject, "Name", {460, 80}, {10, 0}), name, 50, Hex(kPopupInk), TextAlignment::Left).bold = true;
        item.imgSelect = mark.SelfRef();
        item.btnLanguage = row.SelfRef<ButtonBase>();
        item.idLanguage = i;
    }

    // The native ad row after the languages, as the lists have theirs; hidden until the
    // popup's loader pours an ad into it.
    GameObject& adRow = NativeRowTemplate("NativeLanguageRow", kAdRow)->Instantiate(layer.engine(), &content, PrefabActivation::Inactive);
    if (auto* ad = adRow.GetComponent<CharacterItemNativeAds>()) popup.nativeList.push_back(ad->SelfRef<CharacterItemNativeAds>());

    ButtonBase& done = PopupPill(card, "btnClose", {560, 130}, {0, -top + 120}, Hex(kPopupAccent), "Done");
    popup.btnClose = done.SelfRef<ButtonBase>();
    hub.popUpLanguage = popup.SelfRef<PopUpLanguage>();
}

}  // namespace brondel::showvideo
