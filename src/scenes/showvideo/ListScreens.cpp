/*
 * Builds the caller list and the chat list under the HUD and hands both to the hub. BuildLists
 * makes a screen, puts a scrolling list and a coloured bar on it, then stores the list's content
 * and the row templates in the screen's component. A template starts as a RowPlan of sizes,
 * positions and child names; RowTemplate takes it with a setup function that adds the row's
 * component, finds the children by those names and wires the taps. Names in a plan and paths in
 * its setup function therefore have to change together. Positions count from the parent's centre,
 * with y upwards.
 */
#include "ads/CharacterItemNativeAds.h"
#include "chat/ItemChat.h"
#include "chat/OtherCharacterUI.h"
#include "chat/OwnCallerItem.h"
#include "chat/ScaryCharacterItem.h"
#include "chat/ScreenSelectChat.h"
#include "platform/ui/AdCreative.h"
#include "platform/ui/LocalizedString.h"
#include "scenes/ListRow.h"
#include "scenes/game/GameBuild.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

namespace {

// Header and ScrollList both work from this height, so the bar's lower edge and the list's upper
// edge meet at the same y, 960 - 230 = 730.
constexpr float kHeaderHeight = 230;
// With these sizes a row's x runs from -500 to 500 and its y from -110 to 110. NativeRowTemplate
// also takes the width as the limit below which it shrinks its words.
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 220;
const char* const kInk = "#2a2140";
const char* const kAccent = "#6c3ed2";

// The coloured top bar of a list: back at the left, the title, settings at the right.
void Header(GameObject& screen, const char* title, platform::Ref<ButtonBase>& back, platform::Ref<ButtonBase>& settings) {
    // back and settings are out parameters: the caller passes Ref fields of its screen and they
    // are filled here. The bar's centre lies at 960 - 115 = 845.
    GameObject& bar = Node(screen, "Header", {1080, kHeaderHeight}, {0, 960 - kHeaderHeight / 2});
    // The bar takes touches itself, so a tap between its buttons does not pass to what lies
    // beneath.
    Fill(bar, Hex(kAccent)).raycastTarget = true;
    back = Button(bar, "btnBack", {126, 126}, {-450, -10}, "pictures/ui/icon_back.png").SelfRef<ButtonBase>();
    Localized(Node(bar, "Title", {700, 100}, {0, -10}), title, 58, kWhite).bold = true;
    settings = Button(bar, "btnSettings", {126, 126}, {450, -10}, "pictures/ui/icon_settings.png").SelfRef<ButtonBase>();
}

// A vertical scrolling list under the header; returns the content its rows go under.
GameObject& ScrollList(GameObject& screen, bool withBottomBar) {
    // The list ends where the banner's strip (and the bottom bar, on the screen that keeps
    // it) begins, so no row shows half under them.
    const float kBelow = kBannerSpace + (withBottomBar ? gamebuild::kBottomNavHeight : 0.0f);
    // The centre moves with kBelow so that the top edge holds at 730. With 300 kept free below,
    // the height is 1390 and the centre 35, which gives 730 down to -660, and that is 300 above
    // the screen's lower edge.
    return List(screen, {.size = {1080, 1920 - kHeaderHeight - kBelow},
                         .position = {0, (kBelow - kHeaderHeight) / 2},
                         .spacing = 28,
                         .padding = {40, 40, 40, 60}});
}

// The name and the line under it, at the avatar's right.
std::vector<RowText> NameAndLine(float width, float x, float nameSize, bool nameShrinks, const char* lineName, const char* line) {
    // The name has no text in the plan because it differs from row to row, while the second line
    // is fixed wording and goes in as localized. width and x come from the caller to keep both
    // lines clear of the avatar and the trailing buttons: 420 at x -40 spans -250 to 170.
    return {{.name = "txtName",
             .size = {width, 90},
             .position = {x, 22},
             .fontSize = nameSize,
             .color = Hex(kInk),
             .bold = true,
             .shrinks = nameShrinks},
            {.name = lineName,
             .size = {width, 60},
             .position = {x, -48},
             .text = line,
             .fontSize = 38,
             .color = Hex("#6b6088"),
             .localized = true}};
}

// A round button of the row with a white glyph.
RowGlyph RoundButton(const char* name, float x, const char* colour, const char* glyph, float glyphSize) {
    // The buttons sit on the row's middle line, so x alone places them. At 126 wide, neighbours
    // need centres more than 126 apart: 290 and 420 leave a gap of 4.
    return {.name = name,
            .size = {126, 126},
            .position = {x, 0},
            .sprite = "pictures/ui/circle.png",
            .tint = Hex(colour),
            .stretch = true,
            .tap = RowTap{},
            .glyph = glyph,
            .glyphSize = glyphSize};
}

}  // namespace

