/*
 * Draws the simulated adverts and turns pointer and key input into calls on the ad network. The
 * rectangles are worked out afresh from the network's state and the screen size, and both drawing
 * and hit testing use them, so what is seen and what can be pressed stay together. Build() puts
 * the views in the list before the full-screen ad, since later items cover earlier ones. Input is
 * kept in pairs: a press is remembered, and its release is judged against it. Coordinates grow
 * upwards, with a Rect's x and y at its lower left corner.
 */
#include "platform/render/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace platform {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBackdrop{0.04f, 0.04f, 0.06f, 1};
constexpr Color kCard{0.98f, 0.98f, 1, 1};
constexpr Color kDarkText{0.1f, 0.1f, 0.14f, 1};
constexpr Color kGreyText{0.42f, 0.42f, 0.5f, 1};
constexpr Color kAccent{0.13f, 0.55f, 0.95f, 1};
constexpr Color kBadge{0.98f, 0.76f, 0.18f, 1};
constexpr Color kShade{0, 0, 0, 0.55f};
constexpr Color kBannerBackground{0, 0, 0, 1};

// Layout sizes are in the same units as m_screen.
constexpr float kCloseSize = 110;
constexpr float kEdge = 40;
constexpr float kBannerHeight = 170;
constexpr float kCollapsibleHeight = 620;
constexpr float kMrecWidth = 900;
constexpr float kMrecHeight = 750;

// The white colour leaves the sprite's own colours as they are; only alpha changes how it looks.
DrawItem Picture(const std::string& sprite, Rect rect, bool preserveAspect = true, float alpha = 1) {
    DrawItem item = MakeColorItem(rect, {1, 1, 1, alpha});
    ImageDraw image;
    image.sprite = sprite;
    image.preserveAspect = preserveAspect;
    item.content = image;
    return item;
}

// An ellipse fills its rectangle, so a square one such as the close button gives a circle.
DrawItem Round(Rect rect, Color color) {
    DrawItem item = MakeColorItem(rect, color);
    ImageDraw image;
    image.ellipse = true;
    item.content = image;
    return item;
}

void Label(DrawList& list, const std::string& text, Rect rect, float size, Color color, TextAlignment alignment = TextAlignment::Center) {
    list.items.push_back(MakeTextItem(text, rect, size, color, alignment));
}

// The sprite is stretched to the rectangle instead of keeping its aspect, so one picture serves
// buttons of any shape. The label comes second to lie on top.
void Pill(DrawList& list, const std::string& label, Rect rect, float size) {
    DrawItem pill = Picture("pictures/ui/pill.png", rect, false);
    pill.color = kAccent;
    list.items.push_back(pill);
    Label(list, label, rect, size, kWhite);
}

// Takes the upper left corner and hangs down from it: a corner at y 300 gives a badge from 244 to
// 300.
void Badge(DrawList& list, Vector2 topLeft) {
    const Rect rect{topLeft.x, topLeft.y - 56, 96, 56};
    list.items.push_back(MakeColorItem(rect, kBadge));
    Label(list, "Ad", rect, 36, kDarkText);
}

}  // namespace

// Empty for an app-open ad, which is left through its call to action instead. The rectangle exists
// during the countdown too, where it holds the remaining seconds.
Rect AdOverlay::closeButton() const {
    const auto& showing = m_network.showing();
    if (!showing || showing->format == AdFormat::AppOpen) return {};
    return {m_screen.x - kEdge - kCloseSize, m_screen.y - kEdge - kCloseSize - 60, kCloseSize, kCloseSize};
}

Rect AdOverlay::callToAction() const {
    const auto& showing = m_network.showing();
    if (!showing) return {};
    const float width = showing->format == AdFormat::AppOpen ? 760.0f : 640.0f;
    return {(m_screen.x - width) / 2, 260, width, 150};
}

