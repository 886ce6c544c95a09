/*
 * Builds two star-rating dialogs that share one row of stars and one badge. RateUs goes among the
 * hub's screens together with the ReviewClient it refers to, while RateUI goes on the popup layer.
 * Both start hidden, and the hub keeps a reference to each so that other code can open them.
 */
#include "home/RateUI.h"
#include "home/RateUs.h"
#include "home/ReviewClient.h"
#include "scenes/showvideo/PopupBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::GameObject;
using platform::Vector2;
using namespace build;

namespace {

constexpr const char* kGold = "pictures/ui/star_gold.png";
constexpr const char* kSilver = "pictures/ui/star_silver.png";

// Five star buttons in a row, star 0 at the left.
template <typename Popup>
void Stars(GameObject& card, Popup& popup, float y) {
    // The pitch leaves 16 px between the 134 px stars. Star centres run from -300 to 300, so the
    // row ends at 367 px from the middle, inside the 450 px half width of both cards.
    constexpr float kPitch = 150;
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * kPitch;
        ButtonBase& star = Button(card, ("Star" + std::to_string(i)).c_str(), {134, 134}, {x, y}, kSilver);
        star.IgnoreInternet = false;
        star.clickScale = 0.88f;
        // Indexing does not add slots, so both arrays of the popup type need room for five entries
        // before this runs.
        popup.btnArray[static_cast<size_t>(i)] = star.template SelfRef<ButtonBase>();
        popup.imgArray[static_cast<size_t>(i)] =
            star.gameObject().template GetComponent<platform::Image>()->template SelfRef<platform::Image>();
    }
    // The popup gets both picture paths so that it can swap a star's look; the row itself starts
    // out silver.
    popup.goldStar = kGold;
    popup.silverStar = kSilver;
}

// The app's badge sitting on the top edge of a card.
void Badge(GameObject& card, float top) {
    // Positions count from the card's centre, so half the card's height puts the ring's middle on
    // the top edge. On the 720 px card that is y = 360, with 125 px of the ring standing above the
    // card.
    GameObject& ring = Node(card, "BadgeRing", {250, 250}, {0, top});
    Picture(ring, "pictures/ui/circle.png").raycastTarget = false;
    Picture(Node(ring, "Logo", {210, 210}), "pictures/ui/logo.png").raycastTarget = false;
}

void BuildRateUs(GameObject& layer, HUD& hub, ReviewClient& review) {
    GameObject& object = Stretch(layer, "RateUs");
    auto& rate = object.AddComponent<RateUs>();
    rate.canvasGroup = Group(object, 0, true).SelfRef<platform::CanvasGroup>();
    // The dim takes taps and does nothing: the popup closes only through a star.
    DimButton(object).interactable = false;
    constexpr Vector2 kSize{900, 720};
    GameObject& card = PopupCard(object, kSize, {0, 0});
    Badge(card, kSize.y / 2);
    Localized(Node(card, "Title", {860, 100}, {0, 120}), "Enjoying the calls?", 56, Hex(kPopupInk)).bold = true;
    Localized(Node(card, "Message", {780, 80}, {0, 30}), "Tap a star to rate us", 44, Hex(kPopupMuted));
    Stars(card, rate, -140);
    // The cross sits 80 px in from the right and top edges, here at {370, 280}.
    rate.btnClose = CloseCross(card, {kSize.x / 2 - 80, kSize.y / 2 - 80}, "btnClose").SelfRef<ButtonBase>();
    rate.reviewClient = review.SelfRef<ReviewClient>();
    // Switched off as well as having its group at 0, so opening it takes an activation too, unlike
    // RateUI, which stays active.
    object.SetActive(false);
    hub.Rate = rate.SelfRef<RateUs>();
}

void BuildRateUI(GameObject& layer, HUD& hub) {
    auto& rate = PopupScreen<RateUI>(layer, "RateUI");
    DimButton(rate.gameObject()).interactable = false;
    constexpr Vector2 kSize{900, 1000};
    GameObject& card = PopupCard(rate.gameObject(), kSize, {0, 0}, "mainFrame");
    platform::RectTransform& frame = platform::RectOf(card);
    // At zero scale the card and its children are invisible even once the group shows; mainFrame
    // is handed over so that the card can be scaled up.
    frame.localScale = {0, 0};
    rate.mainFrame = frame.SelfRef<platform::RectTransform>();
    Badge(card, kSize.y / 2);
    Localized(Node(card, "Title", {820, 100}, {0, 260}), "Rate us", 68, Hex(kPopupInk)).bold = true;
    Localized(Node(card, "Message", {840, 120}, {0, 160}), "How many stars would you give us?", 42, Hex(kPopupMuted));
    Stars(card, rate, 0);
    rate.btnRate = PopupPill(card, "btnRate", {560, 130}, {0, -220}, Hex(kPopupAccent), "Rate").SelfRef<ButtonBase>();
    // The pill is fully transparent: just the words show, but the whole 400 x 90 area takes the
    // tap.
    ButtonBase& later = Button(card, "btnLater", {400, 90}, {0, -370}, "pictures/ui/pill.png", {1, 1, 1, 0});
    later.IgnoreInternet = false;
    Localized(Node(later.gameObject(), "Label", {380, 70}), "Not now", 44, Hex(kPopupMuted));
    rate.btnLater = later.SelfRef<ButtonBase>();
    hub.rateUI = rate.SelfRef<RateUI>();
}

}  // namespace

void BuildRateOffer(GameObject& hud, HUD& hub) {
    // The review runs on an object of its own, so the popup that asked may close at once.
    auto& review = Node(hud, "ReviewClient", {0, 0}).AddComponent<ReviewClient>();
    BuildRateUs(hud, hub, review);
}

// Sets hub.rateUI alone; hub.Rate comes from BuildRateOffer.
void BuildRatePopups(GameObject& layer, HUD& hub) { BuildRateUI(layer, hub); }

}  // namespace brondel::showvideo
