#include "data/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/ui/TweenPath.h"
#include "scenes/letter/LetterBuild.h"

namespace brondel::letterscene {

namespace {
// An envelope that shrinks while it follows `waypoints` (anchored positions).
letter::FlyLetterAnim& Flight(platform::GameObject& object, std::vector<platform::Vector2> waypoints, double duration) {
    // The scale and the path share one duration, so the envelope reaches its smallest size just as
    // it arrives: 760 by 520 ends as 190 by 130. Both have autoPlay off, and FlyLetterAnim gets a
    // reference to each so that they can be started together.
    auto& scale = object.AddComponent<platform::TweenAnimation>();
    scale.animationType = platform::TweenAnimationType::Scale;
    scale.endVector = {0.25f, 0.25f};
    scale.duration = duration;
    scale.autoPlay = false;
    auto& path = object.AddComponent<platform::TweenPath>();
    path.waypoints = std::move(waypoints);
    // Waypoints are in the same anchored units as the positions given to build::Node. A
    // Catmull-Rom curve passes through its points, so the envelope bends smoothly through each one
    // instead of turning at corners.
    path.space = platform::PathSpace::Anchored;
    path.pathType = platform::PathType::CatmullRom;
    path.duration = duration;
    path.autoPlay = false;
    auto& fly = object.AddComponent<letter::FlyLetterAnim>();
    fly.scaleAnim = scale.SelfRef<platform::TweenAnimation>();
    fly.path = path.SelfRef<platform::TweenPath>();
    return fly;
}
}  // namespace

void BuildSendPages(platform::GameObject& root, Shared& shared) {
    const EnvelopeItem* first = nullptr;
    const auto& envelopes = root.engine().State<ContentLibrary>().envelopes;
    if (envelopes && !envelopes->data.empty()) first = &envelopes->data.front();

    Page6& page = Page<Page6>(root, "Page6", shared);
    platform::GameObject& object = page.gameObject();
    page.currentStep = BuildStepIndicator(object).SelfRef<letter::CurrentStep>();
    Heading(object, "Choose an envelope");
    platform::GameObject& shown = build::Node(object, "Envelope", {760, 520}, {0, 90});
    platform::Image& shownImage = build::Picture(shown, first ? first->envelopeSprite.path : "");
    auto& envelope = shown.AddComponent<letter::Envelop>();
    envelope.customEnvelopeImg = shownImage.SelfRef<platform::Image>();
    page.envelope = envelope.SelfRef<letter::Envelop>();

    platform::GameObject& list = build::Node(object, "EnvelopeList", {1040, 250}, {0, -400});
    build::Fill(list, build::Hex("FFFFFF", 0.25f));
    platform::GameObject& content = ScrollContent(list, true);
    auto& row = content.AddComponent<platform::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.padding = {20, 20, 20, 20};
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    auto& tiles = list.AddComponent<letter::EnvelopeList>();
    tiles.customEnvelope = envelopes;
    tiles.tfContent = content.SelfRef();
    tiles.itemEnvelope = Prefab::Make("ItemEnvelope", [](platform::GameObject& tile) {
        platform::RectOf(tile).sizeDelta = {280, 210};
        tile.SetTag(letter::kScrollListElement);
        build::Picture(tile, "pictures/letter/tile.png").preserveAspect = false;
        auto& chose = tile.AddComponent<letter::ChoseEnvelope>();
        chose.button = tile.AddComponent<platform::Button>().SelfRef<platform::Button>();
        platform::Image& icon = build::Picture(build::Stretch(tile, "Icon", 18), "");
        icon.raycastTarget = false;
        chose.envelopImage = icon.SelfRef<platform::Image>();
    });
    page.envelopeList = tiles.SelfRef<letter::EnvelopeList>();
    page.backButton =
        PictureButton(object, "BackButton", {300, 150}, {-280, build::kAboveBanner + 150}, "pictures/letter/button_back.png", "Back")
            .SelfRef<platform::Button>();
    page.sendButton =
        PictureButton(object, "SendButton", {300, 150}, {280, build::kAboveBanner + 150}, "pictures/letter/button_next.png", "Send")
            .SelfRef<platform::Button>();

    // The sealed letter flies off over the page.
    platform::GameObject& flight = build::Stretch(object, "FlyingLetter");
    page.pageLetterCanvasGroup = build::Group(flight, 0, false).SelfRef<platform::CanvasGroup>();
    platform::GameObject& flyer = build::Node(flight, "Envelope", {760, 520}, {0, 90});
    platform::Image& flyerImage = build::Picture(flyer, first ? first->flyEnvelopeSprite.path : "");
    auto& flying = flyer.AddComponent<letter::FlyingLetter>();
    flying.customFlyEnvelopeImg = flyerImage.SelfRef<platform::Image>();
    letter::FlyLetterAnim& fly = Flight(flyer, {{200, 300}, {-150, 600}, {300, 1100}}, 2.5);
    fly.path->onComplete.push_back([ref = page.SelfRef<Page6>()] {
        if (ref) ref->ShowNextScreen();
    });
    page.flyLetterAnim = fly.SelfRef<letter::FlyLetterAnim>();

    // The end page: the letter crossing the night sky, then the congratulation panel.
    Page7& end = Page<Page7>(root, "Page7", shared);
    platform::GameObject& endObject = end.gameObject();
    platform::GameObject& sky = build::Stretch(endObject, "EndgameBG");
    build::Picture(sky, "pictures/letter/endgame.png").preserveAspect = false;
    sky.SetActive(false);
    end.endgameBG = sky.SelfRef();
    platform::GameObject& crossing = build::Node(endObject, "FlyingLetter", {400, 280}, {-600, -500});
    platform::Image& crossingImage = build::Picture(crossing, first ? first->flyEnvelopeSprite.path : "");
    auto& crossingFollow = crossing.AddComponent<letter::FlyingLetter>();
    crossingFollow.customFlyEnvelopeImg = crossingImage.SelfRef<platform::Image>();
    letter::FlyLetterAnim& crossFly = Flight(crossing, {{-200, -100}, {200, 300}, {0, 650}}, 3.0);
    crossFly.path->onComplete.push_back([ref = end.SelfRef<Page7>()] {
        if (ref) ref->FinishSend();
    });
    end.flyLetterAnim = crossFly.SelfRef<letter::FlyLetterAnim>();

    platform::GameObject& panel = build::Node(endObject, "EndgamePanel", {900, 900}, {0, -100});
    platform::RectOf(panel).localScale = {0, 0};
    // A plain card: the letter paper's ruled lines would run through the words and the button.
    build::Picture(panel, "pictures/ui/card_popup.png", build::Hex("FFF8E7")).preserveAspect = false;
    build::Localized(build::Node(panel, "Congratulations", {780, 120}, {0, 320}), "Congratulations!", 76, kInk).bold = true;
    build::Localized(build::Node(panel, "Words", {760, 160}, {0, 170}), "Your letter is on its way to Santa.", 52, kInk);
    end.imgText = build::Picture(build::Node(panel, "Star", {200, 200}, {0, -70}), "pictures/letter/stamp.png").SelfRef<platform::Image>();
    // It leads to the alphabet menu, so it is named as the mode chooser's card for it is.
    end.homeButton = PictureButton(panel, "HomeButton", {420, 150}, {0, -330}, "pictures/letter/button_next.png", "ABC videos")
                         .SelfRef<platform::Button>();
    end.endgamePanel = platform::RectOf(panel).SelfRef<platform::RectTransform>();
    auto& fx = build::Node(panel, "CongratFx", {10, 10}, {0, 300}).AddComponent<platform::ParticleSystem>();
    fx.playOnAwake = false;
    fx.loop = false;
    end.congratFx = fx.SelfRef<platform::ParticleSystem>();
    panel.SetActive(false);
}

}  // namespace brondel::letterscene