// A native ad row, laid out like the rows around it: the ad's icon, headline, advertiser
// and button label, an "Ad" badge and the ad-choices mark. It is placed hidden, behind its
// loading placeholder, until the screen's loader pours an ad into it.
PrefabRef NativeRowTemplate(const char* name, Vector2 size) {
    // Half sizes turn insets from the edges into positions from the centre, so one plan fits rows
    // of different sizes. For 1000 by 220 they are 500 and 110, which puts the badge at x -450, y
    // 78.
    const float half = size.x / 2;
    const float top = size.y / 2;
    // A narrower row (a popup's list) takes smaller words, so the headline keeps to a line.
    const float words = size.x < kRowWidth ? 0.8f : 1.0f;
    // The words start 240 from the left edge, past the avatar, and end 260 from the right edge,
    // where the button begins. At width 1000 the centre is -500 + 240 + 250 = -10, the words span
    // -260 to 240 and the button 240 to 460. size.x has to stay above 500, or the words are left
    // with no width.
    const float wordsX = -half + 240 + (size.x - 500) / 2;
    // Shared by the card and its loading cover, so the placeholder looks like an empty card and
    // not like a patch on one.
    const platform::Color paper = Hex("#fff7e0");
    // The avatar shrinks on a low row to keep 25 free above and below: height 220 gives the full
    // 170, height 180 gives 130. The ad-choices mark hangs from the top edge while the button
    // stays near the middle line. At height 220 the mark ends at y 52 and the button starts at 47;
    // the two stay apart from height 210 up.
    RowPlan row{
        .size = size,
        .cardTint = paper,
        .tap = RowTap{},
        .avatar = RowAvatar{.position = {-half + 120, 0}, .size = std::min(170.0f, size.y - 50)},
        .badges = {{.name = "AdBadge",
                    .size = {84, 50},
                    .position = {-half + 50, top - 32},
                    .sprite = "pictures/ui/pill_short.png",
                    .tint = Hex("#b45309"),
                    .stretch = true,
                    .catches = true,
                    .words = RowText{.name = "Label",
                                     .size = {84, 44},
                                     .text = "Ad",
                                     .fontSize = 30,
                                     .alignment = TextAlignment::Center,
                                     .localized = true,
                                     .bold = true}}},
        .texts = {{.name = "headline",
                   .size = {size.x - 500, 70},
                   .position = {wordsX, 30},
                   .fontSize = 38 * words,
                   .color = Hex(kInk),
                   .bold = true},
                  {.name = "advertiser",
                   .size = {size.x - 500, 56},
                   .position = {wordsX, -40},
                   .fontSize = 32 * words,
                   .color = Hex("#6b6088")}},
        .trailing = {{.name = "cta",
                      .size = {220, 110},
                      .position = {half - 150, -8},
                      .sprite = "pictures/ui/pill_short.png",
                      .tint = Hex("#1d4ed8"),
                      .stretch = true,
                      .catches = true,
                      .words =
                          RowText{.name = "Label", .size = {200, 70}, .fontSize = 36, .alignment = TextAlignment::Center, .bold = true}},
                     {.name = "adChoices", .size = {48, 48}, .position = {half - 36, top - 34}}},
        .cover = RowCover{.name = "load",
                          .tint = paper,
                          .catches = true,
                          .words = RowText{.name = "Label",
                                           .size = {600, 70},
                                           .text = "Loading...",
                                           .fontSize = 40,
                                           .color = Hex("#6b6088"),
                                           .alignment = TextAlignment::Center,
                                           .localized = true}},
    };
    return RowTemplate(name, std::move(row), [](GameObject& root) {
        auto& ad = root.AddComponent<CharacterItemNativeAds>();
        ad.bigIcon = Part<platform::Image>(root, "avatar");
        ad.headline = Part<platform::Text>(root, "headline");
        ad.advertiser = Part<platform::Text>(root, "advertiser");
        // The badge and the button both call their text Label, so this one is reached through its
        // parent's name.
        ad.cta = Part<platform::Text>(root, "cta/Label");
        ad.smallIconChoice = Part<platform::Image>(root, "adChoices");
        // This is the whole cover, words included, so hiding one object uncovers the ad.
        ad.load = Part<GameObject>(root, "load");
        // The ad's icon and its choices mark are the advertiser's and the network's pictures.
        for (const char* path : {"avatar", "adChoices"})
            if (GameObject* creative = root.Find(path)) creative->AddComponent<platform::AdCreative>();
        // The tap handler holds a Ref and not the plain reference ad, which would dangle if the
        // component went away before a tap. With an empty Ref the tap does nothing. The other row
        // templates here follow the same pattern.
        platform::Ref<CharacterItemNativeAds> self = ad.SelfRef<CharacterItemNativeAds>();
        OnTap(root, "", [self] {
            if (self) self->OnClick();
        });
    });
}

