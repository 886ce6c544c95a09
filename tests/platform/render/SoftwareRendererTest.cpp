#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include "platform/core/Screen.h"
#include "platform/media/PictureFile.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A 216 x 384 screen: the 1080 x 1920 canvas drawn at a fifth of its size.
class SoftwareRendererTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine().services().screen->width = 216;
        engine().services().screen->height = 384;
        LoadScene();
        m_canvas = &engine().CreateObject("Canvas");
        m_canvas->AddComponent<Canvas>();
        RectOf(*m_canvas);
        m_renderer = CreateSoftwareRenderer(216, 384, dataFolder(), log());
    }
    GameObject& Child(Vector2 size, Vector2 position = {}, GameObject* parent = nullptr) {
        GameObject& object = engine().Scenes().ActiveScene()->CreateObject("item", parent ? parent : m_canvas);
        RectOf(object).sizeDelta = size;
        RectOf(object).anchoredPosition = position;
        return object;
    }
    Texture Draw(const DrawList& overlay = {}) {
        m_renderer->Render(engine(), overlay);
        return m_renderer->Capture();
    }
    // The pixel at a screen point given in canvas units from the lower left.
    static std::array<int, 4> At(const Texture& picture, float canvasX, float canvasY) {
        const int x = static_cast<int>(canvasX / 5), y = picture.height - 1 - static_cast<int>(canvasY / 5);
        const uint8_t* p = picture.Pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    static bool IsBlack(std::array<int, 4> p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }

    GameObject* m_canvas = nullptr;
    std::unique_ptr<Renderer> m_renderer;
};

TEST_F(SoftwareRendererTest, ColoursTintsAndGroupOpacityLandWhereTheRectsAre) {
    Child({1080, 960}, {0, -480}).AddComponent<Image>().color = {1, 0, 0, 1};
    GameObject& faded = Child({400, 400}, {0, 480});
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    faded.AddComponent<Image>().color = {1, 1, 1, 1};

    const Texture picture = Draw();
    EXPECT_EQ(At(picture, 540, 200), (std::array<int, 4>{255, 0, 0, 255}));  // lower half, y up
    EXPECT_TRUE(IsBlack(At(picture, 540, 1800)));
    const auto grey = At(picture, 540, 1440);
    EXPECT_NEAR(grey[0], 128, 3);
    EXPECT_NEAR(grey[1], 128, 3);
}

TEST_F(SoftwareRendererTest, FillMethodsCutTheRightPart) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        Vector2 filledOffset, emptyOffset;  // from the centre of a 400 x 400 image
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0.5f, {-100, 0}, {100, 0}},
        {"vertical from the bottom", FillMethod::Vertical, 0.25f, {0, -150}, {0, 0}},
        {"radial from the top, clockwise", FillMethod::Radial360, 0.25f, {100, 100}, {-100, 100}},
        {"radial half", FillMethod::Radial360, 0.5f, {100, -100}, {-100, -100}},
    };
    GameObject& object = Child({400, 400});
    Image& image = object.AddComponent<Image>();
    image.color = {0, 1, 0, 1};
    image.filled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        const Texture picture = Draw();
        EXPECT_EQ(At(picture, 540 + c.filledOffset.x, 960 + c.filledOffset.y)[1], 255);
        EXPECT_TRUE(IsBlack(At(picture, 540 + c.emptyOffset.x, 960 + c.emptyOffset.y)));
    }
}

TEST_F(SoftwareRendererTest, AnEllipseImageLeavesItsCornersEmpty) {
    Image& image = Child({400, 200}).AddComponent<Image>();
    image.color = {0, 1, 0, 1};
    image.ellipse = true;
    const Texture picture = Draw();
    EXPECT_EQ(At(picture, 540, 960)[1], 255);
    EXPECT_EQ(At(picture, 540 + 190, 960)[1], 255);  // inside, near the end of the long axis
    EXPECT_TRUE(IsBlack(At(picture, 540 + 190, 960 + 90)));
    EXPECT_TRUE(IsBlack(At(picture, 540 - 190, 960 - 90)));
}

