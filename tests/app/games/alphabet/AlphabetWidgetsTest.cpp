/*
 * Drives four widgets of the alphabet game on hand-made objects rather than the built scene, and
 * checks the state a player would see once simulated time has passed. The tests create an object,
 * add the component, hand it the references a scene would supply and only then call it. They move
 * time with Advance and Frames, so a delay can be checked just before and just after it falls due.
 * Restart followed by LoadScene stands for a new launch that keeps the stored settings.
 */
#include <gtest/gtest.h>

#include "games/alphabet/AlphabitMain.h"
#include "games/alphabet/PanelHandle.h"
#include "games/alphabet/PopupPreview.h"
#include "games/alphabet/TutorialHandle.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiBuild.h"
#include "support/EngineFixture.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {
namespace {

class AlphabetWidgetsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { LoadScene(); }
    platform::GameObject& Object(const char* name) { return engine().CreateObject(name); }
};

TEST_F(AlphabetWidgetsTest, ThePanelHidesThreeSecondsAfterTheLastShowUnlessPinned) {
    platform::GameObject& object = Object("Panel");
    auto& animator = object.AddComponent<platform::Animator>();
    for (const char* state : {"PanelHandleApear", "PanelHandleDisapear", "PanelIdle"}) animator.AddState(state, 0.25f, true);
    auto& panel = object.AddComponent<PanelHandle>();
    panel.animatorPanel = animator.SelfRef<platform::Animator>();
    const auto state = [&] { return animator.GetCurrentState().name; };

    panel.SetShowPanel();
    Advance(2.0);
    // The second show restarts the three seconds. The first alone would hide the panel at 3.0 s;
    // the checks at 4.9 and 5.1 s sit either side of 2.0 + 3.0.
    panel.SetShowPanel();
    Advance(2.9);
    EXPECT_EQ(state(), "PanelHandleApear");
    Advance(0.2);
    EXPECT_EQ(state(), "PanelHandleDisapear");

    panel.SetShowPanel();
    Advance(1.0);
    // Pinning has to cancel a hide that is already counting down: it would fall due two seconds
    // into the five that follow and leave the state at PanelHandleDisapear.
    panel.FixedPanel();
    Advance(5.0);
    EXPECT_EQ(state(), "PanelIdle");
}

TEST_F(AlphabetWidgetsTest, EachHintShowsOncePerInstallAndTheNextHintWaitsThreeSeconds) {
    auto& tutorial = Object("Tutorial").AddComponent<TutorialHandle>();
    platform::GameObject* hints[3];
    const char* names[] = {"list", "replay", "next"};
    for (int i = 0; i < 3; ++i) {
        hints[i] = &engine().CreateObject(names[i]);
        hints[i]->SetActive(false);
    }
    tutorial.listTutorial = hints[0]->SelfRef();
    tutorial.replayTutorial = hints[1]->SelfRef();
    tutorial.nextTutorial = hints[2]->SelfRef();

    tutorial.SetListTutorial();
    EXPECT_TRUE(hints[0]->activeSelf());
    tutorial.SetReplayTutorial();
    EXPECT_FALSE(hints[0]->activeSelf());
    EXPECT_TRUE(hints[1]->activeSelf());
    tutorial.SetNextTutorial();
    EXPECT_FALSE(hints[1]->activeSelf());
    // The previous hint goes at once but this one appears late, so for three seconds no hint
    // shows; the checks fall at 2.9 and 3.1 s.
    Advance(2.9);
    EXPECT_FALSE(hints[2]->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(hints[2]->activeSelf());
    tutorial.HideTutorial();

    Restart();
    LoadScene();
    auto& again = Object("Tutorial").AddComponent<TutorialHandle>();
    platform::GameObject& list = engine().CreateObject("list");
    list.SetActive(false);
    again.listTutorial = list.SelfRef();
    again.SetListTutorial();
    EXPECT_FALSE(list.activeSelf());
    // The default of -1 tells a key that was never written from the stored 0 that marks a hint as
    // shown.
    for (const char* key : {"done_list", "done_replay", "done_next"}) EXPECT_EQ(settings().GetInt(key, -1), 0) << key;
}

TEST_F(AlphabetWidgetsTest, ThePreviewCarouselWrapsToTheFirstPageOnTheThirdNext) {
    auto& preview = Object("Preview").AddComponent<PopupPreview>();
    // Three pages of 1060 make up the width of 3180, so the pages rest at x = 0, -1060 and -2120.
    platform::GameObject& slide = build::Node(*engine().Scenes().ActiveScene()->FindRoot("Preview"), "Slide", {3180, 800});
    preview.imageSlide = platform::RectOf(slide).SelfRef<platform::RectTransform>();
    for (int i = 0; i < 3; ++i)
        preview.listDot.push_back(slide.scene().CreateObject("Dot", &slide).AddComponent<platform::Image>().SelfRef<platform::Image>());
    const float expected[] = {-1060, -2120, 0};
    for (size_t page = 0; page < 3; ++page) {
        preview.OnNextClick();
        // moveValue is the target and localPosition the moving slide, so the position is compared
        // only after the slide has had time to arrive.
        Advance(0.8);
        const float x = expected[page];
        EXPECT_FLOAT_EQ(preview.moveValue, x);
        EXPECT_NEAR(preview.imageSlide->localPosition().x, x, 1e-3);
        // The dark dot marks the page in view.
        for (int dot = 0; dot < 3; ++dot)
            EXPECT_EQ(preview.listDot[static_cast<size_t>(dot)]->color,
                      dot == preview.count ? PopupPreview::kCurrentDot : PopupPreview::kOtherDot)
                << "page " << preview.count << ", dot " << dot;
    }
    EXPECT_EQ(preview.count, 0);
}

TEST_F(AlphabetWidgetsTest, TheDrawingButtonIsBlockedOnTheFirstVisitOnly) {
    for (bool firstVisit : {true, false}) {
        SCOPED_TRACE(firstVisit ? "first visit" : "second visit");
        if (!firstVisit) {
            Restart();
            LoadScene();
        }
        platform::GameObject& menuObject = Object("Menu");
        // The menu stays inactive until both references are set, so that its start-up code finds
        // them when the object is switched on.
        menuObject.SetActive(false);
        auto& menu = menuObject.AddComponent<AlphabitMain>();
        platform::GameObject& drawing = Object("btnDrawing");
        menu.btnDrawing = drawing.AddComponent<ButtonBase>().SelfRef<ButtonBase>();
        platform::GameObject& block = Object("objBlock");
        menu.objBlock = block.SelfRef();
        menuObject.SetActive(true);
        Frames(1);
        EXPECT_EQ(menu.btnDrawing->interactable, !firstVisit);
        EXPECT_EQ(block.activeSelf(), firstVisit);
    }
}

}  // namespace
}  // namespace brondel
