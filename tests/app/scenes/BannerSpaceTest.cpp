#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calls/CallAppFixture.h"
#include "games/guess/GuessScreen.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {
namespace {

// A banner ad stays at the bottom of the screen from one screen and scene to the next, so
// no control of any scene may sit in its strip: a user could not press it there.
class BannerSpaceTest : public testing::CallAppFixture {
protected:
    // Every control, shown or not, whose rectangle reaches into the banner's strip. Rows of
    // scrolling lists (under a mask) move, and screen-wide backdrops that close a dialog
    // stay pressable above the banner; both are left out.
    std::vector<std::string> ControlsUnderTheBanner() {
        std::vector<std::string> found;
        for (platform::Scene* scene : engine().Scenes().LoadedScenes())
            for (const auto& root : scene->roots())
                if (root->GetComponent<platform::Canvas>()) Walk(*root, ScreenBox(*root), found);
        return found;
    }

private:
    void Walk(platform::GameObject& object, const Box& screen, std::vector<std::string>& found) {
        if (object.GetComponent<platform::Mask>()) return;
        if (object.GetComponent<platform::Selectable>() || object.GetComponent<ButtonBase>()) {
            const Box box = ScreenBox(object);
            const float scale = (screen.top - screen.bottom) / 1920.0f;
            const Box strip{screen.left, screen.bottom, screen.right, screen.bottom + build::kBannerSpace * scale};
            const bool screenWide = box.top - box.bottom >= 0.9f * (screen.top - screen.bottom);
            if (!screenWide && box.Overlaps(strip)) found.push_back(object.Path());
        }
        for (const auto& child : object.children()) Walk(*child, screen, found);
    }
};

TEST_F(BannerSpaceTest, NoSceneHasAControlUnderTheBottomBanner) {
    // The guess board is checked where it stands while the user answers.
    ASSERT_TRUE(Hub().guessScreen);
    Hub().guessScreen->boardButtonPos->anchoredPosition.y = GuessScreen::kBoardShownY;
    EXPECT_EQ(ControlsUnderTheBanner(), std::vector<std::string>{});
    for (const char* scene : {"Game", "Story", "Letter", "Album", "BrondelVideo"}) {
        SCOPED_TRACE(scene);
        engine().Scenes().LoadScene(scene);
        Advance(1.0);
        EXPECT_EQ(ControlsUnderTheBanner(), std::vector<std::string>{});
    }
}

// The bottom bar stands on the banner's strip over home; home's own controls stay above it.
TEST_F(BannerSpaceTest, HomeControlsStayClearOfTheBottomBar) {
    platform::GameObject* bar = Home()->gameObject().parent()->parent()->Find("BottomNav");
    ASSERT_NE(bar, nullptr);
    const Box barBox = ScreenBox(*bar);
    const auto controls = Home()->gameObject().GetComponentsInChildren<ButtonBase>(true);
    ASSERT_FALSE(controls.empty());
    for (ButtonBase* control : controls) {
        SCOPED_TRACE(control->gameObject().Path());
        EXPECT_FALSE(ScreenBox(control->gameObject()).Overlaps(barBox));
    }
}

}  // namespace
}  // namespace brondel
