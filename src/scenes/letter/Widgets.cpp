#include "chat/LimitCharacter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TweenAnimation.h"
#include "scenes/letter/LetterBuild.h"

namespace brondel::letterscene {

platform::Button& PictureButton(platform::GameObject& parent, const char* name, platform::Vector2 size, platform::Vector2 position,
                                const char* sprite, const char* label) {
    platform::GameObject& object = build::Node(parent, name, size, position);
    build::Picture(object, sprite).preserveAspect = false;
    auto& button = object.AddComponent<platform::Button>();
    // Inset from the pill's rounded ends, so a long word shrinks before it meets them.
    if (label) build::Localized(build::Stretch(object, "Label", 24), label, 52, kWhite).bold = true;
    return button;
}

void Heading(platform::GameObject& page, const std::string& question) {
    platform::GameObject& strip = build::Node(page, "Question", {920, 220}, {0, 520});
    build::Picture(strip, "pictures/letter/paper_strip.png").preserveAspect = false;
    build::Localized(build::Stretch(strip, "Text", 30), question, 64, kInk).bold = true;
}

// The line starts empty, and the returned text lets a caller put a message in later. Being 90 high
// at y 330 it reaches up to 375, which clears the question strip, whose lower edge is 520 - 110 =
// 410.
platform::Text& Notification(platform::GameObject& page) {
    platform::GameObject& line = build::Node(page, "Notification", {1000, 90}, {0, 330});
    // Warm yellow reads on the night-blue backdrop, where red was lost.
    platform::Text& text = build::Label(line, "", 46, build::Hex("FFD54F"));
    text.bold = true;
    return text;
}

platform::InputField& Field(platform::GameObject& page, const char* placeholder, platform::Vector2 size, platform::Vector2 position) {
    platform::GameObject& object = build::Node(page, "InputField", size, position);
    build::Picture(object, "pictures/letter/field.png").preserveAspect = false;
    auto& field = object.AddComponent<platform::InputField>();
    platform::Text& label = build::Label(build::Stretch(object, "Text", 40), "", 60, kInk);
    platform::Text& hint = build::Localized(build::Stretch(object, "Placeholder", 40), placeholder, 54, build::Hex("6B7080"));
    field.textComponent = label.SelfRef<platform::Text>();
    field.placeholder = hint.SelfRef<platform::Graphic>();
    return field;
}

LimitCharacter& Counter(platform::GameObject& page, platform::Vector2 position) {
    platform::GameObject& object = build::Node(page, "Counter", {300, 70}, position);
    platform::Text& text = build::Label(object, "", 42, kWhite, platform::TextAlignment::Right);
    auto& counter = object.AddComponent<LimitCharacter>();
    // The counter writes to no text of its own making; it needs this reference to the label on the
    // same object.
    counter.text = text.SelfRef<platform::Text>();
    return counter;
}

// Both parameters are outputs and are overwritten. Note their order, next before back: swapping
// them at a call compiles, since the types are equal.
void Arrows(platform::GameObject& page, platform::Ref<platform::Button>& next, platform::Ref<platform::Button>& back) {
    back = PictureButton(page, "BackButton", {300, 150}, {-280, build::kAboveBanner + 150}, "pictures/letter/button_back.png", "Back")
               .SelfRef<platform::Button>();
    next = PictureButton(page, "NextButton", {300, 150}, {280, build::kAboveBanner + 150}, "pictures/letter/button_next.png", "Next")
               .SelfRef<platform::Button>();
}

letter::CurrentStep& BuildStepIndicator(platform::GameObject& page) {
    platform::GameObject& row = build::Node(page, "CurrentStep", {960, 140}, {0, 820});
    auto& steps = row.AddComponent<letter::CurrentStep>();
    steps.currentNode = "pictures/letter/step_current.png";
    steps.finishedNode = "pictures/letter/step_finished.png";
    for (int index = 0; index < 6; ++index) {
        // Six nodes 160 apart, centred on the row: index 0 gives -400, index 5 gives 400. Changing
        // the count means changing the start too.
        const float x = -400.0f + 160.0f * static_cast<float>(index);
        // A link sits halfway to the previous node, so the first node has none. Index 1 is at x
        // -240 and its link at -320. At 90 wide it spans the 70 gap and tucks 10 under or over
        // each neighbour.
        if (index > 0) build::Fill(build::Node(row, "Link" + std::to_string(index), {90, 8}, {x - 80, 0}), build::Hex("FFFFFF", 0.6f));
        platform::GameObject& node = build::Node(row, "Node" + std::to_string(index + 1), {90, 90}, {x, 0});
        platform::Image& image = build::Picture(node, "pictures/letter/step_todo.png");
        platform::GameObject& pen = build::Node(node, "Pen", {80, 80}, {30, 50});
        build::Picture(pen, "pictures/letter/pen.png");
        auto& wiggle = pen.AddComponent<platform::TweenAnimation>();
        wiggle.animationType = platform::TweenAnimationType::Rotate;
        wiggle.endFloat = 20.0f;
        wiggle.duration = 0.4;
        wiggle.loops = platform::kInfiniteLoops;
        wiggle.loopType = platform::LoopType::Yoyo;
        // The pen stays still and hidden until something activates it and starts the tween, which
        // then rocks back and forth without end.
        wiggle.autoPlay = false;
        pen.SetActive(false);
        build::Label(build::Stretch(node, "Number"), std::to_string(index + 1), 40, kInk).bold = true;
        // Pushed in step order, so nodes[0] is the step numbered 1.
        steps.nodes.push_back(image.SelfRef<platform::Image>());
    }
    return steps;
}

platform::GameObject& ScrollContent(platform::GameObject& list, bool horizontal) {
    list.AddComponent<platform::Mask>();
    auto& scroll = list.AddComponent<platform::ScrollRect>();
    scroll.horizontal = horizontal;
    scroll.vertical = !horizontal;
    platform::GameObject& content = build::Node(list, "Content", platform::RectOf(list).sizeDelta);
    platform::RectTransform& rect = platform::RectOf(content);
    if (horizontal) {
        // Anchor and pivot share the edge where scrolling starts, left here and top below, so
        // added content grows away from that edge instead of both ways from the middle.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0.5f};
    } else {
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1};
    }
    // The position is measured from the anchors, so it is cleared after they move, putting the
    // content flush with the starting edge.
    rect.anchoredPosition = {};
    // The fitter sizes the scrolling axis alone; across it, the content keeps the size copied from
    // the list.
    auto& fitter = content.AddComponent<platform::ContentSizeFitter>();
    (horizontal ? fitter.horizontalFit : fitter.verticalFit) = platform::FitMode::PreferredSize;
    scroll.content = rect.SelfRef<platform::RectTransform>();
    return content;
}

}  // namespace brondel::letterscene