// Empty for a view that is not on screen and for the full-screen formats, so callers can test the
// width.
Rect AdOverlay::viewRect(AdFormat format) const {
    if (!m_network.ViewOnScreen(format)) return {};
    const auto& view = m_network.view(format);
    switch (format) {
    case AdFormat::Banner: return {0, 0, m_screen.x, kBannerHeight};
    case AdFormat::CollapsibleBanner: return {0, 0, m_screen.x, view.expanded ? kCollapsibleHeight : kBannerHeight};
    case AdFormat::Mrec:
        // On a screen 1920 high a centred view starts at (1920 - 750) / 2 = 585; any other
        // position puts it on the bottom edge.
        return {(m_screen.x - kMrecWidth) / 2, view.position == AdViewPosition::Centered ? (m_screen.y - kMrecHeight) / 2 : 0.0f,
                kMrecWidth, kMrecHeight};
    default: return {};
    }
}

Rect AdOverlay::foldButton() const {
    const Rect view = viewRect(AdFormat::CollapsibleBanner);
    if (view.width <= 0 || !m_network.view(AdFormat::CollapsibleBanner).expanded) return {};
    // The button sits on top of the view's upper edge, outside viewRect(): an expanded view ends
    // at 620 and the button covers 620 to 690. That is why HitTest() has to ask for it separately.
    return {view.x + view.width - 130, view.y + view.height, 110, 70};
}

DrawList AdOverlay::Build() const {
    DrawList list;
    // Views first: a full-screen ad covers them.
    for (AdFormat format : {AdFormat::Banner, AdFormat::CollapsibleBanner, AdFormat::Mrec})
        if (m_network.ViewOnScreen(format)) DrawView(list, format);
    if (m_network.showing()) DrawFullScreen(list);
    return list;
}