namespace {

PrefabRef CharacterRowTemplate() {
    // The words span x -250 to 170 and the call button 260 to 460. When the cover shows, its badge
    // spans 190 to 490 at the same height as the button and so hides it. Inside the badge the lock
    // ends at -67 and the words start at -65, so a larger glyph would run into them.
    RowPlan row{
        .size = {kRowWidth, kRowHeight},
        .tap = RowTap{},
        .avatar = RowAvatar{.position = {-380, 0}},
        .texts = NameAndLine(420, -40, 56, false, "Subtitle", "Video call"),
        .trailing = {{.name = "btnCall",
                      .size = {200, 126},
                      .position = {360, 0},
                      .sprite = "pictures/ui/pill_short.png",
                      .tint = Hex("#15803d"),
                      .stretch = true,
                      .tap = RowTap{},
                      .glyph = "pictures/ui/video_marker.png",
                      .glyphSize = 80}},
        // The cover takes the taps of a locked row: a rewarded ad unlocks it. Its pale pill
        // with dark ink stands out of the dimmed row as well as its words do.
        .cover = RowCover{.name = "lockObj",
                          .tint = Hex("#1b1530", 0.62f),
                          .catches = true,
                          .tap = RowTap{},
                          .badge = RowGlyph{.name = "Badge",
                                            .size = {300, 126},
                                            .position = {340, 0},
                                            .sprite = "pictures/ui/pill_short.png",
                                            .tint = Hex("#fde68a"),
                                            .stretch = true,
                                            .catches = true,
                                            .glyph = "pictures/ui/icon_lock.png",
                                            .glyphSize = 56,
                                            .glyphAt = {-95, 0},
                                            .glyphTint = Hex(kInk),
                                            .glyphName = "Lock",
                                            .words = RowText{.name = "Label",
                                                             .size = {200, 60},
                                                             .position = {35, 0},
                                                             .text = "Watch ad",
                                                             .fontSize = 36,
                                                             .color = Hex(kInk),
                                                             .alignment = TextAlignment::Center,
                                                             .localized = true,
                                                             .bold = true}}},
    };
    return RowTemplate("ScaryCharacterItem", std::move(row), [](GameObject& root) {
        auto& item = root.AddComponent<ScaryCharacterItem>();
        item.imgIcon = Part<platform::Image>(root, "avatar");
        item.txtName = Part<platform::Text>(root, "txtName");
        // icon is the call button as a whole object; the character's picture is imgIcon.
        item.icon = Part<GameObject>(root, "btnCall");
        item.lockObj = Part<GameObject>(root, "lockObj");
        platform::Ref<ScaryCharacterItem> self = item.SelfRef<ScaryCharacterItem>();
        // The row and its call button are separate tap targets, so both get this one function and
        // a tap on either ends in OnBtnClick.
        const std::function<void()> start = [self] {
            if (self) self->OnBtnClick();
        };
        OnTap(root, "btnCall", start);
        OnTap(root, "", start);
        // The cover lies over the row with a tap of its own, so while it is shown a tap goes to
        // OnBtnUnlock instead of OnBtnClick.
        OnTap(root, "lockObj", [self] {
            if (self) self->OnBtnUnlock();
        });
    });
}

// A caller of the user's own: a tap (on the row or its call button) calls it; edit and
// delete sit between the name and the call button.
PrefabRef OwnCallerRowTemplate() {
    // Three buttons leave less room for words than in CharacterRowTemplate: the column is 330
    // wide, from -260 to 70, and the edit button starts at 87. The name may shrink to fit here,
    // which the other rows leave off.
    RowPlan row{
        .size = {kRowWidth, kRowHeight},
        .tap = RowTap{},
        .avatar = RowAvatar{.position = {-380, 0}},
        .texts = NameAndLine(330, -95, 52, true, "Subtitle", "My caller"),
        .trailing = {RoundButton("btnEdit", 150, "#8b5cf6", "pictures/ui/icon_edit.png", 64),
                     RoundButton("btnDelete", 290, "#dc2626", "pictures/ui/icon_trash.png", 64),
                     RoundButton("btnCall", 420, "#15803d", "pictures/ui/video_marker.png", 70)},
    };
    return RowTemplate("OwnCallerItem", std::move(row), [](GameObject& root) {
        auto& item = root.AddComponent<OwnCallerItem>();
        item.imgIcon = Part<platform::Image>(root, "avatar");
        item.txtName = Part<platform::Text>(root, "txtName");
        // Three lambdas capture this Ref by value, so they stay usable after the setup function
        // has returned.
        platform::Ref<OwnCallerItem> self = item.SelfRef<OwnCallerItem>();
        OnTap(root, "btnEdit", [self] {
            if (self) self->OnBtnEdit();
        });
        OnTap(root, "btnDelete", [self] {
            if (self) self->OnBtnDelete();
        });
        // Given to the call button and to the row itself, so a tap that misses the edit and delete
        // buttons still calls.
        const std::function<void()> start = [self] {
            if (self) self->OnBtnCall();
        };
        OnTap(root, "btnCall", start);
        OnTap(root, "", start);
    });
}

// The first row of the list: makes a caller of the user's own.
ButtonBase& NewCallerRow(GameObject& list) {
    // Unlike the templates, this row is placed in the list at once.
    GameObject& row = Row(list, {.name = "btnNewCaller",
                                 .size = {kRowWidth, 160},
                                 .cardTint = Hex(kAccent),
                                 .tap = RowTap{},
                                 .texts = {{.name = "Label",
                                            .size = {800, 90},
                                            .text = "New caller",
                                            .fontSize = 52,
                                            .bold = true,
                                            .icon = "pictures/ui/icon_plus.png",
                                            .iconSize = 80,
                                            .gap = 24}}});
    // The result is dereferenced straight away, so the row must carry a ButtonBase; keep the tap
    // in the plan above.
    return *row.GetComponent<ButtonBase>();
}

PrefabRef ChatRowTemplate() {
    // The lock is a badge with no tap of its own, not a cover as in CharacterRowTemplate, so
    // locked and open chats both arrive at OnItemClick. It is centred 70 to the right of the
    // avatar's centre and 60 below it.
    RowPlan row{
        .size = {kRowWidth, kRowHeight},
        .tap = RowTap{},
        .avatar = RowAvatar{.position = {-380, 0}},
        .badges = {{.name = "goLock",
                    .size = {110, 110},
                    .position = {-310, -60},
                    .sprite = "pictures/ui/circle.png",
                    .tint = Hex("#b45309"),
                    .glyph = "pictures/ui/icon_lock.png",
                    .glyphSize = 60}},
        .texts = NameAndLine(520, 10, 56, false, "Preview", "Tap to chat"),
        .trailing =
            {{.name = "ChatIcon", .size = {90, 90}, .position = {410, 0}, .sprite = "pictures/ui/icon_chat.png", .tint = Hex("#3b82f6")}},
    };
    return RowTemplate("ItemChat", std::move(row), [](GameObject& root) {
        auto& item = root.AddComponent<ItemChat>();
        item.avatar = Part<platform::Image>(root, "avatar");
        item.txtName = Part<platform::Text>(root, "txtName");
        // Taken as a LocalizedString and not as a Text, which counts on NameAndLine marking the
        // second line as localized.
        item.preview = Part<platform::LocalizedString>(root, "Preview");
        item.goLock = Part<GameObject>(root, "goLock");
        platform::Ref<ItemChat> self = item.SelfRef<ItemChat>();
        OnTap(root, "", [self] {
            if (self) self->OnItemClick();
        });
    });
}

}  // namespace

