#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "platform/automation/ScreenDump.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class ScreenDumpTest : public testing_support::UiFixture {};

// A check outside the app reads the same screen as the screenshot: rects in the run's
// screen pixels, y down from the top left, and labels as laid out.
TEST_F(ScreenDumpTest, ObjectsCarryTheirScreenRectVisibilityOpacityAndLaidOutText) {
    engine().services().screen->width = 405;
    engine().services().screen->height = 720;
    RectTransform& panel = Child(*canvas, {800, 400}, {0, 560}, "panel");
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Text& label = Child(panel, {400, 200}, {}, "title").gameObject().AddComponent<Text>();
    label.text = "Apprends <b>les</b> lettres";
    label.fontSize = 48;
    Child(*canvas, {100, 100}, {0, -2000}, "belowTheScreen");
    Frames(1);

    const auto tree = DumpScreen(engine());
    EXPECT_EQ(tree["screen"]["width"], 405);
    const auto& canvasNode = tree["scenes"][0]["objects"][0];
    ASSERT_EQ(canvasNode["name"], "Canvas");
    const auto& panelNode = canvasNode["children"][0];
    // 800 x 400 units at 0.375 px a unit, centred 560 units above the screen's middle.
    EXPECT_EQ(panelNode["rect"], (nlohmann::ordered_json{{"x", 52.5}, {"y", 75.0}, {"width", 300.0}, {"height", 150.0}}));
    EXPECT_EQ(panelNode["visible"], true);
    EXPECT_EQ(panelNode["opacity"], 0.5);
    const auto& labelNode = panelNode["children"][0];
    EXPECT_EQ(labelNode["label"]["text"], "Apprends les\nlettres");
    EXPECT_EQ(labelNode["label"]["fontSize"], 18.0);
    EXPECT_EQ(labelNode["label"]["lineCount"], 2);
    const auto& textRect = labelNode["label"]["textRect"];
    EXPECT_NEAR(textRect["y"].get<double>() + textRect["height"].get<double>() / 2, 150.0, 0.1);
    EXPECT_LE(textRect["width"].get<double>(), 150.0);
    EXPECT_EQ(canvasNode["children"][1]["visible"], false);
}

}  // namespace
