#include "ads/CharacterItemNativeAds.h"
#include "chat/ItemChat.h"
#include "chat/OtherCharacterUI.h"
#include "chat/OwnCallerItem.h"
#include "chat/ScaryCharacterItem.h"
#include "chat/ScreenSelectChat.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/game/GameBuild.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

namespace {

constexpr float kHeaderHeight = 230;
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 220;
const char* const kInk = "#2a2140";
const char* const kAccent = "#6c3ed2";

// The coloured top bar of a list: back at the left, the title, settings at the right.
void Header(GameObject& screen, const char* title, platform::Ref<ButtonBase>& back, platform::Ref<ButtonBase>& settings) {
    GameObject& bar = Node(screen, "Header", {1080, kHeaderHeight}, {0, 960 - kHeaderHeight / 2});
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
    GameObject& view = Node(screen, "Scroll View", {1080, 1920 - kHeaderHeight - kBelow}, {0, (kBelow - kHeaderHeight) / 2});
    return build::ScrollColumn(view, 28, {40, 40, 40, 60});
}

platform::Image& Avatar(GameObject& row, Vector2 position, float size) {
    GameObject& ring = Node(row, "AvatarRing", {size + 12, size + 12}, position);
    Picture(ring, "pictures/ui/circle.png", Hex("#e6defa")).raycastTarget = false;
    GameObject& avatar = Node(row, "avatar", {size, size}, position);
    platform::Image& image = Picture(avatar, "pictures/ui/avatar_placeholder.png");
    image.raycastTarget = false;
    image.ellipse = true;
    return image;
}

}  // namespace

// A native ad row, laid out like the rows around it: the ad's icon, headline, advertiser
// and button label, an "Ad" badge and the ad-choices mark. It is placed hidden, behind its
// loading placeholder, until the screen's loader pours an ad into it.
PrefabRef NativeRowTemplate(const char* name, Vector2 size) {
    return Prefab::Make(name, [size](GameObject& root) {
        const float half = size.x / 2;
        const float top = size.y / 2;
        platform::RectOf(root).sizeDelta = size;
        root.AddComponent<platform::LayoutElement>().preferredHeight = size.y;
        Picture(root, "pictures/ui/card_row.png", Hex("#fff7e0")).preserveAspect = false;
        auto& row = root.AddComponent<CharacterItemNativeAds>();
        row.bigIcon = Avatar(root, {-half + 120, 0}, std::min(170.0f, size.y - 50)).SelfRef<platform::Image>();
        GameObject& badge = Node(root, "AdBadge", {84, 50}, {-half + 50, top - 32});
        Picture(badge, "pictures/ui/pill_short.png", Hex("#b45309")).preserveAspect = false;
        Localized(Node(badge, "Label", {84, 44}), "Ad", 30, kWhite).bold = true;
        // A narrower row (a popup's list) takes smaller words, so the headline keeps to a line.
        const float words = size.x < kRowWidth ? 0.8f : 1.0f;
        const float wordsX = -half + 240 + (size.x - 500) / 2;
        platform::Text& headline =
            Label(Node(root, "headline", {size.x - 500, 70}, {wordsX, 30}), "", 38 * words, Hex(kInk), TextAlignment::Left);
        headline.bold = true;
        row.headline = headline.SelfRef<platform::Text>();
        row.advertiser =
            Label(Node(root, "advertiser", {size.x - 500, 56}, {wordsX, -40}), "", 32 * words, Hex("#6b6088"), TextAlignment::Left)
                .SelfRef<platform::Text>();
        GameObject& cta = Node(root, "cta", {220, 110}, {half - 150, -8});
        Picture(cta, "pictures/ui/pill_short.png", Hex("#1d4ed8")).preserveAspect = false;
        platform::Text& label = Label(Node(cta, "Label", {200, 70}), "", 36, kWhite);
        label.bold = true;
        row.cta = label.SelfRef<platform::Text>();
        platform::Image& choices = Picture(Node(root, "adChoices", {48, 48}, {half - 36, top - 34}), "");
        choices.raycastTarget = false;
        row.smallIconChoice = choices.SelfRef<platform::Image>();
        GameObject& load = Stretch(root, "load");
        Picture(load, "pictures/ui/card_row.png", Hex("#fff7e0")).preserveAspect = false;
        Localized(Node(load, "Label", {600, 70}), "Loading...", 40, Hex("#6b6088"));
        row.load = load.SelfRef();
        platform::Ref<CharacterItemNativeAds> self = row.SelfRef<CharacterItemNativeAds>();
        root.AddComponent<ButtonBase>().SetAction([self] {
            if (self) self->OnClick();
        });
    });
}