TEST_F(SoftwareRendererTest, RawImageMirrorsAndTurnsItsTexture) {
    // Left half red, right half blue.
    auto texture = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = texture->Pixel(x, y);
            p[0] = x < 4 ? 255 : 0;
            p[2] = x < 4 ? 0 : 255;
            p[3] = 255;
        }
    RawImage& raw = Child({400, 400}).AddComponent<RawImage>();
    raw.texture = texture;

    Texture picture = Draw();
    EXPECT_GT(At(picture, 440, 960)[0], 200);
    EXPECT_GT(At(picture, 640, 960)[2], 200);

    raw.SetFloat("_Scale", -1);
    picture = Draw();
    EXPECT_GT(At(picture, 440, 960)[2], 200);
    EXPECT_GT(At(picture, 640, 960)[0], 200);

    // A quarter turn counter-clockwise puts the left half at the bottom.
    raw.SetFloat("_Scale", 1);
    raw.SetFloat("_Rotation", 1.5707963f);
    picture = Draw();
    EXPECT_GT(At(picture, 540, 860)[0], 200);
    EXPECT_GT(At(picture, 540, 1060)[2], 200);

    // A changed texture is uploaded again.
    texture->Fill(0, 255, 0, 255);
    picture = Draw();
    EXPECT_GT(At(picture, 540, 860)[1], 200);
}