// Must only be called while an ad is showing, because the optional is dereferenced unchecked;
// Build() tests it first.
void AdOverlay::DrawFullScreen(DrawList& list) const {
    const auto& showing = *m_network.showing();
    const double age = m_network.now() - showing.shownAt;
    const Rect screen{0, 0, m_screen.x, m_screen.y};
    list.items.push_back(MakeColorItem(screen, kBackdrop));

    if (showing.format == AdFormat::AppOpen) {
        const Rect card{90, 420, m_screen.x - 180, m_screen.y - 840};
        list.items.push_back(MakeColorItem(card, kCard));
        Badge(list, {card.x + 30, card.y + card.height - 30});
        // The 700 taken off the height is the 520 below the picture plus 180 above it, which
        // leaves room for the badge.
        list.items.push_back(Picture(showing.ad.picture, {card.x + 60, card.y + 520, card.width - 120, card.height - 700}));
        Label(list, showing.ad.headline, {card.x + 50, card.y + 360, card.width - 100, 120}, 58, kDarkText);
        Label(list, showing.ad.advertiser, {card.x + 50, card.y + 290, card.width - 100, 70}, 40, kGreyText);
        const double wait = m_network.SecondsUntilClose();
        // Rounding up shows 2.1 seconds as 3, so the countdown never reads 0 while there is still
        // time to wait.
        Pill(list, wait > 0 ? fmt::format("Continue to app in {}", static_cast<int>(std::ceil(wait))) : "Continue to app \u203A",
             callToAction(), 46);
        return;
    }

    // The creative: the picture over most of the screen; a rewarded clip drifts slowly as it plays.
    float zoom = 1.0f;
    // The zoom runs from 1 to 1.08 over the clip, 1.04 at half time, and stays there once the clip
    // has ended.
    if (showing.format == AdFormat::Rewarded)
        zoom = 1.0f + 0.08f * static_cast<float>(std::min(age, SimulatedAdNetwork::kRewardedClipSeconds) /
                                                 SimulatedAdNetwork::kRewardedClipSeconds);
    const float pictureWidth = (m_screen.x - 120) * zoom;
    const float pictureHeight = (m_screen.y - 980) * zoom;
    // The offset turns negative as the picture grows, which keeps its centre still. On a screen
    // 1920 high the area is 940; at zoom 1.08 the picture is 1015.2 high and starts at 600 - 37.6
    // = 562.4. It then reaches behind the headline, which is added later and so stays readable.
    list.items.push_back(Picture(
        showing.ad.picture, {(m_screen.x - pictureWidth) / 2, 600 + (m_screen.y - 980 - pictureHeight) / 2, pictureWidth, pictureHeight}));
    // Headline and advertiser between the picture and the button.
    Label(list, showing.ad.headline, {60, 505, m_screen.x - 120, 90}, 60, kWhite);
    Label(list, showing.ad.advertiser, {60, 435, m_screen.x - 120, 60}, 40, {0.8f, 0.8f, 0.85f, 1});
    Pill(list, showing.ad.callToAction, callToAction(), 52);
    Badge(list, {kEdge, m_screen.y - kEdge - 60});

    const Rect close = closeButton();
    if (showing.format == AdFormat::Rewarded) {
        // The clamp keeps the bar inside its track when the ad stays open after the clip.
        const float progress = static_cast<float>(std::clamp(age / SimulatedAdNetwork::kRewardedClipSeconds, 0.0, 1.0));
        const Rect track{kEdge, 130, m_screen.x - 2 * kEdge, 16};
        list.items.push_back(MakeColorItem(track, {1, 1, 1, 0.25f}));
        list.items.push_back(MakeColorItem({track.x, track.y, track.width * progress, track.height}, kBadge));
        const double left = std::max(0.0, SimulatedAdNetwork::kRewardedClipSeconds - age);
        // The text follows rewardGranted and not the clock, so it reads "Reward in 0 s" if the
        // time is up before the reward is granted.
        Label(list, showing.rewardGranted ? "Reward earned \u2714" : fmt::format("Reward in {} s", static_cast<int>(std::ceil(left))),
              {kEdge, 160, m_screen.x - 2 * kEdge, 70}, 44, kWhite);
    }
    const double wait = m_network.SecondsUntilClose();
    list.items.push_back(Round(close, kShade));
    // The seconds stand where the cross will appear, so only one of them is drawn.
    if (wait > 0) Label(list, fmt::format("{}", static_cast<int>(std::ceil(wait))), close, 54, kWhite);
    else list.items.push_back(Picture("pictures/ui/icon_close.png", {close.x + 25, close.y + 25, close.width - 50, close.height - 50}));
}

// Expects a view that is on screen; otherwise viewRect() is empty and the sizes derived from it
// turn negative.
void AdOverlay::DrawView(DrawList& list, AdFormat format) const {
    const auto& view = m_network.view(format);
    const Rect rect = viewRect(format);
    const bool strip = format == AdFormat::Banner || (format == AdFormat::CollapsibleBanner && !view.expanded);
    list.items.push_back(MakeColorItem(rect, format == AdFormat::Banner ? kBannerBackground : kCard));
    const Color title = format == AdFormat::Banner ? kWhite : kDarkText;
    if (strip) {
        const float icon = rect.height - 30;
        list.items.push_back(Picture(view.ad.icon, {rect.x + 20, rect.y + 15, icon, icon}));
        // The 380 leaves a gap of 30 before the button. At width 1080 the icon is 140, the text
        // runs from 190 to 750 and the button starts at 780.
        Label(list, view.ad.headline, {rect.x + icon + 50, rect.y + rect.height / 2, rect.width - icon - 380, rect.height / 2 - 10}, 40,
              title, TextAlignment::Left);
        Label(list, view.ad.advertiser, {rect.x + icon + 50, rect.y + 10, rect.width - icon - 380, rect.height / 2 - 10}, 32, kGreyText,
              TextAlignment::Left);
        Pill(list, view.ad.callToAction, {rect.x + rect.width - 300, rect.y + 30, 270, rect.height - 60}, 40);
        Badge(list, {rect.x, rect.y + rect.height});
        return;
    }
    // Large forms: picture on top, texts and the button under it.
    list.items.push_back(Picture(view.ad.picture, {rect.x + 30, rect.y + 250, rect.width - 60, rect.height - 290}));
    Label(list, view.ad.headline, {rect.x + 40, rect.y + 160, rect.width - 420, 80}, 44, kDarkText, TextAlignment::Left);
    Label(list, view.ad.advertiser, {rect.x + 40, rect.y + 100, rect.width - 420, 60}, 34, kGreyText, TextAlignment::Left);
    Pill(list, view.ad.callToAction, {rect.x + rect.width - 340, rect.y + 90, 300, 130}, 44);
    Badge(list, {rect.x, rect.y + rect.height});
    if (const Rect fold = foldButton(); fold.width > 0) {
        list.items.push_back(MakeColorItem(fold, kCard));
        Label(list, "\u2304", fold, 60, kDarkText);
    }
}

