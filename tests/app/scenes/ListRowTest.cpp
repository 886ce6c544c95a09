#include "scenes/ListRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "support/EngineFixture.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {
namespace {

using platform::GameObject;

class ListRowTest : public testing_support::EngineFixture {
protected:
    GameObject& Canvas() { return build::Canvas(LoadScene(), "Canvas"); }
};

std::vector<std::string> ChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (const auto& child : object.children()) names.push_back(child->name());
    return names;
}

// A row with one of every part.
build::RowPlan EveryPart() {
    return {.name = "Row",
            .size = {1000, 220},
            .tap = build::RowTap{},
            .faces = {{.name = "On"}, {.name = "Off", .shown = false}},
            .mark = build::RowCover{.name = "chosen", .shown = false},
            .avatar = build::RowAvatar{},
            .icon = build::RowGlyph{.name = "icon"},
            .badges = {{.name = "badge"}},
            .texts = {{.name = "title"}, {.name = "subtitle"}},
            .trailing = {{.name = "btnCall", .size = {126, 126}, .tap = build::RowTap{}}},
            .cover = build::RowCover{.name = "lock", .tap = build::RowTap{}}};
}

// Screens rely on where parts stand: a state's looks are the row's first children (the
// settings switches show child 0 or 1), the chosen mark lies under the words and a lock
// cover over everything, so that it takes the row's taps.
TEST_F(ListRowTest, PartsStandInTheirDrawingOrder) {
    GameObject& row = build::Row(Canvas(), EveryPart());
    EXPECT_EQ(ChildNames(row), (std::vector<std::string>{"On", "Off", "chosen", "AvatarRing", "avatar", "icon", "badge", "title",
                                                         "subtitle", "btnCall", "lock"}));
    EXPECT_TRUE(row.GetChild(0).activeSelf());
    EXPECT_FALSE(row.GetChild(1).activeSelf());
    EXPECT_FALSE(row.Find("chosen")->activeSelf());
    // Only the parts with taps take them; a picture laid on the row does not.
    EXPECT_TRUE(row.GetComponent<ButtonBase>());
    EXPECT_TRUE(row.Find("btnCall")->GetComponent<ButtonBase>());
    EXPECT_TRUE(row.Find("lock")->GetComponent<platform::Image>()->raycastTarget);
    EXPECT_FALSE(row.Find("icon")->GetComponent<platform::Image>()->raycastTarget);
}

TEST_F(ListRowTest, PartsAreFoundByPathAndAMissingOneIsEmpty) {
    GameObject& row = build::Row(Canvas(), EveryPart());
    EXPECT_EQ(build::Part<ButtonBase>(row, "").Get(), row.GetComponent<ButtonBase>());
    EXPECT_TRUE(build::Part<platform::Text>(row, "title"));
    EXPECT_FALSE(build::Part<platform::Text>(row, "btnCall"));  // there, but no words
    EXPECT_FALSE(build::Part<GameObject>(row, "nothing/here"));
    build::OnTap(row, "nothing", [] {});  // no such button: nothing to wire, and no crash
}

TEST_F(ListRowTest, TemplateRowsAreBuiltAndBoundEachTime) {
    GameObject& list = Canvas();
    int bound = 0;
    PrefabRef rows = build::RowTemplate("Item", EveryPart(), [&bound](GameObject& row) {
        ++bound;
        EXPECT_TRUE(row.Find("btnCall")) << "bound before its parts were made";
    });
    GameObject& first = rows->Instantiate(engine(), &list);
    GameObject& second = rows->Instantiate(engine(), &list);
    EXPECT_EQ(bound, 2);
    EXPECT_EQ(first.name(), "Item");
    EXPECT_NE(first.Find("title"), second.Find("title"));
}

// A scrolling list grows with its rows so that the last can be scrolled to; a fixed one
// keeps the height its popup gave it, or its rows would move off their places.
TEST_F(ListRowTest, ScrollingListsGrowWithTheirRowsAndFixedOnesDoNot) {
    struct Case {
        bool scrolls;
        float expectedHeight;
    };
    for (const Case& c : {Case{true, 40 + 3 * 150 + 2 * 20 + 60}, Case{false, 700}}) {
        SCOPED_TRACE(c.scrolls ? "scrolling" : "fixed");
        GameObject& content = build::List(Canvas(), {.size = {880, 700}, .scrolls = c.scrolls, .spacing = 20, .padding = {0, 0, 40, 60}});
        for (int i = 0; i < 3; ++i) build::Row(content, {.name = "row", .size = {820, 150}});
        Frames(2);
        EXPECT_FLOAT_EQ(platform::RectOf(content).size().y, c.expectedHeight);
    }
}

}  // namespace
}  // namespace brondel