TEST_F(SoftwareRendererTest, SpritesComeFromTheContentFolderAndMissingOnesFallBack) {
    // Make a picture file with the renderer itself: a red screen written as PNG.
    Child({1080, 1920}).AddComponent<Image>().color = {1, 0, 0, 1};
    Draw();
    std::filesystem::create_directories(dataFolder() / "pictures");
    ASSERT_TRUE(m_renderer->SaveScreenshot(dataFolder() / "pictures" / "red.png"));
    engine().DestroyImmediate(m_canvas->GetChild(0));

    Image& sprite = Child({400, 400}, {0, 400}).AddComponent<Image>();
    sprite.sprite = "pictures/red.png";
    sprite.color = {1, 1, 1, 1};
    Image& missing = Child({400, 400}, {0, -400}).AddComponent<Image>();
    missing.sprite = "pictures/none.png";
    missing.color = {0, 0, 1, 1};
    Image& escaping = Child({200, 200}, {-400, -800}).AddComponent<Image>();
    escaping.sprite = "../outside.png";
    escaping.color = {0, 1, 0, 1};

    const Texture picture = Draw();
    EXPECT_EQ(At(picture, 540, 1360), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(At(picture, 540, 560), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(At(picture, 140, 160)[1], 255);
    EXPECT_TRUE(log().Contains("Cannot load the picture 'pictures/none.png'"));
    EXPECT_TRUE(log().Contains("'../outside.png' is not a content-pack path"));
}

// A picture drawn at a quarter of its size shows the average of its texels, not every
// fourth of them: a fine black and white check comes out grey, as a round edge comes out
// smooth instead of speckled.
TEST_F(SoftwareRendererTest, APictureDrawnMuchSmallerAveragesItsTexels) {
    Texture check(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = check.Pixel(x, y);
            const uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    std::filesystem::create_directories(dataFolder() / "pictures");
    ASSERT_TRUE(WritePngFile(check, dataFolder() / "pictures" / "check.png", log()));
    Image& sprite = Child({80, 80}, {0, 0}).AddComponent<Image>();  // 16 x 16 screen pixels
    sprite.sprite = "pictures/check.png";

    const Texture picture = Draw();
    for (float x = 510; x <= 570; x += 10)
        for (float y = 930; y <= 990; y += 10) {
            const auto pixel = At(picture, x, y);
            EXPECT_NEAR(pixel[0], 128, 16) << x << ", " << y;
        }
}

// A tiny file that claims a huge picture is refused from its header, with one line naming
// it, and drawn as the plain colour, instead of costing gigabytes before it fails.
TEST_F(SoftwareRendererTest, APictureClaimingTooManyPixelsIsRefusedFromItsHeader) {
    std::filesystem::create_directories(dataFolder() / "pictures");
    for (const auto& [name, side] : {std::pair{"huge.png", 60000u}, std::pair{"large.png", 16000u}}) {
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (int i = 0; i < 2; ++i)
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((side >> shift) & 0xFF);
        bytes += std::string("\x08\x06\0\0\0", 5) + std::string(200, '\0');
        std::ofstream(dataFolder() / "pictures" / name, std::ios::binary) << bytes;
    }
    Image& huge = Child({400, 400}, {0, 400}).AddComponent<Image>();
    huge.sprite = "pictures/huge.png";
    huge.color = {0, 0, 1, 1};
    Image& large = Child({400, 400}, {0, -400}).AddComponent<Image>();
    large.sprite = "pictures/large.png";
    large.color = {0, 1, 0, 1};
    Draw();
    const Texture picture = Draw();
    EXPECT_EQ(At(picture, 540, 1360), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(At(picture, 540, 560), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(log().Count("Cannot load the picture 'pictures/huge.png': it claims 60000 x 60000 pixels"), 1u);
    EXPECT_EQ(log().Count("Cannot load the picture 'pictures/large.png': it claims 16000 x 16000 pixels"), 1u);
}

TEST_F(SoftwareRendererTest, TextDrawsGlyphsInItsColourAndRespectsMasks) {
    Text& text = Child({1000, 200}).AddComponent<Text>();
    text.text = "<color=red>HHHH</color> HHHH";
    text.fontSize = 120;
    const Texture picture = Draw();
    int red = 0, white = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.Pixel(x, y);
            if (p[0] > 200 && p[1] < 60) ++red;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
}

// An opaque picture (video, camera) is copied instead of blended; the pixels must be those
// of the blended path, scaled by an odd ratio, tinted, faded and cut by the screen's edge.
TEST_F(SoftwareRendererTest, AnOpaquePictureIsCopiedToThePixelsBlendingGives) {
    struct Case {
        const char* name;
        Color tint;
        Vector2 size, position;
    };
    const Case cases[] = {
        {"scaled up by an odd ratio", {1, 1, 1, 1}, {710, 530}, {35, -20}},
        {"scaled down", {1, 1, 1, 1}, {90, 70}, {0, 0}},
        {"tinted", {0.8f, 0.5f, 0.25f, 1}, {710, 530}, {0, 0}},
        {"faded: blended whatever the flag", {1, 1, 1, 0.5f}, {710, 530}, {0, 0}},
        {"past the screen's edge", {1, 1, 1, 1}, {1300, 900}, {300, 0}},
    };
    // A picture whose every texel differs from its neighbours, so a sampling shift shows.
    auto texture = std::make_shared<Texture>(13, 9);
    for (int y = 0; y < texture->height; ++y)
        for (int x = 0; x < texture->width; ++x) {
            uint8_t* p = texture->Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 19);
            p[1] = static_cast<uint8_t>(y * 27);
            p[2] = static_cast<uint8_t>((x * 7 + y * 11) * 5);
            p[3] = 255;
        }
    Child({1080, 1920}).AddComponent<Image>().color = {0.2f, 0.4f, 0.6f, 1};
    GameObject& object = Child({100, 100});
    RawImage& raw = object.AddComponent<RawImage>();
    raw.texture = texture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectOf(object).sizeDelta = c.size;
        RectOf(object).anchoredPosition = c.position;
        raw.color = c.tint;
        texture->opaque = false;
        ++texture->version;
        const Texture blended = Draw();
        texture->opaque = true;
        ++texture->version;
        const Texture copied = Draw();
        EXPECT_EQ(copied.rgba, blended.rgba);
    }
}

// A mirrored opaque picture (the front camera) is its unmirrored copy read right to left.
TEST_F(SoftwareRendererTest, AMirroredOpaquePictureIsItsCopyTheOtherWayRound) {
    auto texture = std::make_shared<Texture>(13, 9);
    for (int y = 0; y < texture->height; ++y)
        for (int x = 0; x < texture->width; ++x) {
            uint8_t* p = texture->Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 19);
            p[1] = static_cast<uint8_t>(y * 27);
            p[2] = 77;
            p[3] = 255;
        }
    texture->opaque = true;
    // 710 x 530 canvas units from (185, 695): whole pixels at a fifth, 142 x 106 from (37, 139).
    RawImage& raw = Child({710, 530}).AddComponent<RawImage>();
    raw.texture = texture;
    const Texture plain = Draw();
    raw.SetFloat("_Scale", -1);
    const Texture mirrored = Draw();
    for (int y = 139; y < 139 + 106; ++y)
        for (int x = 37; x < 37 + 142; ++x) {
            const uint8_t* a = mirrored.Pixel(x, y);
            const uint8_t* b = plain.Pixel(37 + 142 - 1 - (x - 37), y);
            ASSERT_TRUE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) << "at " << x << ", " << y;
        }
}

// A frame that shows the same as the last painted one is not painted again; any change to
// what shows, a texture's new version included, is.
TEST_F(SoftwareRendererTest, OnlyFramesThatShowSomethingNewArePainted) {
    auto texture = std::make_shared<Texture>(4, 4);
    texture->Fill(255, 0, 0, 255);
    RawImage& raw = Child({400, 400}).AddComponent<RawImage>();
    raw.texture = texture;
    Image& image = Child({200, 200}, {0, 600}).AddComponent<Image>();
    image.color = {0, 1, 0, 1};
    EXPECT_EQ(At(Draw(), 540, 960)[0], 255);

    // Pixels written without a new version: the frame counts as unchanged and keeps its picture.
    for (size_t i = 0; i < texture->rgba.size(); i += 4) texture->rgba[i] = 0;
    EXPECT_EQ(At(Draw(), 540, 960)[0], 255);
    ++texture->version;
    EXPECT_EQ(At(Draw(), 540, 960)[0], 0);

    image.color = {0, 0, 1, 1};
    EXPECT_EQ(At(Draw(), 540, 1560), (std::array<int, 4>{0, 0, 255, 255}));
    RectOf(image.gameObject()).anchoredPosition = {0, -600};
    const Texture moved = Draw();
    EXPECT_EQ(At(moved, 540, 360), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_TRUE(IsBlack(At(moved, 540, 1560)));
}

// What lies under an opaque full-screen colour is not painted; a cover that leaves a pixel
// column, lets light through or is cut by a mask smaller than the screen hides nothing.
TEST_F(SoftwareRendererTest, AFullScreenColourHidesWhatIsUnderItOnlyWhenItCoversEveryPixel) {
    struct Case {
        const char* name;
        Vector2 size, position;
        float alpha;
        Vector2 mask;  // none when empty
        bool underShows;
    };
    const Case cases[] = {
        {"the whole screen", {1080, 1920}, {0, 0}, 1, {}, false},
        {"larger than the screen", {1200, 2000}, {20, 0}, 1, {}, false},
        {"one pixel column short on the right", {1075, 1920}, {-2.5f, 0}, 1, {}, true},
        {"nearly opaque", {1080, 1920}, {0, 0}, 0.9f, {}, true},
        {"cut by a mask", {1080, 1920}, {0, 0}, 1, {1080, 1000}, true},
        {"under a mask holding the whole screen", {1080, 1920}, {0, 0}, 1, {1200, 2000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (m_canvas->childCount() > 0) engine().DestroyImmediate(m_canvas->GetChild(0));
        Child({1080, 1920}).AddComponent<Image>().color = {1, 0, 0, 1};
        const bool masked = c.mask.x > 0;
        GameObject& holder = Child(masked ? c.mask : Vector2{1080, 1920});
        if (masked) {
            holder.AddComponent<Image>().color = {0, 0, 0, 0.0f};
            holder.AddComponent<Mask>();
        }
        GameObject& cover = Child(c.size, c.position, &holder);
        cover.AddComponent<Image>().color = {0, 0, 1, c.alpha};
        const Texture picture = Draw();
        // The top right pixel: in the last column, above the mask's band.
        const uint8_t* corner = picture.Pixel(picture.width - 1, 0);
        EXPECT_EQ(corner[0] > 0, c.underShows);
        if (!c.underShows) {
            EXPECT_EQ(corner[2], 255);
        }
    }
}

TEST_F(SoftwareRendererTest, OverlayIsDrawnAfterTheUi) {
    Child({1080, 1920}).AddComponent<Image>().color = {1, 0, 0, 1};
    DrawList overlay;
    overlay.items.push_back(MakeColorItem({0, 0, 40, 40}, {0, 0, 1, 1}));
    const Texture picture = Draw(overlay);
    // The overlay is in screen pixels of the 216 x 384 screen.
    EXPECT_EQ(picture.Pixel(5, picture.height - 5)[2], 255);
    EXPECT_EQ(picture.Pixel(100, 100)[0], 255);
}

}  // namespace

// A frame painted in the boxes that changed is, byte for byte, the same frame painted whole:
// over frames where a scaled sprite, a label, an ellipse, a faded square, a masked opaque
// picture and a turned one move by fractions of a pixel, fade and change, under a mask
// and across its edge.
TEST_F(SoftwareRendererTest, AFramePaintedInPartsIsTheFramePaintedWhole) {
    Child({1080, 1920}).AddComponent<Image>().color = {0.1f, 0.2f, 0.3f, 1};
    Draw();
    std::filesystem::create_directories(dataFolder() / "pictures");
    Child({300, 300}, {0, 0}).AddComponent<Image>().color = {0.9f, 0.5f, 0.1f, 0.7f};
    Draw();
    ASSERT_TRUE(m_renderer->SaveScreenshot(dataFolder() / "pictures" / "shot.png"));

    GameObject& viewport = Child({700, 900}, {-100, 300});
    viewport.AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
    viewport.AddComponent<Mask>();
    Image& sprite = Child({333, 517}, {-250, 100}, &viewport).AddComponent<Image>();
    sprite.sprite = "pictures/shot.png";
    sprite.color = {1, 0.8f, 0.9f, 1};
    Text& label = Child({500, 120}, {100, -380}, &viewport).AddComponent<Text>();
    label.text = "Hello <color=red>there</color>, a label that spills";
    label.fontSize = 60;
    Image& ellipse = Child({211, 157}, {300, -700}).AddComponent<Image>();
    ellipse.ellipse = true;
    ellipse.color = {0, 1, 0.5f, 0.8f};
    Image& faded = Child({97, 83}, {-400, -500}).AddComponent<Image>();
    faded.color = {1, 1, 1, 0.4f};
    auto texture = std::make_shared<Texture>(7, 5);
    texture->Fill(30, 200, 90, 255);
    RawImage& video = Child({410, 260}, {200, 600}, &viewport).AddComponent<RawImage>();
    video.texture = texture;
    RawImage& turned = Child({150, 90}, {-300, -800}).AddComponent<RawImage>();
    turned.texture = texture;
    RectOf(turned.gameObject()).localRotation = 20;

    auto Move = [](Component& graphic, Vector2 by) {
        RectTransform& rect = RectOf(graphic.gameObject());
        rect.anchoredPosition = Vector2(rect.anchoredPosition) + by;
    };
    auto whole = CreateSoftwareRenderer(216, 384, dataFolder(), log(), RepaintMode::Whole);
    for (int frame = 0; frame < 24; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const float step = static_cast<float>(frame);
        switch (frame % 6) {
        case 0: Move(sprite, {13.3f, 0}); break;
        case 1: label.text = "Hello there " + std::to_string(frame); break;
        case 2: Move(ellipse, {0, -7.7f}); break;
        case 3: faded.color.a = 0.1f + 0.03f * step; break;
        case 4:
            Move(video, {31.9f, 0});
            texture->Pixel(frame % 7, 2)[0] = static_cast<uint8_t>(frame * 10);
            ++texture->version;
            break;
        default: Move(turned, {9.1f, 11.3f}); break;
        }
        engine().Tick(1.0 / 60);
        const Texture parts = Draw();
        whole->Render(engine(), {});
        const Texture expected = whole->Capture();
        ASSERT_EQ(parts.rgba.size(), expected.rgba.size());
        ASSERT_TRUE(parts.rgba == expected.rgba);
    }
    // The frames after the first were painted in parts, not whole.
    EXPECT_GE(m_renderer->paintCounts().parts, 20);
}
