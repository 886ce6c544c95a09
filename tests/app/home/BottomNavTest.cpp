/*
 * Drives the tab bar, the mode panels, the mode chooser and the loading cover in a small
 * hand-built scene instead of the whole app. Loading the scene runs a builder that sets nav and
 * panels again, so after each Open the tests read the live bar through them. Input comes either
 * from Press, which works a tab's button, or from events posted to the dispatcher. Results are
 * read back as alphas, colours, stored keys, the active scene and log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/EventDispatcher.h"
#include "home/BottomNav.h"
#include "home/BottomNavButton.h"
#include "home/BottomNavControl.h"
#include "home/GameModeChose.h"
#include "home/GameModeSelect.h"
#include "home/LoadUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TweenAnimation.h"
#include "scenes/UiBuild.h"
#include "scenes/game/GameBuild.h"
#include "support/EngineFixture.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {
namespace {

// Three mode panels under the bar the app builds: "home" (tab 0), "game", "letter".
class BottomNavTest : public testing_support::EngineFixture {
protected:
    void RegisterScenes(platform::SceneManager& scenes) override {
        scenes.Register("Nav", [this](platform::Scene& scene) {
            scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
            scene.CreateObject("BottomNavControl").AddComponent<BottomNavControl>();
            platform::GameObject& canvas = build::Canvas(scene, "Canvas");
            auto& select = build::Stretch(canvas, "Panels").AddComponent<GameModeSelect>();
            // All three panels are created at alpha 1, so the {1, 0, 0} the tests find at the
            // start is set by the code under test. The push order matters: the tab id is used as
            // the index into gameModes.
            for (const char* name : {"HomePanel", "GamePanel", "LetterPanel"})
                select.gameModes.push_back(
                    build::Group(build::Stretch(select.gameObject(), name), 1, true).SelfRef<platform::CanvasGroup>());
            // The order of this list gives the ids: 0 home, 1 game, 2 letter. It must match the
            // panel order above.
            nav = &gamebuild::BuildBottomNav(
                canvas, {{"home", "Home", "tab_home"}, {"game", "Games", "tab_game"}, {"letter", "Letter", "tab_letter"}});
            panels = &select;
        });
        // A scene without a builder, there only so that a test can leave Nav and come back.
        scenes.Register("Elsewhere", nullptr);
    }
    void SetUp() override { Open(); }
    void Open() {
        LoadScene("Nav");
        Frames(12);  // past the badges' 0.1 s fades
    }
    BottomNavButton& Tab(size_t id) { return *nav->buttons[id]; }
    float Badge(size_t id) { return Tab(id).imgNoti->color.a; }
    std::vector<float> PanelAlphas() const {
        std::vector<float> alphas;
        for (const auto& panel : panels->gameModes) alphas.push_back(panel->alpha);
        return alphas;
    }
    // As a finger does: the press selects the tab, the click presses it.
    void Press(size_t id) {
        Tab(id).button->Select();
        Tab(id).button->onClick.Invoke();
        // A badge fades out rather than vanishing, so its alpha can be compared with 0 only after
        // these frames.
        Frames(12);
    }

    // Both pointers belong to the Nav scene loaded last. After a restart or a change of scene they
    // are usable again only once Open has run.
    BottomNav* nav = nullptr;
    GameModeSelect* panels = nullptr;
};

TEST_F(BottomNavTest, APressedTabLosesItsBadgeForGoodWhileTheGameTabNeverShowsOne) {
    EXPECT_FLOAT_EQ(Badge(1), 0) << "the game tab's keys are stored at every start";
    EXPECT_FLOAT_EQ(Badge(2), 1);
    EXPECT_TRUE(Tab(2).iconAnimation->IsPlaying());
    EXPECT_EQ(PanelAlphas(), (std::vector<float>{1, 0, 0}));

    Press(2);
    EXPECT_FLOAT_EQ(Badge(2), 0);
    EXPECT_EQ(settings().GetInt("letternoti"), 1);
    EXPECT_EQ(BottomNavControl::Instance()->GetCurrent(), 2);
    EXPECT_EQ(PanelAlphas(), (std::vector<float>{0, 0, 1}));

    // Stored keys outlive the restart while the control's memory does not. Tab 2 was current and
    // letternoti was 1, so afterwards the current tab is 0 again but the letter badge stays off.
    Restart();
    Open();
    EXPECT_EQ(BottomNavControl::Instance()->GetCurrent(), 0) << "the selected tab is not kept across restarts";
    EXPECT_FLOAT_EQ(Badge(2), 0);
    EXPECT_FLOAT_EQ(Badge(1), 0);
}

TEST_F(BottomNavTest, OnlyABoxedIntegerChangesTheModePanel) {
    // Std::any does not convert, so the value has to be exactly an int. The string, the float and
    // the long all say 1 and would give {0, 1, 0} if they were accepted, which makes a lenient
    // cast visible here.
    for (const std::any& ignored : {std::any{}, std::any(std::string("1")), std::any(1.0f), std::any(1L)}) {
        EventDispatcher::Instance().PostEvent(EventID::ChangeGameMode, ignored);
        EXPECT_EQ(PanelAlphas(), (std::vector<float>{1, 0, 0}));
    }
    EventDispatcher::Instance().PostEvent(EventID::ChangeGameMode, std::any(1));
    // No frame runs between the post and the check: the panels switch inside PostEvent.
    EXPECT_EQ(PanelAlphas(), (std::vector<float>{0, 1, 0}));
    // A panel at alpha 0 could still catch taps, so the raycast flag has to move together with the
    // alpha.
    EXPECT_FALSE(panels->gameModes[0]->blocksRaycasts);
    EXPECT_TRUE(panels->gameModes[1]->blocksRaycasts);
}

TEST_F(BottomNavTest, HidingTakesTheBarAwayAtOnceAndShowingBringsItBackOnTabZero) {
    // Tab 1 is pressed first so that the return to tab 0 is a real change and not the starting
    // state.
    Press(1);
    EventDispatcher::Instance().PostEvent(EventID::HideBottomNav);
    EXPECT_FLOAT_EQ(nav->cvGroup->alpha, 0);
    EXPECT_FALSE(nav->cvGroup->blocksRaycasts);

    EventDispatcher::Instance().PostEvent(EventID::ShowBottmNav);
    EXPECT_FLOAT_EQ(nav->cvGroup->alpha, 1);
    EXPECT_TRUE(nav->cvGroup->blocksRaycasts);
    EXPECT_TRUE(Tab(0).button->IsSelected());
    EXPECT_EQ(Tab(0).imgButton->color, BottomNavButton::kSelectedColour);
    EXPECT_EQ(Tab(1).imgButton->color, BottomNavButton::kNormalColour);
    EXPECT_FALSE(Tab(1).clicked);
    EXPECT_EQ(PanelAlphas(), (std::vector<float>{1, 0, 0}));
    // Selection alone moves neither the remembered tab nor a badge key.
    EXPECT_EQ(BottomNavControl::Instance()->GetCurrent(), 1);
    EXPECT_FALSE(settings().HasKey("letternoti"));
}

TEST_F(BottomNavTest, TheSelectedTabSurvivesASceneLoadAndTheLaterControlRemovesItself) {
    Press(1);
    BottomNavControl* first = BottomNavControl::Instance();
    LoadScene("Elsewhere");
    Frames(1);
    Open();
    // The second load of Nav creates another BottomNavControl. The first must remain the instance,
    // because it alone remembers tab 1, and the newly built bar and panels have to take their
    // state from it.
    EXPECT_EQ(BottomNavControl::Instance(), first);
    EXPECT_EQ(PanelAlphas(), (std::vector<float>{0, 1, 0}));
    EXPECT_TRUE(Tab(1).clicked);
    EXPECT_TRUE(Tab(1).button->IsSelected());
}

TEST_F(BottomNavTest, TheModeChooserLoadsScenesByNameAndStaysForOnesNotBuilt) {
    platform::GameObject& page = build::Stretch(*engine().Scenes().ActiveScene()->FindRoot("Canvas"), "Chooser");
    // The page is inactive while the chooser is built on it and is switched on only when that is
    // finished.
    page.SetActive(false);
    GameModeChose& chooser = gamebuild::BuildModeChooserPage(page);
    page.SetActive(true);
    Frames(1);
    // Only "Game" is registered. "Letter" is left out on purpose, so its button must log a line
    // and leave Nav active.
    engine().Scenes().Register("Game", nullptr);

    chooser.giftBtn->onClick.Invoke();
    chooser.letterBtn->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "Nav");
    const auto lines = log().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const platform::LogLine& l) {
        return l.text.find("the scene 'Letter' is not in this build") != std::string::npos;
    }));

    chooser.gameBtn->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(engine().Scenes().ActiveScene()->name(), "Game");
}

TEST_F(BottomNavTest, TheLoadingCoverRunsItsWorkAfterOneSecondAndThenLetsTapsThrough) {
    platform::GameObject& cover = build::Stretch(*engine().Scenes().ActiveScene()->FindRoot("Canvas"), "LoadUI");
    auto& load = cover.AddComponent<LoadUI>();
    // The cover starts clear and lets taps through, so the opaque, blocking state checked below
    // comes from Active.
    load.Group = build::Group(cover, 0, false).SelfRef<platform::CanvasGroup>();
    int done = 0;
    load.Active([&] { ++done; });
    // The checks stand on both sides of the one-second mark: at 0.35 + 0.6 = 0.95 s the work has
    // not run, at 1.05 s it has run once. At 1.4 s the cover is gone and the count is still 1.
    Advance(0.35);
    EXPECT_FLOAT_EQ(load.Group->alpha, 1);
    EXPECT_TRUE(load.Group->blocksRaycasts);
    Advance(0.6);
    EXPECT_EQ(done, 0);
    Advance(0.1);
    EXPECT_EQ(done, 1);
    Advance(0.35);
    EXPECT_FLOAT_EQ(load.Group->alpha, 0);
    EXPECT_FALSE(load.Group->blocksRaycasts);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace brondel
