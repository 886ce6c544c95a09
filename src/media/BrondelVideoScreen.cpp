/*
 * Switches between video pages by tab and leaves for the call scene on request. Start wires the
 * buttons and shows the first page; the back button and the Escape key both end in Back, which
 * goes through the ad gate before loading the scene.
 */
#include "media/BrondelVideoScreen.h"

#include "ads/AdSlots.h"
#include "framework/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"

namespace brondel {

void BrondelVideoScreen::Start() {
    // The button actions hold this reference and test it, so a press after the screen is destroyed
    // does nothing.
    platform::Ref<BrondelVideoScreen> self = SelfRef<BrondelVideoScreen>();
    if (btnBack)
        btnBack->SetAction([self] {
            if (self) self->Back();
        });
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i])
            tabs[i]->SetAction([self, i] {
                if (self) self->ShowPage(i);
            });
    ShowPage(0);
}

void BrondelVideoScreen::ShowPage(size_t index) {
    // An index beyond the pages changes nothing, so there may be more tabs than pages.
    if (index >= pages.size()) return;
    m_page = index;
    // The page going away stops its player (a disabled player stops), so only one sounds.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] && i != index) pages[i]->SetActive(false);
    if (pages[index]) pages[index]->SetActive(true);
    for (size_t i = 0; i < tabMarks.size(); ++i)
        if (tabMarks[i]) tabMarks[i]->SetActive(i == index);
}

void BrondelVideoScreen::Update() {
    if (platform::Input::Of(engine()).GetKeyUp(platform::KeyCode::Escape)) Back();
}

void BrondelVideoScreen::Back() {
    // Back can come from the button and the key; the flag lets only the first request through, so
    // the ad break and scene load are not asked for twice.
    if (m_leaving) return;
    m_leaving = true;
    // The action captures the engine and not this component, so it does not depend on the screen
    // still existing when it runs.
    platform::Engine* engine = &this->engine();
    auto leave = [engine] { engine->Scenes().LoadScene(SceneName::ShowVideo); };
    AdGate::Break("back", leave);
}

}  // namespace brondel
