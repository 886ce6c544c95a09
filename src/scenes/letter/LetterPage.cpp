#include "data/ContentLibrary.h"
#include "games/letter/LetterFades.h"
#include "platform/core/Engine.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/letter/LetterBuild.h"

namespace brondel::letterscene {

namespace {
platform::Ref<typewriterUI> Line(platform::GameObject& letter, const char* name, platform::Vector2 size, platform::Vector2 position,
                                 float fontSize, float secondsPerChar, platform::TextAlignment alignment = platform::TextAlignment::Left) {
    platform::GameObject& object = build::Node(letter, name, size, position);
    // The answers look written in ink on the printed form; the script runs small for its
    // size, so its lines are set larger than the printed words.
    platform::Text& text = build::Label(object, "", fontSize, kInk, alignment);
    text.bold = true;
    text.face = platform::FontFace::Handwriting;
    // The longest answers the wizard takes still keep to their lines of the form.
    build::Shrinking(text, 0.4f);
    auto& writer = object.AddComponent<typewriterUI>();
    writer._text = text.SelfRef<platform::Text>();
    writer.timeBtwChars = secondsPerChar;
    return writer.SelfRef<typewriterUI>();
}

void Words(platform::GameObject& letter, const char* name, const std::string& words, platform::Vector2 size, platform::Vector2 position,
           float fontSize = 46, platform::TextAlignment alignment = platform::TextAlignment::Left) {
    build::Localized(build::Node(letter, name, size, position), words, fontSize, build::Hex("5B4636"), alignment);
}

platform::Ref<platform::Image> Circle(platform::GameObject& letter, const char* name, platform::Vector2 position) {
    // Around its word, clear of the line above.
    // Toned down from the picture's own red, so the ring reads on the cream paper.
    platform::Image& ring =
        build::Picture(build::Node(letter, name, {240, 84}, position), "pictures/letter/circle.png", build::Hex("#b0b0b0"));
    ring.color.a = 0.0f;
    return ring.SelfRef<platform::Image>();
}

// The burst neither starts by itself nor repeats, so whoever holds the reference has to play it
// each time.
platform::Ref<platform::ParticleSystem> Burst(platform::GameObject& parent, const char* name, platform::Vector2 position) {
    auto& burst = build::Node(parent, name, {10, 10}, position).AddComponent<platform::ParticleSystem>();
    burst.playOnAwake = false;
    burst.loop = false;
    burst.duration = 0.8f;
    return burst.SelfRef<platform::ParticleSystem>();
}

// Only attaches and configures the component. The object's own visibility is not touched here.
void StepAside(platform::GameObject& object, float delay, bool isNextButton) {
    auto& aside = object.AddComponent<letter::DelayShowUI>();
    aside.delayTime = delay;
    aside.isNextButton = isNextButton;
}

}  // namespace

void BuildLetterPage(platform::GameObject& root, Shared& shared) {
    Page5& page = Page<Page5>(root, "Page5", shared);
    platform::GameObject& object = page.gameObject();
    page.currentStep = BuildStepIndicator(object).SelfRef<letter::CurrentStep>();
    StepAside(page.currentStep->gameObject(), 0.0f, false);

    platform::GameObject& sheet = build::Node(object, "Letter", {760, 1060}, {-200, -15});
    platform::RectOf(sheet).localScale = {0.8f, 0.8f};
    build::Picture(sheet, "pictures/letter/paper.png").preserveAspect = false;
    auto& letter = sheet.AddComponent<letter::Letter>();
    letter.button = sheet.AddComponent<platform::Button>().SelfRef<platform::Button>();
    letter.button->interactable = false;
    platform::Image& border = build::Picture(build::Stretch(sheet, "Border"), "pictures/letter/border_stars.png");
    border.preserveAspect = false;
    border.raycastTarget = false;
    letter.border = border.SelfRef<platform::Image>();

    Words(sheet, "Dear", "Dear Santa,", {600, 80}, {-20, 420}, 56);
    Words(sheet, "NameIs", "My name is", {600, 60}, {-20, 330});
    letter.name = Line(sheet, "Name", {600, 90}, {-20, 268}, 72, 0.1f);
    // "and I am", the age and "years old." share a line: each keeps to its own part of it.
    Words(sheet, "AgeIs", "and I am", {200, 60}, {-220, 190});
    letter.age = Line(sheet, "Age", {130, 80}, {-50, 192}, 68, 0.2f, platform::TextAlignment::Center);
    Words(sheet, "YearsOld", "years old.", {300, 60}, {170, 190});
    Words(sheet, "Conduct", "This year I was", {600, 60}, {-20, 110});
    // Each word in the middle of the ring that marks it, whatever its length.
    Words(sheet, "NaughtyWord", "naughty", {200, 70}, {-180, 30}, 50, platform::TextAlignment::Center);
    Words(sheet, "NiceWord", "nice", {200, 70}, {80, 30}, 50, platform::TextAlignment::Center);
    letter.naughtyCheck = Circle(sheet, "NaughtyCheck", {-180, 30});
    letter.niceCheck = Circle(sheet, "NiceCheck", {80, 30});
    Words(sheet, "WishIs", "For Christmas I wish for:", {600, 60}, {-20, -60});
    letter.wish = Line(sheet, "Wish", {600, 220}, {-20, -190}, 62, 0.06f);
    Words(sheet, "Love", "Love,", {300, 60}, {-170, -340});
    // The signature keeps clear of the stamp at its right.
    letter.sign = Line(sheet, "Sign", {400, 90}, {-100, -410}, 74, 0.1f);
    // A signature is one line: a long name shrinks along it rather than wrapping off the paper.
    letter.sign->_text->wordWrap = false;
    platform::Image& stamp = build::Picture(build::Node(sheet, "Stamp", {200, 200}, {230, -390}), "pictures/letter/stamp.png");
    stamp.color.a = 0.0f;
    letter.stemCheck = stamp.SelfRef<platform::Image>();
    letter.stampFx = Burst(sheet, "StampFx", {230, -390});
    letter.congratFx = Burst(sheet, "CongratFx", {0, 0});
    page.letter = letter.SelfRef<letter::Letter>();

    // The borders to choose from, in a column beside the letter.
    // Taller than the list, so the last borders scroll into view.
    platform::GameObject& list = build::Node(object, "BorderList", {240, 940}, {395, -15});
    build::Fill(list, build::Hex("FFFFFF", 0.25f));
    StepAside(list, 0.0f, false);
    platform::GameObject& content = ScrollContent(list, false);
    auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
    column.spacing = 14;
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    column.padding = {20, 20, 14, 14};
    auto& borders = list.AddComponent<letter::BorderList>();
    borders.letterBorder = object.engine().State<ContentLibrary>().letterBorders;
    borders.tfContent = content.SelfRef();
    borders.itemBorder = Prefab::Make("ItemBorder", [](platform::GameObject& tile) {
        platform::RectOf(tile).sizeDelta = {200, 200};
        tile.SetTag(letter::kScrollListElement);
        build::Picture(tile, "pictures/letter/tile.png").preserveAspect = false;
        auto& chose = tile.AddComponent<letter::ChoseBorder>();
        chose.button = tile.AddComponent<platform::Button>().SelfRef<platform::Button>();
        platform::Image& icon = build::Picture(build::Stretch(tile, "Icon", 14), "");
        icon.raycastTarget = false;
        chose.borderImage = icon.SelfRef<platform::Image>();
    });
    page.borderList = borders.SelfRef<letter::BorderList>();

    Arrows(object, page.nextButton, page.backButton);
    build::Group(page.nextButton->gameObject(), 0, true);
    StepAside(page.nextButton->gameObject(), 0.0f, true);
    StepAside(page.backButton->gameObject(), 0.0f, false);
}

}  // namespace brondel::letterscene
