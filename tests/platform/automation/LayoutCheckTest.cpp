#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiFixture.h"
#include "platform/automation/LayoutCheck.h"
#include "platform/automation/LayoutCommands.h"
#include "platform/core/Screen.h"
#include "platform/media/PictureFile.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/ui/AdCreative.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// The canvas fills the 1080 x 1920 screen, so a child at anchored position (x, y) has its
// centre at screen pixel (540 + x, 960 - y), y down.
class LayoutCheckTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas->gameObject().AddComponent<GraphicRaycaster>();
    }
    Text& Label(RectTransform& parent, const std::string& text, Vector2 size, Vector2 position = {}, float fontSize = 48,
                const std::string& name = "label") {
        Text& label = Child(parent, size, position, name).gameObject().AddComponent<Text>();
        label.text = text;
        label.fontSize = fontSize;
        return label;
    }
    Image& Picture(RectTransform& parent, Vector2 size, Vector2 position = {}, Color color = {1, 1, 1, 1},
                   const std::string& name = "picture") {
        Image& image = Child(parent, size, position, name).gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }
    Button& Control(Vector2 size, Vector2 position = {}, const std::string& name = "button") {
        Image& image = Picture(*canvas, size, position, {0.2f, 0.4f, 0.8f, 1}, name);
        return image.gameObject().AddComponent<Button>();
    }
    std::vector<std::string> Faults(const LayoutCheckOptions& options = {}) {
        std::vector<std::string> lines;
        for (const LayoutFault& fault : CheckLayout(engine(), options)) lines.push_back(FormatFault(fault));
        return lines;
    }
    // Only the faults whose line contains `what`.
    std::vector<std::string> Faults(const std::string& what, const LayoutCheckOptions& options = {}) {
        std::vector<std::string> all = Faults(options), kept;
        for (const std::string& line : all)
            if (line.find(what) != std::string::npos) kept.push_back(line);
        return kept;
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST_F(LayoutCheckTest, LabelTextMustStayWholeInsideItsBox) {
    struct Case {
        const char* name;
        const char* text;
        Vector2 size;
        Vector2 position;
        float fontSize;
        const char* fault;  // empty: none
    };
    const Case cases[] = {
        {"fits", "Play", {400, 100}, {}, 48, ""},
        {"a one-line box a little lower than the line", "Play", {400, 50}, {}, 48, ""},
        {"second line below the box", "Apprends les lettres", {300, 70}, {}, 48, "spills out of its box (2 lines)"},
        {"word cut between characters", "Réécouter", {180, 400}, {}, 60, "word \"Réécouter\" is broken across lines"},
        // No line of this screen could hold it: cutting it is the only way to show it.
        {"word wider than the screen", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", {400, 800}, {}, 48, ""},
        {"past the screen's right edge", "Hello there", {400, 100}, {600, 0}, 48, "is cut by the screen's edge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text& label = Label(*canvas, c.text, c.size, c.position, c.fontSize);
        const std::vector<std::string> faults = Faults();
        if (*c.fault == 0) {
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << Joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
            EXPECT_EQ(faults[0].rfind("Canvas/label: ", 0), 0u) << faults[0];
        }
        engine().Destroy(label.gameObject());
        Frames(1);
    }
}

TEST_F(LayoutCheckTest, MaskCutsTextExceptAtTheEdgeOfAScrollView) {
    RectTransform& frame = Child(*canvas, {300, 60}, {}, "frame");
    frame.gameObject().AddComponent<Image>();
    frame.gameObject().AddComponent<Mask>();
    Label(frame, "Level 12", {300, 120}, {0, -40});
    EXPECT_EQ(Faults("is cut by the mask of frame").size(), 1u) << Joined(Faults());

    frame.gameObject().AddComponent<ScrollRect>();
    EXPECT_TRUE(Faults("cut").empty()) << Joined(Faults());
}

TEST_F(LayoutCheckTest, VisibleLabelsMustNotMeetUnlessACardLiesBetween) {
    Label(*canvas, "Guess who?", {500, 100}, {0, 0}, 48, "title");
    Label(*canvas, "Question 2 of 12", {500, 100}, {0, -40}, 48, "counter");
    const std::vector<std::string> faults = Faults("overlaps");
    ASSERT_EQ(faults.size(), 1u) << Joined(Faults());
    EXPECT_NE(faults[0].find("Canvas/title: text \"Guess who?\" overlaps \"Question 2 of 12\" of Canvas/counter"), std::string::npos)
        << faults[0];

    // A popup's card over the first: the second sits on the card, not on the first label.
    RectTransform& card = Child(*canvas, {800, 600}, {}, "card");
    card.gameObject().SetSiblingIndex(1);
    card.gameObject().AddComponent<Image>();
    EXPECT_TRUE(Faults("overlaps").empty()) << Joined(Faults());
}

TEST_F(LayoutCheckTest, TextPartlyUnderALaterPictureIsAFaultButWhollyHiddenTextIsNot) {
    Label(*canvas, "Videollamada", {500, 100});
    Picture(*canvas, {120, 120}, {150, 0}, {1, 1, 1, 1}, "cameraIcon");
    EXPECT_EQ(Faults("lies partly under Canvas/cameraIcon").size(), 1u) << Joined(Faults());

    // A backdrop over the whole screen hides the label: nothing of it can be seen to collide.
    Picture(*canvas, {1080, 1920}, {}, {0, 0, 0, 0.7f}, "backdrop");
    EXPECT_TRUE(Faults().empty()) << Joined(Faults());
}

TEST_F(LayoutCheckTest, ControlsMustBeOnScreenUncoveredAndBigEnoughForAFinger) {
    struct Case {
        const char* name;
        Vector2 size;
        Vector2 position;
        // Something drawn over the control: its size (none when zero) and whether it takes input.
        Vector2 overSize;
        bool overTakesInput;
        const char* fault;
    };
    const Case cases[] = {
        {"big enough, nothing over it", {200, 150}, {}, {}, false, ""},
        {"smaller than a fingertip", {100, 140}, {}, {}, false, "touch target 100x140 is under the 126x126 of a fingertip"},
        {"half off the screen", {200, 200}, {480, 0}, {}, false, "control lies partly outside the screen"},
        {"an icon that takes the touch over its centre", {200, 200}, {}, {150, 150}, true, "control is under Canvas/over"},
        {"an icon over it that lets touches through", {200, 200}, {}, {150, 150}, false, ""},
        // A popup's backdrop blocks what lies under it on purpose.
        {"under a modal backdrop", {200, 200}, {}, {1080, 1920}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button& button = Control(c.size, c.position);
        Image* over = nullptr;
        if (c.overSize.x > 0) {
            over = &Picture(*canvas, c.overSize, c.position, {1, 1, 1, 0.3f}, "over");
            over->raycastTarget = c.overTakesInput;
        }
        const std::vector<std::string> faults = Faults();
        if (*c.fault == 0) {
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << Joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
        engine().Destroy(button.gameObject());
        if (over) engine().Destroy(over->gameObject());
        Frames(1);
    }

    // A button whose picture lets touches through cannot be pressed at all.
    Button& deaf = Control({200, 200}, {}, "deaf");
    deaf.gameObject().GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Faults("Canvas/deaf: control takes no touch at its centre").size(), 1u) << Joined(Faults());
    engine().Destroy(deaf.gameObject());
    Frames(1);

    // An open popup: its card lies over its backdrop, both over the control. Neither the
    // control nor the backdrop (covered by its own card) is at fault.
    Control({200, 200});
    Picture(*canvas, {1080, 1920}, {}, {0, 0, 0, 0.5f}, "backdrop").gameObject().AddComponent<Button>();
    Picture(*canvas, {600, 600}, {}, {1, 1, 1, 1}, "card");
    EXPECT_TRUE(Faults().empty()) << Joined(Faults());
}

TEST_F(LayoutCheckTest, TouchTargetFollowsTheScreenWidth) {
    engine().services().screen->width = 405;
    engine().services().screen->height = 720;
    Frames(1);
    // 48 dp on a 405-pixel screen is 47.3 px: this 130-unit button is 48.75 px there.
    Control({130, 130});
    EXPECT_TRUE(Faults().empty()) << Joined(Faults());
    Control({110, 200}, {0, 400}, "narrow");
    EXPECT_EQ(Faults("touch target 41x75 is under the 47x47 of a fingertip").size(), 1u) << Joined(Faults());
}

TEST_F(LayoutCheckTest, TextMustReachTheContrastOfItsSizeOnWhatIsDrawnBehindIt) {
    struct Case {
        const char* name;
        Color text;
        Color behind;
        float fontSize;
        bool bold;
        bool fault;
    };
    const Case cases[] = {
        {"black on white", {0, 0, 0, 1}, {1, 1, 1, 1}, 48, false, false},
        {"white on pale yellow", {1, 1, 1, 1}, {1, 1, 0.8f, 1}, 48, false, true},
        {"grey just above 4.5:1", {0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f, 1}, {1, 1, 1, 1}, 48, false, false},
        {"grey just below 4.5:1", {0x78 / 255.0f, 0x78 / 255.0f, 0x78 / 255.0f, 1}, {1, 1, 1, 1}, 48, false, true},
        // 3:1 is enough for large text: 24 dp (66 px of the reference), or 18.7 dp bold.
        {"light grey, large", {0x94 / 255.0f, 0x94 / 255.0f, 0x94 / 255.0f, 1}, {1, 1, 1, 1}, 66, false, false},
        {"light grey, large bold", {0x94 / 255.0f, 0x94 / 255.0f, 0x94 / 255.0f, 1}, {1, 1, 1, 1}, 50, true, false},
        {"light grey, small", {0x94 / 255.0f, 0x94 / 255.0f, 0x94 / 255.0f, 1}, {1, 1, 1, 1}, 48, false, true},
        {"black faded to 30 %", {0, 0, 0, 0.3f}, {1, 1, 1, 1}, 48, false, true},
        {"white on a dark backdrop over white", {1, 1, 1, 1}, {0, 0, 0, 0.8f}, 48, false, false},
    };
    LayoutCheckOptions options;
    options.paint = CreateSoftwareListPainter(1080, 1920, dataFolder(), log());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& white = Picture(*canvas, {1080, 1920}, {}, {1, 1, 1, 1}, "page");
        Image& behind = Picture(*canvas, {600, 200}, {}, c.behind, "card");
        Text& label = Label(RectOf(behind.gameObject()), "Settings", {500, 100}, {}, c.fontSize);
        label.color = c.text;
        label.bold = c.bold;
        const std::vector<std::string> faults = Faults("contrast", options);
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << Joined(Faults(options));
        engine().Destroy(white.gameObject());
        engine().Destroy(behind.gameObject());
        Frames(1);
    }
}

TEST_F(LayoutCheckTest, ControlMustLieInsideThePanelItSitsOn) {
    struct Case {
        const char* name;
        Vector2 panelSize;
        Vector2 size;
        Vector2 position;
        const char* fault;
        // When set, the control is a clear hit area and this picture on it is what is seen.
        Vector2 drawn = {};
    };
    // A pill 800 x 250 at the screen's centre: x from 140 to 940 on the screen.
    const Case cases[] = {
        {"inside the pill", {800, 250}, {170, 170}, {300, 0}, ""},
        {"the end button hanging off the pill's end",
         {800, 250},
         {170, 170},
         {360, 0},
         "Canvas/button: control sticks out of Canvas/pill, which it sits on [815,875 170x170] [140,835 800x250]"},
        {"taller than the bar it sits on", {800, 150}, {170, 170}, {0, 0}, "control sticks out of Canvas/pill"},
        // A close button put on a card's corner on purpose.
        {"a badge on the corner", {800, 250}, {130, 130}, {390, 115}, ""},
        // A glow behind the button, smaller than it, is no panel.
        {"a disc smaller than the button", {150, 150}, {170, 170}, {0, 0}, ""},
        // A slim strip's button: its clear target is a fingertip tall, its picture fits the strip.
        {"a clear target past a slim strip, its picture inside", {800, 96}, {240, 126}, {200, 0}, "", {220, 72}},
        {"a clear target whose picture is taller than the strip",
         {800, 96},
         {240, 126},
         {200, 0},
         "Canvas/button: control sticks out of Canvas/pill, which it sits on [630,900 220x120] [140,912 800x96]",
         {220, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& pill = Picture(*canvas, c.panelSize, {}, {0.1f, 0.15f, 0.2f, 0.9f}, "pill");
        Button& button = Control(c.size, c.position);
        if (c.drawn.x > 0) {
            button.gameObject().GetComponent<Image>()->color = {1, 1, 1, 0};
            Picture(RectOf(button.gameObject()), c.drawn, {}, {0.9f, 0.9f, 0.9f, 1}, "Pill").raycastTarget = false;
        }
        const std::vector<std::string> faults = Faults("sticks out");
        if (*c.fault == 0) {
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << Joined(Faults());
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
        engine().Destroy(button.gameObject());
        engine().Destroy(pill.gameObject());
        Frames(1);
    }

    // A rounded box drawn as two crossing bands: the picture on it lies inside the whole.
    RectTransform& box = Child(*canvas, {440, 572}, {}, "box");
    Picture(box, {440, 500}, {}, {1, 1, 1, 1}, "BandH");
    Picture(box, {368, 572}, {}, {1, 1, 1, 1}, "BandV");
    Control({400, 532});
    EXPECT_TRUE(Faults("sticks out").empty()) << Joined(Faults());
}

// A 32 x 32 test picture, each pixel given by `paint(x, y, rgba)`.
template <typename Paint>
Texture TestPicture(Paint paint) {
    Texture picture(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) paint(x, y, picture.Pixel(x, y));
    return picture;
}

TEST_F(LayoutCheckTest, IconOnAControlMustReach3To1AgainstWhatIsBehindIt) {
    // A glyph: an opaque white cross on a clear square, as a tinted icon is drawn.
    const Texture cross = TestPicture([](int x, int y, uint8_t* px) {
        const bool on = (x >= 12 && x < 20) || (y >= 12 && y < 20);
        px[0] = px[1] = px[2] = 255;
        px[3] = on ? 255 : 0;
    });
    // Half black, half white: a picture of many colours, not a glyph.
    const Texture halves = TestPicture([](int x, int, uint8_t* px) {
        px[0] = px[1] = px[2] = x < 16 ? 0 : 255;
        px[3] = 255;
    });
    // A pale blue badge with a small white mark, as a language's badge carries its code: the
    // blue alone would read as a pale glyph on white.
    const Texture badge = TestPicture([](int x, int y, uint8_t* px) {
        const bool white = x >= 10 && x < 22 && y >= 13 && y < 19;
        px[0] = white ? 255 : 0xb0;
        px[1] = white ? 255 : 0xc0;
        px[2] = white ? 255 : 0xf0;
        px[3] = 255;
    });
    ASSERT_TRUE(WritePngFile(cross, dataFolder() / "pictures" / "cross.png", log()));
    ASSERT_TRUE(WritePngFile(halves, dataFolder() / "pictures" / "halves.png", log()));
    ASSERT_TRUE(WritePngFile(badge, dataFolder() / "pictures" / "badge.png", log()));
    struct Case {
        const char* name;
        const char* sprite;
        Color disc;
        Color tint;
        bool fault;
        bool adCreative = false;
    };
    const Case cases[] = {
        {"white on a dark disc", "pictures/cross.png", {0.13f, 0.19f, 0.25f, 1}, {1, 1, 1, 1}, false},
        // The disc made opaque in the white of glass: the icon vanishes.
        {"white on a white disc", "pictures/cross.png", {1, 1, 1, 1}, {1, 1, 1, 1}, true},
        {"white on pale grey", "pictures/cross.png", {0.75f, 0.75f, 0.75f, 1}, {1, 1, 1, 1}, true},
        {"grey just above 3:1 on white", "pictures/cross.png", {1, 1, 1, 1}, {0x94 / 255.0f, 0x94 / 255.0f, 0x94 / 255.0f, 1}, false},
        {"white at 60 % over a dark disc", "pictures/cross.png", {0.13f, 0.19f, 0.25f, 1}, {1, 1, 1, 0.6f}, false},
        // A face or a drawing carries its own contrasts.
        {"a picture of many colours on white", "pictures/halves.png", {1, 1, 1, 1}, {1, 1, 1, 1}, false},
        {"a badge with a small mark of a second colour", "pictures/badge.png", {1, 1, 1, 1}, {1, 1, 1, 1}, false},
        {"the badge's blue alone", "pictures/cross.png", {1, 1, 1, 1}, {0xb0 / 255.0f, 0xc0 / 255.0f, 0xf0 / 255.0f, 1}, true},
        // An advertiser's picture is shown as the network gives it; ours are judged.
        {"an ad's own pale icon", "pictures/cross.png", {1, 1, 1, 1}, {1, 1, 1, 1}, false, true},
    };
    LayoutCheckOptions options;
    options.paint = CreateSoftwareListPainter(1080, 1920, dataFolder(), log());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button& button = Control({200, 200});
        button.gameObject().GetComponent<Image>()->color = c.disc;
        Image& icon = Picture(RectOf(button.gameObject()), {120, 120}, {}, c.tint, "Icon");
        icon.sprite = c.sprite;
        icon.raycastTarget = false;
        if (c.adCreative) icon.gameObject().AddComponent<AdCreative>();
        const std::vector<std::string> faults = Faults("icon has contrast", options);
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << Joined(Faults(options));
        if (c.fault && !faults.empty()) {
            EXPECT_EQ(faults[0].rfind("Canvas/button/Icon: icon has contrast 1.", 0), 0u) << faults[0];
        }
        engine().Destroy(button.gameObject());
        Frames(1);
    }

    // Under a popup's white card the white icon on its white disc is not seen at all.
    Button& covered = Control({200, 200});
    covered.gameObject().GetComponent<Image>()->color = {1, 1, 1, 1};
    Image& icon = Picture(RectOf(covered.gameObject()), {120, 120}, {}, {1, 1, 1, 1}, "Icon");
    icon.sprite = "pictures/cross.png";
    icon.raycastTarget = false;
    ASSERT_EQ(Faults("icon has contrast", options).size(), 1u);
    Picture(*canvas, {300, 300}, {}, {1, 1, 1, 1}, "card");
    EXPECT_TRUE(Faults("icon has contrast", options).empty()) << Joined(Faults(options));
}

TEST(ContrastRatio, MatchesTheWcagFormula) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f, 1}, {1, 1, 1, 1}), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio({1, 0, 0, 1}, {1, 1, 1, 1}), 4.0, 0.01);
}

TEST_F(LayoutCheckTest, ScriptExpectationListsOneLinePerFaultWithItsRectsAndCanBeLimitedToAPath) {
    RectTransform& popup = Child(*canvas, {1000, 1000}, {}, "Popup");
    Label(popup, "Apprends les lettres", {300, 70}, {0, 200}, 48, "title");
    Control({100, 100}, {0, -600}, "tiny");
    const auto all = ExpectLayoutClean(engine(), {"expect", "layout", "clean"}, {});
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->rfind("2 layout faults:\n  ", 0), 0u) << *all;
    // The label's text block and its box, y down from the top left.
    EXPECT_NE(all->find("Canvas/Popup/title: text \"Apprends les lettres\" spills out of its box (2 lines) ["), std::string::npos) << *all;
    EXPECT_NE(all->find(" [390,725 300x70]"), std::string::npos) << *all;
    EXPECT_NE(all->find("Canvas/tiny: touch target 100x100 is under the 126x126 of a fingertip [490,1510 100x100] [477,1497 126x126]"),
              std::string::npos)
        << *all;

    const auto underPopup = ExpectLayoutClean(engine(), {"expect", "layout", "clean", "Popup"}, {});
    ASSERT_TRUE(underPopup.has_value());
    EXPECT_EQ(underPopup->rfind("1 layout fault:\n  Canvas/Popup/title", 0), 0u) << *underPopup;
    EXPECT_EQ(ExpectLayoutClean(engine(), {"expect", "layout", "clean", "tiny/nothing"}, {}), "no object at 'tiny/nothing'");
    EXPECT_EQ(ExpectLayoutClean(engine(), {"expect", "layout", "tidy"}, {}), "usage: expect layout clean [PATH]");
}

}  // namespace