// A full-screen ad takes every position, so nothing beneath it can be hit. The views are tried in
// the reverse of the order Build() draws them, so the upper one wins where two overlap.
AdOverlay::Target AdOverlay::HitTest(Vector2 position) const {
    if (m_network.showing()) {
        if (closeButton().Contains(position)) return Target::Close;
        if (callToAction().Contains(position)) return Target::CallToAction;
        return Target::Backdrop;
    }
    if (foldButton().Contains(position)) return Target::Fold;
    if (viewRect(AdFormat::Mrec).Contains(position)) return Target::Mrec;
    if (viewRect(AdFormat::CollapsibleBanner).Contains(position)) return Target::Collapsible;
    if (viewRect(AdFormat::Banner).Contains(position)) return Target::Banner;
    return Target::None;
}

// Returns true when the overlay has taken the event and the app should not act on it. A press only
// arms a target; the action waits for the release.
bool AdOverlay::HandlePointer(TouchPhase phase, Vector2 position) {
    if (phase == TouchPhase::Began) {
        m_pressed = HitTest(position);
        return m_pressed != Target::None;
    }
    // A touch that began outside the adverts stays with the app, even if it later moves onto one.
    if (m_pressed == Target::None) return false;
    if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
    const Target pressed = std::exchange(m_pressed, Target::None);
    // A release on another target does nothing but is still taken. This also covers a full-screen
    // ad opening during a press on a banner: the release then hits the new ad and not the banner.
    if (phase == TouchPhase::Canceled || HitTest(position) != pressed) return true;
    switch (pressed) {
    case Target::Close: m_network.Close(); break;
    case Target::CallToAction:
        // The app-open card's button leads on into the app; the others are the advert's link.
        if (m_network.showing() && m_network.showing()->format == AdFormat::AppOpen) m_network.Close();
        else m_network.ClickShowing();
        break;
    case Target::Fold: m_network.Collapse(); break;
    case Target::Banner: m_network.ClickView(AdFormat::Banner); break;
    case Target::Mrec: m_network.ClickView(AdFormat::Mrec); break;
    case Target::Collapsible: m_network.ClickView(AdFormat::CollapsibleBanner); break;
    // A press on the backdrop ends here: it is swallowed without any action.
    default: break;
    }
    return true;
}

// Takes key presses while an ad covers the app and remembers them, so that the app gets either
// both halves of a key stroke or neither.
bool AdOverlay::HandleKey(KeyCode key, bool down) {
    if (down) {
        if (!CoversApp()) return false;
        m_keysTaken.insert(key);
        return true;
    }
    // A key pressed before the ad opened is not in the set, so its release still reaches the app.
    // One pressed during the ad is taken even if the ad has closed since.
    if (m_keysTaken.erase(key) == 0) return false;
    // Escape acts on release, and only once the network allows closing; before that it is taken
    // without effect.
    if (key == KeyCode::Escape && CoversApp() && m_network.CanClose()) m_network.Close();
    return true;
}

}  // namespace platform
