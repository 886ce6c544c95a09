/*
 * Checks the chat list and the character list: where ad rows fall among the content rows, when the
 * rating popup is offered, and that a second quick tap opens nothing. The row tests replace the
 * data, spawn the list again and turn its children into a short string of letters that can be
 * compared at a glance. The other tests open the lists and read the settings, the events sent and
 * the touch locks.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/calls/CallAppFixture.h"
#include "data/ContentLibrary.h"
#include "framework/EventDispatcherExtension.h"
#include "home/RateUs.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {
namespace {

// The order of a list's rows: "C" a content row, "A" a native ad row, "N" the row that
// makes a caller of one's own.
std::string Order(platform::GameObject& content) {
    // The new-caller button is known by its name and content rows by their component. Whatever
    // else lies in the list counts as an ad, so a stray child shows up as an extra A.
    std::string order;
    for (size_t i = 0; i < content.childCount(); ++i) {
        platform::GameObject& row = content.GetChild(i);
        if (row.name() == "btnNewCaller") {
            order += 'N';
            continue;
        }
        order += row.GetComponent<ItemChat>() || row.GetComponent<ScaryCharacterItem>() ? 'C' : 'A';
    }
    return order;
}

class ListsTest : public testing::CallAppFixture {
protected:
    // The chat list's catalogue cut to `count` conversations, before its first opening.
    void Conversations(size_t count) {
        std::vector<CharConversation> list;
        for (size_t i = 0; i < count; ++i) {
            CharConversation c;
            c.index = static_cast<int>(i);
            c.name = "C" + std::to_string(i);
            list.push_back(c);
        }
        Chats().charConversations = list;
    }
};

TEST_F(ListsTest, ANativeRowFollowsEveryFourthConversationAlsoAtTheEnd) {
    // Nine conversations give four, an ad, four, an ad and one more. Eight end on an ad, and three
    // are too few for one.
    const std::pair<size_t, const char*> cases[] = {{9, "CCCCACCCCAC"}, {8, "CCCCACCCCA"}, {3, "CCC"}};
    for (const auto& [count, expected] : cases) {
        // Old rows have to be gone before the next spawn, since Order() reads the children that
        // exist at that moment. The lists are cleared as well, so they hold no references to
        // destroyed rows.
        for (const auto& row : Chats().charConversationsListItem)
            if (row) engine().DestroyImmediate(row->gameObject());
        for (const auto& row : Chats().nativeRows)
            if (row) engine().DestroyImmediate(*row);
        Chats().charConversationsListItem.clear();
        Chats().nativeRows.clear();
        Conversations(count);
        Chats().SpawnList();
        EXPECT_EQ(Order(*Chats().tfContent), expected) << count;
        // Ad rows stay hidden while no native ad is loaded.
        for (const auto& row : Chats().nativeRows) EXPECT_FALSE(row->activeSelf());
    }
}

TEST_F(ListsTest, CharacterRowsTakeAnAdAfterEveryFourthAndWhereTheCatalogueHoldsASlot) {
    struct Case {
        std::vector<int> indexes;
        const char* expected;
    };
    // Ten plain characters get an ad after the fourth and the eighth. In the second case the entry
    // -1 is itself an ad slot: it gives an ad after 0 and 1, and the next ad comes after 2, 3 and
    // 4.
    const Case cases[] = {{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "NCCCCACCCCACC"}, {{0, 1, -1, 2, 3, 4, 5}, "NCCACCCAC"}};
    auto& catalogue = *engine().State<ContentLibrary>().characters;
    // The catalogue is the engine's shared one, so its list is kept here and put back at the end.
    const auto shipped = catalogue.dataList;
    for (const Case& c : cases) {
        for (const auto& row : Characters().scaryCharacterItems)
            if (row) engine().DestroyImmediate(row->gameObject());
        for (const auto& row : Characters().nativeRows)
            if (row) engine().DestroyImmediate(*row);
        Characters().scaryCharacterItems.clear();
        Characters().nativeRows.clear();
        catalogue.dataList.clear();
        for (int index : c.indexes) {
            // Copies a shipped character and changes just the index, so the other fields hold real
            // values.
            CharacterConfig character = shipped.front();
            character.index = index;
            catalogue.dataList.push_back(character);
        }
        Characters().asset = &catalogue;
        Characters().SpawnList();
        EXPECT_EQ(Order(*Characters().content), c.expected);
    }
    catalogue.dataList = shipped;
}

TEST_F(ListsTest, TheRatingPopupIsOfferedOnTheSecondOpeningOfEitherListOnly) {
    device().permissions().Grant(kCamera);
    settings().SetInt(kCamera, 0);
    std::vector<bool> offered;
    // The popup's state is read straight after opening. Going home and waiting half a second makes
    // the next call a fresh opening.
    auto open = [&](UIBase& list) {
        list.Open();
        offered.push_back(Hub().Rate->gameObject().activeSelf());
        Hub().OpenHome();
        Advance(0.5);
    };
    open(Chats());
    open(Characters());
    open(Chats());
    open(Characters());
    // Both lists share one count. The second opening is the first of the character list, and it is
    // the one that makes the offer; the count goes on to 4 without another.
    EXPECT_EQ(offered, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(settings().GetInt("done_rate", 0), 4);
    EXPECT_EQ(settings().GetInt("rate", 0), 1);
}

TEST_F(ListsTest, TwoQuickTapsOnChatRowsOpenOnlyTheFirstUntilTheListOpensAgain) {
    Hub().OpenChatSelectScene();
    Advance(0.5);
    auto& rows = Chats().charConversationsListItem;
    ASSERT_GE(rows.size(), 2u);
    int opened = 0;
    std::string first;
    platform::Subscription opening = RegisterListener(*Home(), EventID::HideBottomNav, [&](const std::any&) { ++opened; });
    rows[0]->OnItemClick();
    // Read between the two taps, so it names the screen the first tap opened. No frame runs
    // between them.
    first = Hub().current ? Hub().current->gameObject().name() : "";
    rows[1]->OnItemClick();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(first, "ChatUI");
    EXPECT_TRUE(rows[1]->lockingTouch);

    // Opening the list again lifts the lock at once, without waiting for a frame.
    Hub().OpenChatSelectScene();
    EXPECT_FALSE(rows[1]->lockingTouch);
}

}  // namespace
}  // namespace brondel
