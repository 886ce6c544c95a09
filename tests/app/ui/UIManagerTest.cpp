/*
 * Runs the two registries, UIManager and alphabet::UIManager, inside an engine scene with small
 * pages and dialogs that record back calls. Add builds a component with its CanvasGroup,
 * MakeRegistry lists such components in a registry and runs a frame so that it starts, and only
 * then do the tests show, hide, look up or press back. Results are read from the opacity and
 * raycast flags of the groups and from one shared trail of object names.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"
#include "ui/alphabet/UIManager.h"

namespace brondel {
namespace {

using Trail = std::vector<std::string>;

// Works over ScreenBase and PopupBase alike, so pages and dialogs write to the same list. It
// records the object's name, not the class, which is why the page named "Page3" appears as such in
// the expected trails.
template <typename Base>
class Recorded : public Base {
public:
    // OnBack uses this without a null check, so objects must come from Add, which sets it.
    Trail* trail = nullptr;
    // The answer OnBack gives: true ends the walk at this object, false passes the key on to the
    // next.
    bool usesBack = false;
    bool OnBack() override {
        trail->push_back(this->gameObject().name());
        return usesBack;
    }
};

class PageHome : public Recorded<ScreenBase> {
    DECLARE_COMPONENT("Tests.PageHome")
};
class PageWish : public Recorded<ScreenBase> {
    DECLARE_COMPONENT("Tests.PageWish")
};
// Never added to a scene, so looking it up has to give null.
class PageUnused : public Recorded<ScreenBase> {
    DECLARE_COMPONENT("Tests.PageUnused")
};
class PopupLevel : public Recorded<PopupBase> {
    DECLARE_COMPONENT("Tests.PopupLevel")
};
class PopupRate : public Recorded<PopupBase> {
    DECLARE_COMPONENT("Tests.PopupRate")
};
class PopupPreview : public Recorded<PopupBase> {
    DECLARE_COMPONENT("Brondel.PopupPreview")
};

class UIManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { LoadScene(); }

    template <typename T>
    T& Add(const std::string& name) {
        platform::GameObject& object = engine().CreateObject(name);
        auto& group = object.AddComponent<platform::CanvasGroup>();
        auto& item = object.AddComponent<T>();
        // The two bases name their group field differently; `if constexpr` drops the branch that
        // would not compile for T.
        if constexpr (std::is_base_of_v<ScreenBase, T>) item.cvGroup = group.template SelfRef<platform::CanvasGroup>();
        else item.canvasGroup = group.template SelfRef<platform::CanvasGroup>();
        item.trail = &trail;
        return item;
    }
    // The order of the lists matters: the last entry counts as the front one when back is pressed.
    // Both lists must be filled before the frame that starts the registry.
    template <typename Registry>
    Registry& MakeRegistry(const std::vector<ScreenBase*>& pages, const std::vector<PopupBase*>& popups) {
        auto& registry = engine().CreateObject("UIManager").AddComponent<Registry>();
        for (ScreenBase* page : pages) registry.arrScreens.push_back(page->SelfRef<ScreenBase>());
        for (PopupBase* popup : popups) registry.arrPopups.push_back(popup->SelfRef<PopupBase>());
        Frames(1);  // the registry starts
        return registry;
    }
    void PressBack() {
        platform::Input::Of(engine()).InjectKeyPress(platform::KeyCode::Escape);
        Frames(2);
    }
    Trail trail;
};

TEST_F(UIManagerTest, PagesAreRegisteredByClassHiddenAtStartAndShownAtOnce) {
    auto& home = Add<PageHome>("Home");
    auto& twin = Add<PageHome>("HomeTwin");
    auto& wish = Add<PageWish>("Page3");
    auto& registry = MakeRegistry<UIManager>({&home, &twin, &wish}, {});

    EXPECT_TRUE(log().Contains("Invalid screen name Tests.PageHome of gameObject HomeTwin"));
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (ScreenBase* page : {static_cast<ScreenBase*>(&home), static_cast<ScreenBase*>(&twin), static_cast<ScreenBase*>(&wish)}) {
        SCOPED_TRACE(page->gameObject().name());
        EXPECT_EQ(page->cvGroup->alpha, 0.0f);  // every page initialised, the twin too
        EXPECT_FALSE(page->cvGroup->blocksRaycasts);
        EXPECT_FALSE(page->isShowing);
    }

    EXPECT_EQ(registry.ShowScreen<PageHome>(), &home);  // the first of the class wins
    EXPECT_EQ(home.cvGroup->alpha, 1.0f);               // in the same frame, no fade
    EXPECT_TRUE(home.cvGroup->blocksRaycasts);
    EXPECT_TRUE(home.isShowing);
    EXPECT_EQ(twin.cvGroup->alpha, 0.0f);

    EXPECT_EQ(registry.HideScreen<PageHome>(), &home);
    EXPECT_EQ(home.cvGroup->alpha, 0.0f);
    EXPECT_FALSE(home.isShowing);
    // A lookup finds a page that is still hidden.
    EXPECT_EQ(registry.GetScreen<PageWish>(), &wish);

    EXPECT_EQ(registry.ShowScreen<PageUnused>(), nullptr);
    EXPECT_EQ(registry.ShowPopup<PopupLevel>(), nullptr);
}

TEST_F(UIManagerTest, DialogsChangeOnlyTheirOpacity) {
    auto& level = Add<PopupLevel>("PopupLevel");
    auto& registry = MakeRegistry<UIManager>({}, {&level});
    EXPECT_EQ(level.canvasGroup->alpha, 0.0f);
    // Cleared by hand so that a show which switched raycasts on, as it does for pages, would be
    // caught below.
    level.canvasGroup->blocksRaycasts = false;
    EXPECT_EQ(registry.ShowPopup<PopupLevel>(), &level);
    EXPECT_EQ(level.canvasGroup->alpha, 1.0f);
    EXPECT_FALSE(level.canvasGroup->blocksRaycasts);  // input is left to the dialog
    EXPECT_EQ(registry.HidePopup<PopupLevel>(), &level);
    EXPECT_EQ(level.canvasGroup->alpha, 0.0f);
    EXPECT_EQ(registry.GetPopup<PopupLevel>(), &level);
}

TEST_F(UIManagerTest, BackKeyWalksDialogsThenPagesFromTheFrontAndStopsAtTheFirstThatUsesIt) {
    // In the second case PopupRate declines and PopupLevel accepts, so Page3 stays out of the
    // trail although wishUses is true.
    struct Case {
        const char* name;
        bool rateUses, levelUses, wishUses;
        bool withDialogs;
        Trail expected;
    };
    const Case cases[] = {
        {"front dialog uses it", true, false, false, true, {"PopupRate"}},
        {"back dialog uses it: no page hears it", false, true, true, true, {"PopupRate", "PopupLevel"}},
        {"no dialog uses it", false, false, true, true, {"PopupRate", "PopupLevel", "Page3"}},
        {"nobody uses it", false, false, false, true, {"PopupRate", "PopupLevel", "Page3", "Home"}},
        {"no dialogs: pages only", false, false, true, false, {"Page3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene();
        // The trail belongs to the fixture and outlives a case; names left from the last one would
        // spoil the comparison.
        trail.clear();
        auto& home = Add<PageHome>("Home");
        auto& wish = Add<PageWish>("Page3");
        auto& level = Add<PopupLevel>("PopupLevel");
        auto& rate = Add<PopupRate>("PopupRate");
        rate.usesBack = c.rateUses;
        level.usesBack = c.levelUses;
        wish.usesBack = c.wishUses;
        std::vector<PopupBase*> popups;
        // Without this the dialogs still exist in the scene but are not listed, so the walk must
        // follow the registry's lists.
        if (c.withDialogs) popups = {&level, &rate};
        MakeRegistry<UIManager>({&home, &wish}, popups);
        // Nothing has been shown by the test at this point: listed pages and dialogs hear the key
        // even while hidden.
        PressBack();
        EXPECT_EQ(trail, c.expected);
    }
}

TEST_F(UIManagerTest, TheAlphabetRegistryIsItsOwnAndOpensOnThePreviewDialog) {
    auto& letterHome = Add<PageHome>("LetterHome");
    auto& preview = Add<PopupPreview>("PopupPreview");
    auto& level = Add<PopupLevel>("PopupLevel");
    auto& letter = MakeRegistry<UIManager>({&letterHome}, {});
    auto& alphabet = MakeRegistry<alphabet::UIManager>({}, {&preview, &level});

    EXPECT_EQ(UIManager::Instance(), &letter);
    EXPECT_EQ(alphabet::UIManager::Instance(), &alphabet);
    // Open right after the start, with no ShowPopup call, while the other listed dialog stays
    // hidden.
    EXPECT_EQ(preview.canvasGroup->alpha, 1.0f);
    EXPECT_EQ(level.canvasGroup->alpha, 0.0f);
    EXPECT_EQ(alphabet.GetScreen<PageHome>(), nullptr);
    EXPECT_EQ(letter.GetPopup<PopupPreview>(), nullptr);
}

}  // namespace
}  // namespace brondel
