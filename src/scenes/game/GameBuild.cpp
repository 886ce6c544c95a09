/*
 * Puts together the interface pieces that several scenes share, from a single tinted card up to a
 * whole tab bar or chooser page. The small builders add a node or component, and the larger ones
 * call them, so picture choice and tap behaviour are settled in one place. Nothing is kept here
 * between calls: the components receive references to the parts they drive later. Children are
 * added in drawing order, backgrounds first.
 */
#include "scenes/game/GameBuild.h"

#include <cmath>

#include <fmt/format.h>

#include "home/BottomNav.h"
#include "home/BottomNavButton.h"
#include "home/GameModeChose.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenAnimation.h"
#include "ui/controls/ButtonBase.h"

namespace brondel::gamebuild {

using platform::GameObject;
using platform::Vector2;
using namespace build;

std::string GamePicture(const char* name) { return std::string("pictures/game/") + name + ".png"; }

// With an empty onClick the button gets no listener here, and the caller uses the returned
// reference to wire it elsewhere, as the mode cards do.
ButtonBase& Tap(GameObject& object, std::function<void()> onClick) {
    auto& button = object.AddComponent<ButtonBase>();
    button.IgnoreInternet = false;
    if (onClick) button.AddListener(std::move(onClick)).Detach();
    return button;
}

// The card pictures come in these shapes (width : height); a card takes the nearest.
std::string CardPicture(Vector2 size) {
    constexpr int kAspects[] = {64, 82, 94, 105, 133, 165, 205, 409};
    // A 440 by 470 card gives 93.6 and takes 94; 900 by 200 gives 450, beyond the list, and takes
    // 409. A height of zero or less counts as 100, which is nearest to 105.
    const float aspect = size.y > 0 ? size.x / size.y * 100 : 100;
    int best = kAspects[0];
    for (int candidate : kAspects)
        if (std::abs(static_cast<float>(candidate) - aspect) < std::abs(static_cast<float>(best) - aspect)) best = candidate;
    return fmt::format("pictures/game/card_{:03d}.png", best);
}

GameObject& Card(GameObject& parent, const std::string& name, Vector2 size, Vector2 position, platform::Color colour) {
    GameObject& card = Node(parent, name, size, position);
    Picture(card, CardPicture(size), colour).preserveAspect = false;
    return card;
}

void Shadow(GameObject& parent, Vector2 size, Vector2 position) {
    GameObject& shadow = Node(parent, "Shadow", size, {position.x, position.y - 12});
    Picture(shadow, CardPicture(size), {0.05f, 0.02f, 0.2f, 0.22f}).preserveAspect = false;
    shadow.GetComponent<platform::Image>()->raycastTarget = false;
}

GameObject& RoundIcon(GameObject& parent, const std::string& name, Vector2 position, float size, const char* glyph,
                      platform::Color colour) {
    GameObject& button = Node(parent, name, {size, size}, position);
    Picture(button, kCircle, colour);
    Picture(Node(button, "Icon", {size * 0.56f, size * 0.56f}), GamePicture(glyph)).raycastTarget = false;
    return button;
}

platform::Button& ArrowButton(GameObject& object, const char* idleState, const char* pulseState) {
    auto& button = object.AddComponent<platform::Button>();
    auto& animator = object.AddComponent<platform::Animator>();
    platform::RectTransform& rect = platform::RectOf(object);
    platform::Ref<platform::RectTransform> target = rect.SelfRef<platform::RectTransform>();
    // Idle writes scale 1 rather than nothing, so a pulse cut off midway does not leave the arrow
    // swollen or shrunk.
    animator.AddState(idleState, 1.0f, true).keys.push_back([target](float) {
        if (target) target->localScale = {1, 1};
    });
    animator.AddState(pulseState, 0.9f, true).keys.push_back([target](float t) {
        if (target) {
            // The scale is 1 at t = 0, peaks at 1.14 at t = 0.25, dips to 0.86 at 0.75 and is back
            // at 1 when t reaches 1.
            const float s = 1.0f + 0.14f * std::sin(t * 6.2831853f);
            target->localScale = {s, s};
        }
    });
    animator.defaultState = idleState;
    return button;
}

namespace {

BottomNavButton& Tab(GameObject& bar, const TabPlan& look, int id, float x, float width) {
    // The tab row is the bar's top 142 units, so its middle lies kBannerSpace / 2 above the bar's
    // centre. With the extra 4 down, a 126 unit tab leaves 12 units above it and 4 below; the 24
    // taken off the width is the gap between neighbours.
    GameObject& tab = Node(bar, "Tab_" + look.sceneName, {width - 24, 126}, {x, kBannerSpace / 2 - 4});
    platform::Image& background = Picture(tab, "pictures/ui/pill.png", BottomNavButton::kNormalColour);
    background.preserveAspect = false;
    auto& button = tab.AddComponent<BottomNavButton>();
    button.sceneName = look.sceneName;
    button.sceneId = id;
    button.imgButton = background.SelfRef<platform::Image>();
    button.normalIcon = GamePicture(look.icon);
    button.pressedIcon = button.normalIcon;
    button.button = tab.AddComponent<platform::Button>().SelfRef<platform::Button>();

    GameObject& icon = Node(tab, "imgIcon", {58, 58}, {0, 16});
    platform::Image& iconImage = Picture(icon, button.normalIcon);
    iconImage.raycastTarget = false;
    button.imgIcon = iconImage.SelfRef<platform::Image>();
    auto& pulse = icon.AddComponent<platform::TweenAnimation>();
    pulse.animationType = platform::TweenAnimationType::Scale;
    pulse.endVector = {1.18f, 1.18f};
    pulse.duration = 0.45;
    pulse.loops = platform::kInfiniteLoops;
    pulse.loopType = platform::LoopType::Yoyo;
    // Stays still until something starts it through iconAnimation; the yoyo loop then swings
    // between the plain size and 1.18 without a jump.
    pulse.autoPlay = false;
    button.iconAnimation = pulse.SelfRef<platform::TweenAnimation>();

    // Dark words: white ones do not read on the pale tab colours.
    Localized(Node(tab, "Label", {width - 40, 38}, {0, -36}), look.label, 30, Hex("#0f172a")).bold = true;

    GameObject& noti = Node(tab, "imgNoti", {36, 36}, {42, 36});
    platform::Image& notiImage = Picture(noti, GamePicture("badge_dot"), {1, 1, 1, 0});
    notiImage.raycastTarget = false;
    button.imgNoti = notiImage.SelfRef<platform::Image>();

    GameObject& decor = Node(tab, "imageDecor", {90, 10}, {0, 63});
    platform::Image& decorImage = Picture(decor, "pictures/ui/pill.png", Hex("#ffd23f", 0));
    decorImage.preserveAspect = false;
    decorImage.raycastTarget = false;
    button.imageDecor = decorImage.SelfRef<platform::Image>();
    return button;
}

}  // namespace

BottomNav& BuildBottomNav(GameObject& parent, const std::vector<TabPlan>& tabs) {
    constexpr float kHeight = kBottomNavHeight + kBannerSpace;
    // Half the height above -960 puts the bar's lower edge at -960, the bottom of the layout,
    // whatever kBannerSpace is.
    GameObject& bar = Node(parent, "BottomNav", {1080, kHeight}, {0, -960 + kHeight / 2});
    Picture(bar, CardPicture({1080, kHeight}), Hex("#1f1b4d", 0.97f)).preserveAspect = false;
    auto& nav = bar.AddComponent<BottomNav>();
    nav.cvGroup = Group(bar, 1, true).SelfRef<platform::CanvasGroup>();
    // The tabs split 1040 units evenly around the centre: three tabs get 346.7 each, at x =
    // -346.7, 0 and 346.7. An empty list gives width 0 instead of a division by zero, and the loop
    // adds nothing.
    const float width = tabs.empty() ? 0 : 1040.0f / static_cast<float>(tabs.size());
    for (size_t i = 0; i < tabs.size(); ++i) {
        const float x = -520 + width * (static_cast<float>(i) + 0.5f);
        // The index is passed on as sceneId, and the tabs are pushed in the same order, so the two
        // have to stay in step.
        nav.buttons.push_back(Tab(bar, tabs[i], static_cast<int>(i), x, width).SelfRef<BottomNavButton>());
    }
    return nav;
}

namespace {
ButtonBase& ModeCard(GameObject& page, const char* name, Vector2 position, const char* glyph, const char* label, const char* colour,
                     const char* ribbon = nullptr) {
    const Vector2 size{440, 470};
    Shadow(page, size, position);
    GameObject& card = Card(page, name, size, position, Hex(colour));
    ButtonBase& button = Tap(card, nullptr);
    GameObject& disc = Node(card, "Disc", {230, 230}, {0, 60});
    Picture(disc, kCircle, {1, 1, 1, 0.25f}).raycastTarget = false;
    Picture(Node(disc, "Icon", {140, 140}), GamePicture(glyph)).raycastTarget = false;
    Localized(Node(card, "Label", {400, 80}, {0, -150}), label, 48, kWhite).bold = true;
    if (ribbon) {
        // The tag's right edge lands at 215 and its top at 222, just inside the card's edges at
        // 220 and 235. A card without ribbon text gets no tag object at all.
        GameObject& tag = Node(card, "Ribbon", {170, 64}, {130, 190});
        // Bright on the card's deep colour, so the tag stands out from it.
        Picture(tag, "pictures/ui/pill.png", Hex("#fde047")).preserveAspect = false;
        Localized(Node(tag, "Text", {160, 50}), ribbon, 32, Hex("#1e1b4b")).bold = true;
    }
    return button;
}
}  // namespace

GameModeChose& BuildModeChooserPage(GameObject& page) {
    Picture(Stretch(page, "Background"), GamePicture("bg_game")).preserveAspect = false;
    // Dark ink: white words do not read on the light sky of the backdrop.
    Localized(Node(page, "Title", {960, 120}, {0, 700}), "Pick a game", 84, Hex("#1e1b4b")).bold = true;
    auto& chooser = page.AddComponent<GameModeChose>();
    // The four cards form a grid: 440 wide at x = -245 and 245 leaves 50 between the columns, and
    // 470 tall at y = 320 and -210 leaves 60 between the rows.
    chooser.homeBtn = ModeCard(page, "homeBtn", {-245, 320}, "tab_home", "Video calls", "#7c3aed").SelfRef<ButtonBase>();
    chooser.gameBtn = ModeCard(page, "gameBtn", {245, 320}, "tab_game", "ABC videos", "#c2410c").SelfRef<ButtonBase>();
    chooser.letterBtn = ModeCard(page, "letterBtn", {-245, -210}, "tab_letter", "Write a letter", "#047857").SelfRef<ButtonBase>();
    chooser.giftBtn = ModeCard(page, "giftBtn", {245, -210}, "tab_gift", "Gifts", "#be185d", "Soon").SelfRef<ButtonBase>();
    return chooser;
}

}  // namespace brondel::gamebuild