namespace {

PrefabRef CharacterRowTemplate() {
    return Prefab::Make("ScaryCharacterItem", [](GameObject& root) {
        platform::RectOf(root).sizeDelta = {kRowWidth, kRowHeight};
        root.AddComponent<platform::LayoutElement>().preferredHeight = kRowHeight;
        Picture(root, "pictures/ui/card_row.png").preserveAspect = false;
        auto& item = root.AddComponent<ScaryCharacterItem>();
        item.imgIcon = Avatar(root, {-380, 0}, 170).SelfRef<platform::Image>();
        item.txtName = Label(Node(root, "txtName", {420, 90}, {-40, 22}), "", 56, Hex(kInk), TextAlignment::Left).SelfRef<platform::Text>();
        item.txtName->bold = true;
        Localized(Node(root, "Subtitle", {420, 60}, {-40, -48}), "Video call", 38, Hex("#6b6088"), TextAlignment::Left);
        ButtonBase& call = Button(root, "btnCall", {200, 126}, {360, 0}, "pictures/ui/pill_short.png", Hex("#15803d"));
        Picture(Node(call.gameObject(), "Icon", {80, 80}), "pictures/ui/video_marker.png").raycastTarget = false;
        item.icon = call.gameObject().SelfRef();
        platform::Ref<ScaryCharacterItem> self = item.SelfRef<ScaryCharacterItem>();
        const std::function<void()> start = [self] {
            if (self) self->OnBtnClick();
        };
        call.SetAction(start);
        root.AddComponent<ButtonBase>().SetAction(start);

        // The cover takes the taps of a locked row: a rewarded ad unlocks it.
        GameObject& cover = Stretch(root, "lockObj");
        Picture(cover, "pictures/ui/card_row.png", Hex("#1b1530", 0.62f)).preserveAspect = false;
        ButtonBase& unlock = cover.AddComponent<ButtonBase>();
        unlock.SetAction([self] {
            if (self) self->OnBtnUnlock();
        });
        GameObject& badge = Node(cover, "Badge", {300, 126}, {340, 0});
        // A pale pill with dark ink: it stands out of the dimmed row as well as its words do.
        Picture(badge, "pictures/ui/pill_short.png", Hex("#fde68a")).preserveAspect = false;
        Picture(Node(badge, "Lock", {56, 56}, {-95, 0}), "pictures/ui/icon_lock.png", Hex(kInk)).raycastTarget = false;
        Localized(Node(badge, "Label", {200, 60}, {35, 0}), "Watch ad", 36, Hex(kInk)).bold = true;
        item.lockObj = cover.SelfRef();
    });
}

// A caller of the user's own: a tap (on the row or its call button) calls it; edit and
// delete sit between the name and the call button.
PrefabRef OwnCallerRowTemplate() {
    return Prefab::Make("OwnCallerItem", [](GameObject& root) {
        platform::RectOf(root).sizeDelta = {kRowWidth, kRowHeight};
        root.AddComponent<platform::LayoutElement>().preferredHeight = kRowHeight;
        Picture(root, "pictures/ui/card_row.png").preserveAspect = false;
        auto& item = root.AddComponent<OwnCallerItem>();
        item.imgIcon = Avatar(root, {-380, 0}, 170).SelfRef<platform::Image>();
        platform::Text& name = Label(Node(root, "txtName", {330, 90}, {-95, 22}), "", 52, Hex(kInk), TextAlignment::Left);
        name.bold = true;
        Shrinking(name);
        item.txtName = name.SelfRef<platform::Text>();
        Localized(Node(root, "Subtitle", {330, 60}, {-95, -48}), "My caller", 38, Hex("#6b6088"), TextAlignment::Left);
        platform::Ref<OwnCallerItem> self = item.SelfRef<OwnCallerItem>();
        ButtonBase& edit = Button(root, "btnEdit", {126, 126}, {150, 0}, "pictures/ui/circle.png", Hex("#8b5cf6"));
        Picture(Node(edit.gameObject(), "Icon", {64, 64}), "pictures/ui/icon_edit.png").raycastTarget = false;
        edit.SetAction([self] {
            if (self) self->OnBtnEdit();
        });
        ButtonBase& remove = Button(root, "btnDelete", {126, 126}, {290, 0}, "pictures/ui/circle.png", Hex("#dc2626"));
        Picture(Node(remove.gameObject(), "Icon", {64, 64}), "pictures/ui/icon_trash.png").raycastTarget = false;
        remove.SetAction([self] {
            if (self) self->OnBtnDelete();
        });
        ButtonBase& call = Button(root, "btnCall", {126, 126}, {420, 0}, "pictures/ui/circle.png", Hex("#15803d"));
        Picture(Node(call.gameObject(), "Icon", {70, 70}), "pictures/ui/video_marker.png").raycastTarget = false;
        const std::function<void()> start = [self] {
            if (self) self->OnBtnCall();
        };
        call.SetAction(start);
        root.AddComponent<ButtonBase>().SetAction(start);
    });
}

// The first row of the list: makes a caller of the user's own.
ButtonBase& NewCallerRow(GameObject& list) {
    GameObject& root = Node(list, "btnNewCaller", {kRowWidth, 160});
    root.AddComponent<platform::LayoutElement>().preferredHeight = 160;
    Picture(root, "pictures/ui/card_row.png", Hex(kAccent)).preserveAspect = false;
    IconAndWords(root, "Label", {800, 90}, {}, "pictures/ui/icon_plus.png", 80, kWhite, "New caller", 52, kWhite, 24).bold = true;
    return root.AddComponent<ButtonBase>();
}

PrefabRef ChatRowTemplate() {
    return Prefab::Make("ItemChat", [](GameObject& root) {
        platform::RectOf(root).sizeDelta = {kRowWidth, kRowHeight};
        root.AddComponent<platform::LayoutElement>().preferredHeight = kRowHeight;
        Picture(root, "pictures/ui/card_row.png").preserveAspect = false;
        auto& item = root.AddComponent<ItemChat>();
        item.avatar = Avatar(root, {-380, 0}, 170).SelfRef<platform::Image>();
        item.txtName = Label(Node(root, "txtName", {520, 90}, {10, 22}), "", 56, Hex(kInk), TextAlignment::Left).SelfRef<platform::Text>();
        item.txtName->bold = true;
        GameObject& preview = Node(root, "Preview", {520, 60}, {10, -48});
        Localized(preview, "Tap to chat", 38, Hex("#6b6088"), TextAlignment::Left);
        item.preview = preview.GetComponent<platform::LocalizedString>()->SelfRef<platform::LocalizedString>();
        Picture(Node(root, "ChatIcon", {90, 90}, {410, 0}), "pictures/ui/icon_chat.png", Hex("#3b82f6")).raycastTarget = false;
        platform::Ref<ItemChat> self = item.SelfRef<ItemChat>();
        root.AddComponent<ButtonBase>().SetAction([self] {
            if (self) self->OnItemClick();
        });
        GameObject& lock = Node(root, "goLock", {110, 110}, {-310, -60});
        Picture(lock, "pictures/ui/circle.png", Hex("#b45309")).raycastTarget = false;
        Picture(Node(lock, "Icon", {60, 60}), "pictures/ui/icon_lock.png").raycastTarget = false;
        item.goLock = lock.SelfRef();
    });
}

}  // namespace

void BuildLists(GameObject& hud, HUD& hub) {
    auto& characters = Screen<OtherCharacterUI>(hud, "OtherCharacterUI", "pictures/ui/bg_screen.png");
    GameObject& characterList = ScrollList(characters.gameObject(), true);
    Header(characters.gameObject(), "Video call", characters.btnBack, characters.btnSettings);
    characters.content = characterList.SelfRef();
    characters.btnNewCaller = NewCallerRow(characterList).SelfRef<ButtonBase>();
    characters.ownCallerTemplate = OwnCallerRowTemplate();
    characters.currentGroupParent = characterList.SelfRef();
    characters.scaryCharacterTemplates = CharacterRowTemplate();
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