// On both screens the list is made before the header, so the bar comes later among the siblings
// and draws over it. The hub gets its Ref to a screen after that screen's fields are set.
void BuildLists(GameObject& hud, HUD& hub) {
    auto& characters = Screen<OtherCharacterUI>(hud, "OtherCharacterUI", "pictures/ui/bg_screen.png");
    // The flag keeps the bottom bar's height free as well as the banner's strip. The chat list
    // below passes false and reaches further down by kBottomNavHeight.
    GameObject& characterList = ScrollList(characters.gameObject(), true);
    Header(characters.gameObject(), "Video call", characters.btnBack, characters.btnSettings);
    characters.content = characterList.SelfRef();
    // Made while the list has no other rows, which is what puts it first.
    characters.btnNewCaller = NewCallerRow(characterList).SelfRef<ButtonBase>();
    characters.ownCallerTemplate = OwnCallerRowTemplate();
    // This is the same object as content, so rows put under either of them land in one list, after
    // the new caller row.
    characters.currentGroupParent = characterList.SelfRef();
    characters.scaryCharacterTemplates = CharacterRowTemplate();
    // An ad row has the size of its neighbours. Its width is not below kRowWidth, so its words
    // keep their full size.
    characters.scaryCharacterNative = NativeRowTemplate("ScaryCharacterNative", {kRowWidth, kRowHeight});
    hub.OtherCharacter = characters.SelfRef<OtherCharacterUI>();

    auto& chats = Screen<ScreenSelectChat>(hud, "ScreenSelectChat", "pictures/ui/bg_screen.png");
    GameObject& chatList = ScrollList(chats.gameObject(), false);
    Header(chats.gameObject(), "Chat", chats.btnClose, chats.btnSettings);
    chats.tfContent = chatList.SelfRef();
    chats.itemChatTemplate = ChatRowTemplate();
    chats.nativeTemplates = NativeRowTemplate("NativeChatRow", {kRowWidth, kRowHeight});
    hub.ChatSelect = chats.SelfRef<ScreenSelectChat>();
}

}  // namespace brondel::showvideo
