#include "games/letter/LetterFades.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/TweenAnimation.h"
#include "scenes/letter/LetterBuild.h"

namespace brondel::letterscene {

namespace {
// T needs currentStep and tmpNotif members besides what Page() requires. The arrows are left to
// the caller, so they come after the page's own controls.
template <typename T>
T& QuestionPage(platform::GameObject& root, const char* name, const std::string& question, Shared& shared) {
    T& page = Page<T>(root, name, shared);
    page.currentStep = BuildStepIndicator(page.gameObject()).template SelfRef<letter::CurrentStep>();
    Heading(page.gameObject(), question);
    page.tmpNotif = Notification(page.gameObject()).template SelfRef<platform::Text>();
    return page;
}

// The arrows go on the page and not on the panel, so they stay put when the panel moves. The panel
// is 120 taller than the field to make room for the counter: a field of 860 by 150 gives a panel
// 270 high, with the counter at x = 430 - 150 = 280 and y = -75 - 20 = -95.
void TextQuestion(TextPage& page, const char* placeholder, platform::Vector2 size) {
    platform::GameObject& object = page.gameObject();
    // The field and its counter rise above the on-screen keyboard while it is open.
    platform::GameObject& panel = build::Node(object, "InputPanel", {1000, size.y + 120}, {0, 60});
    panel.AddComponent<letter::FlexibleLayout>();
    page.inputField = Field(panel, placeholder, size, {0, 30}).SelfRef<platform::InputField>();
    // Under the field's right end, whatever its width.
    page.limitCharacter = Counter(panel, {size.x / 2 - 150, -size.y / 2 - 20}).SelfRef<LimitCharacter>();
    Arrows(object, page.nextButton, page.backButton);
}

SwitchButton& Choice(platform::GameObject& page, const char* name, const char* sprite, const char* label, float x) {
    platform::GameObject& object = build::Node(page, name, {420, 480}, {x, 20});
    platform::Image& card = build::Picture(object, sprite);
    card.preserveAspect = false;
    auto& choice = object.AddComponent<SwitchButton>();
    choice.button = object.AddComponent<platform::Button>().SelfRef<platform::Button>();
    choice.imgButton = card.SelfRef<platform::Image>();
    platform::GameObject& caption = build::Node(object, "Caption", {400, 100}, {0, -190});
    build::Localized(caption, label, 64, kWhite).bold = true;
    platform::GameObject& burst = build::Node(object, "Sparkles", {10, 10}, {0, 0});
    auto& sparkles = burst.AddComponent<platform::ParticleSystem>();
    sparkles.playOnAwake = false;
    sparkles.loop = false;
    sparkles.duration = 0.6f;
    choice.clickFx = sparkles.SelfRef<platform::ParticleSystem>();
    return choice;
}
}  // namespace

void BuildCover(platform::GameObject& root, Shared& shared) {
    Home& home = Page<Home>(root, "Home", shared);
    platform::GameObject& object = home.gameObject();
    // The cover lies over the first page while it shows, so it carries the backdrop too.
    build::Picture(build::Stretch(object, "Background"), "pictures/letter/background.png").preserveAspect = false;
    platform::GameObject& title = build::Node(object, "Title", {960, 420}, {0, 420});
    build::Picture(title, "pictures/letter/cover_title.png");
    // The badge is drawn without words so that its title follows the language.
    build::Localized(build::Node(title, "Text", {640, 250}), "My Christmas Letter", 90, kWhite).bold = true;
    auto& bob = title.AddComponent<platform::TweenAnimation>();
    bob.animationType = platform::TweenAnimationType::Scale;
    bob.endVector = {1.06f, 1.06f};
    bob.duration = 0.9;
    bob.loops = platform::kInfiniteLoops;
    bob.loopType = platform::LoopType::Yoyo;
    bob.autoPlay = false;
    home.textAnimation = bob.SelfRef<platform::TweenPlayer>();
    platform::GameObject& subtitle = build::Node(object, "Subtitle", {900, 200}, {0, 100});
    build::Localized(subtitle, "Write your letter, choose a border and an envelope, and send it to the North Pole!", 50, kWhite);
    build::Picture(build::Node(object, "Mailbox", {420, 420}, {0, -260}), "pictures/letter/mailbox.png");
    home.button =
        PictureButton(object, "StartButton", {560, 170}, {0, -620}, "pictures/letter/button_next.png", "Start").SelfRef<platform::Button>();
    home.backButton =
        PictureButton(object, "BackButton", {130, 130}, {-440, 840}, "pictures/letter/button_close.png").SelfRef<platform::Button>();
}

void BuildQuestions(platform::GameObject& root, Shared& shared) {
    Page1& name = QuestionPage<Page1>(root, "Page1", "What is your name?", shared);
    TextQuestion(name, "Your name", {860, 150});

    Page2& age = QuestionPage<Page2>(root, "Page2", "How old are you?", shared);
    TextQuestion(age, "Age", {360, 150});

    Page3& conduct = QuestionPage<Page3>(root, "Page3", "Were you naughty or nice?", shared);
    conduct.naughtyBtn =
        Choice(conduct.gameObject(), "NaughtyButton", "pictures/letter/choice_naughty.png", "Naughty", -230).SelfRef<SwitchButton>();
    conduct.niceBtn = Choice(conduct.gameObject(), "NiceButton", "pictures/letter/choice_nice.png", "Nice", 230).SelfRef<SwitchButton>();
    Arrows(conduct.gameObject(), conduct.nextButton, conduct.backButton);

    Page4& wish = QuestionPage<Page4>(root, "Page4", "What do you wish for?", shared);
    TextQuestion(wish, "My wish is...", {900, 360});
    // The wish page's own look fades out as the letter takes over.
    for (const char* part : {"Question", "InputPanel", "CurrentStep"})
        for (size_t index = 0; index < wish.gameObject().childCount(); ++index)
            if (platform::GameObject& child = wish.gameObject().GetChild(index); child.name() == part)
                child.AddComponent<letter::FadeOutUI>();
}

}  // namespace brondel::letterscene
