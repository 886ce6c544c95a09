#pragma once

#include <string>

#include "games/letter/Pages.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Button.h"
#include "scenes/UiBuild.h"
#include "ui/UIManager.h"

// The builders of the letter scene, one per group of pages; LetterScene.cpp assembles
// them in draw order.
namespace brondel::letterscene {

inline const platform::Color kInk = build::Hex("2B3A67");
inline const platform::Color kPaper = build::Hex("FFF8E7");
inline const platform::Color kWhite{1, 1, 1, 1};

// What the page builders share: the registry the pages go in.
struct Shared {
    UIManager* manager = nullptr;
};

// A full-screen page, hidden until shown. The wizard's backdrop lies once behind every
// page (LetterScene): with a backdrop of their own, a page fading in over another would
// show the other's snowflakes through its cards and fields.
template <typename T>
T& Page(platform::GameObject& root, const char* name, Shared& shared) {
    platform::GameObject& object = build::Stretch(root, name);
    auto& page = object.AddComponent<T>();
    // Showing a page turns its raycasts on; its controls stay interactable throughout.
    platform::CanvasGroup& group = build::Group(object, 0, true);
    group.blocksRaycasts = false;
    page.cvGroup = group.template SelfRef<platform::CanvasGroup>();
    shared.manager->arrScreens.push_back(page.template SelfRef<ScreenBase>());
    return page;
}

platform::Button& PictureButton(platform::GameObject& parent, const char* name, platform::Vector2 size, platform::Vector2 position,
                                const char* sprite, const char* label = nullptr);
// The title and question of a page, in ink on a paper strip.
void Heading(platform::GameObject& page, const std::string& question);
// The shaking notification line under the question.
platform::Text& Notification(platform::GameObject& page);
platform::InputField& Field(platform::GameObject& page, const char* placeholder, platform::Vector2 size, platform::Vector2 position);
LimitCharacter& Counter(platform::GameObject& page, platform::Vector2 position);
// Next and back arrows at the bottom of a page.
void Arrows(platform::GameObject& page, platform::Ref<platform::Button>& next, platform::Ref<platform::Button>& back);
// Makes `list` a scroll view along one axis and returns its "Content", which grows with the
// tiles laid out in it from the list's top (or left) edge.
platform::GameObject& ScrollContent(platform::GameObject& list, bool horizontal);

letter::CurrentStep& BuildStepIndicator(platform::GameObject& root);
void BuildCover(platform::GameObject& root, Shared& shared);
void BuildQuestions(platform::GameObject& root, Shared& shared);
void BuildLetterPage(platform::GameObject& root, Shared& shared);
void BuildSendPages(platform::GameObject& root, Shared& shared);

}  // namespace brondel::letterscene
