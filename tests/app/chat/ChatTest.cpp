/*
 * Drives the real chat screen and message popup through simulated time and checks what ends up in
 * the list of rows. The chat tests open the first shipped conversation, act through small helpers
 * that tap a question or send typed text, move the clock, and compare the keys of the rows that
 * exist. Delays are pinned from both sides, with one check shortly before the moment and one
 * shortly after. The popup tests start from home instead, and check what the card shows, what it
 * leaves alone and when it gives way.
 */
#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "ads/AdsManager.h"
#include "app/calls/CallAppFixture.h"
#include "chat/ChatImageUI.h"
#include "chat/ChatUI.h"
#include "chat/QuestionView.h"
#include "chat/SpawnPopUpMess.h"
#include "data/ContentLibrary.h"
#include "framework/PoolManager.h"
#include "home/HomeUI.h"
#include "platform/ui/UiTweens.h"
#include "ui/Navigator.h"

namespace brondel {
namespace {

// The chat of the shipped pack's first conversation, opened from the chat list as a user
// opens it; the hub and the real screens answer.
class ChatTest : public testing::CallAppFixture {
public:
    // The base set-up has to run first, because the engine and the hub used here come from it.
    // Tests then start with the greeting as row 0, so the first row a test adds is found at index
    // 1.
    void SetUp() override {
        CallAppFixture::SetUp();
        conversation = *engine().State<ContentLibrary>().conversations->GetData(0);
        Hub().OpenChatSceneWithMessage(conversation);
        Advance(0.6);  // the greeting is up
    }
    ChatUI& Chat() { return *Hub().Chat; }
    ChatView& View() { return *Chat().chat; }
    QuestionView& Board() { return *Chat().question; }
    // The keys of the messages whose rows exist, oldest first, with "..." for the typing row.
    std::vector<std::string> Keys() {
        // Empty slots in the row list are skipped, so a position in the result is not necessarily
        // an index into items. The typing row has no key of its own and is recognised by its
        // object name; another row without a key would appear as an empty string.
        std::vector<std::string> keys;
        for (const auto& row : View().items)
            if (row) keys.push_back(row->key().empty() && row->gameObject().name() == "Typing" ? "..." : row->key());
        return keys;
    }
    const std::string& Question(size_t i) const { return conversation.question->Data.at(i).Question; }
    const std::string& Answer(size_t i) const { return conversation.answer->Data.at(i).Answer; }
    // Taps the question as a user could, so it must still be on the board. A failed ASSERT here
    // leaves only this helper, not the test that called it; the checks that follow then fail too.
    void Pick(size_t i) {
        QuestionItemView* item = Board().items.at(i).Get();
        ASSERT_TRUE(item && item->gameObject().activeSelf());
        item->DoAction();
    }
    // Goes through the input field and the send action, so the matching of questions and the
    // handling of empty text are tested along with the sending.
    void Type(const std::string& text) {
        Chat().message->SetText(text);
        Chat().SendMessage();
    }
    bool BoardTakesTaps() { return View().questionListRaycaster->blocksRaycasts; }
    bool IsCurrent(const UIBase* screen) { return Hub().current.Get() == screen; }

    CharConversation conversation;
};

TEST_F(ChatTest, APickedQuestionGetsTheTypingRowAfterHalfASecondAndItsAnswerAfterThreeAndAHalf) {
    ASSERT_EQ(Keys(), std::vector<std::string>{ChatUI::kGreeting});
    EXPECT_EQ(Board().VisibleCount(), conversation.question->Data.size());

    // The clock of this test counts from here. The checks fall at about 0.45 s and 0.55 s around
    // the typing row, then at 3.45 s and 3.55 s around the answer.
    Pick(2);
    Frames(1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{ChatUI::kGreeting, Question(2)}));
    // The question just asked leaves the board, and the board takes no taps until the answer has
    // shown, so a second question cannot be picked in between.
    EXPECT_FALSE(Board().items[2]->gameObject().activeSelf());
    EXPECT_FALSE(BoardTakesTaps());
    Advance(0.45);
    EXPECT_FALSE(View().IsTyping());
    Advance(0.1);
    EXPECT_TRUE(View().IsTyping());
    EXPECT_EQ(Keys().back(), "...");
    // The list scrolls from 3 s on and the answer shows when the scroll ends.
    Advance(2.9);
    EXPECT_EQ(Keys().back(), "...");
    EXPECT_FALSE(BoardTakesTaps());
    Advance(0.1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{ChatUI::kGreeting, Question(2), Answer(2)}));
    EXPECT_FALSE(View().IsTyping());
    EXPECT_TRUE(BoardTakesTaps());
}

TEST_F(ChatTest, ASecondMessageCancelsThePendingAnswerButNotOtherScreensAnimations) {
    platform::CanvasGroup& home = *Home()->Group;
    Type(Question(0));
    // One second is past the half second of the typing row but well before the answer at 3.5 s, so
    // the second message meets a reply that is half played.
    Advance(1.0);
    // Something else animating meanwhile, e.g. another screen's fade.
    home.alpha = 0.5f;
    // The fade runs for one second and the second message is sent in the middle of it. If
    // cancelling the answer stopped every tween of the engine, alpha would stay short of zero.
    platform::FadeTo(engine().Tweens(), home, 0.0f, 1.0);
    Type(Question(1));
    Advance(4.0);
    // The first answer must be missing and no typing row may be left over: two questions, then the
    // answer to the second alone.
    EXPECT_EQ(Keys(), (std::vector<std::string>{ChatUI::kGreeting, Question(0), Question(1), Answer(1)}));
    EXPECT_EQ(home.alpha, 0.0f);
}

TEST_F(ChatTest, TypedTextMatchesQuestionKeysExactlyAndAnythingElseGetsADefaultReplyAfterOneSecond) {
    struct Case {
        std::string typed;
        std::string reply;
        double after;
    };
    // Default replies are handed out in order. The first case matches a question and uses none, so
    // "hello there" gets reply 0 and the next unmatched text gets reply 1. Reordering the cases
    // changes which reply is expected.
    const std::string firstDefault = View().defaultReplies.at(0);
    const Case cases[] = {
        {Question(3), Answer(3), 3.5}, {"hello there", firstDefault, 1.0}, {"what is your name?", View().defaultReplies.at(1), 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_TRUE(Chat().message->text().empty());
        // Looks 0.05 s before and 0.05 s after the expected moment: 3.45 s and 3.55 s for a
        // matched question, 0.95 s and 1.05 s for a default reply.
        Advance(c.after - 0.05);
        EXPECT_NE(Keys().back(), c.reply);
        Advance(0.1);
        EXPECT_EQ(Keys().back(), c.reply);
    }
    const size_t before = View().messageCount();
    // An empty message adds no row and earns no reply. Two seconds is longer than the one second a
    // default reply takes, so a late one would be counted.
    Type("");
    Advance(2);
    EXPECT_EQ(View().messageCount(), before);
}

TEST_F(ChatTest, BubblesAreSizedToTheirTextAndLongOnesTakeTheirLineCount) {
    ChatItem& row = *View().items.front();
    struct Case {
        std::string key;
        bool santa;
        platform::Vector2 frame;
    };
    const Case cases[] = {
        {"Where do you live? In a yellow house.", false, {840, 80}}, {"Bye", false, {160, 80}}, {"I am Ivo", true, {260, 80}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The same row object is filled again for each case, and the second argument decides which
        // of the two frames is sized.
        row.Present(c.key, c.santa, false);
        const platform::Image& frame = c.santa ? *row.frameSantaMess : *row.frameMyMess;
        EXPECT_EQ(platform::RectOf(frame.gameObject()).sizeDelta.x, c.frame.x);
        EXPECT_EQ(platform::RectOf(frame.gameObject()).sizeDelta.y, c.frame.y);
        EXPECT_EQ(row.RowHeight(), c.frame.y + row.rowGap);
    }
    // 38 characters and more: 580 wide, as high as the line count says, and a reused row
    // gets its height from the new message, not on top of the old one.
    const std::string longKey = "Hide and seek, but I always hide in the kite shed.";
    for (int round = 0; round < 2; ++round) {
        row.Present(longKey, true, false);
        const platform::Vector2 size = platform::RectOf(row.frameSantaMess->gameObject()).sizeDelta;
        EXPECT_EQ(size.x, ChatItem::kLongWidth);
        EXPECT_GE(size.y, 160);
        EXPECT_EQ(row.RowHeight(), size.y + row.rowGap);
    }
    // From two lines on the height grows by 30 a line, 160, 190, 220, 250, and stays at 250 for
    // nine lines. The two lowest counts do not follow that slope: 0 gives 160 and 1 gives 250.
    const std::pair<int, float> heights[] = {{0, 160}, {1, 250}, {2, 160}, {3, 190}, {4, 220}, {5, 250}, {9, 250}};
    for (const auto& [lines, height] : heights) EXPECT_EQ(ChatItem::LongFrameHeight(lines), height) << lines;
}

TEST_F(ChatTest, OnlyTheUsersByeAsksForAnInterstitialOneAndAHalfSecondsLater) {
    AdsManager::Statics& ads = AdsManager::Static();
    for (bool santa : {true, false}) {
        // The position is static and outlives a round, so it is emptied before each one; otherwise
        // an earlier request could pass for a new one.
        ads.forceAdsPosition.clear();
        View().items.front()->SetData2("Bye", santa, false);
        // The request must fall between 1.15 s and 1.25 s after the row gets its text. For the
        // character's own "Bye" the position stays empty at both checks.
        Advance(1.15);
        EXPECT_EQ(ads.forceAdsPosition, "");
        Advance(0.1);
        EXPECT_EQ(ads.forceAdsPosition, santa ? "" : "bye click");
    }
}

TEST_F(ChatTest, TheLastQuestionClosesTheBoardAndOffersResetFourSecondsLater) {
    const size_t count = conversation.question->Data.size();
    // Picking the last question closes the board within a frame, although the other questions have
    // not been asked.
    Pick(count - 1);
    Frames(1);
    EXPECT_FALSE(View().chatBoard->activeSelf());
    // The reset button has to appear between roughly 3.9 s and 4.1 s after the pick, which is
    // after the answer is due at 3.5 s.
    Advance(3.9);
    EXPECT_FALSE(Chat().btnReset->gameObject().activeSelf());
    Advance(0.2);
    ASSERT_TRUE(Chat().btnReset->gameObject().activeSelf());

    // A reset brings back all questions and the board but not the greeting, so the list is empty
    // afterwards.
    Chat().ResetChat();
    Advance(1.0);
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(Board().VisibleCount(), count);
    EXPECT_TRUE(View().chatBoard->activeSelf());
    EXPECT_FALSE(Chat().btnReset->gameObject().activeSelf());
}

TEST_F(ChatTest, LeavingClearsRowsAndQuestionsAndTheNextOpeningStartsOverOnce) {
    struct Case {
        const char* name;
        void (*leave)(ChatTest&);
        bool toList;
    };
    // The two ways out end on different screens, the on-screen button on the chat list and the
    // device's back on home. The lambdas capture nothing, which lets them be stored as plain
    // function pointers; the fixture is passed in.
    const Case cases[] = {{"on-screen back", [](ChatTest& t) { t.Chat().OnBackClick(); }, true},
                          {"device back", [](ChatTest& t) { t.Chat().PhysicalBack(); }, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last question is picked so that a reset offer is pending when the chat is left. The
        // five seconds after leaving run past the four it needs, so an offer that survived would
        // show.
        Pick(conversation.question->Data.size() - 1);
        Advance(0.2);
        c.leave(*this);
        Advance(5.0);
        EXPECT_EQ(Keys().size(), 0u);
        EXPECT_TRUE(Board().items.empty());
        EXPECT_FALSE(Chat().btnReset->gameObject().activeSelf()) << "the pending reset offer died with the chat";
        // The cast gives both arms of the conditional a common type.
        EXPECT_TRUE(IsCurrent(c.toList ? static_cast<UIBase*>(&Chats()) : Home()));

        Hub().OpenChatSceneWithMessage(conversation);
        Advance(0.6);
        EXPECT_EQ(Keys(), std::vector<std::string>{ChatUI::kGreeting});
        // Exactly one set of questions must be there; a second opening that added to the old rows
        // would give twice the count.
        EXPECT_EQ(Board().items.size(), conversation.question->Data.size());
    }
}

TEST_F(ChatTest, AVideoCallFromTheChatComesBackToTheSameConversation) {
    Pick(0);
    // Four seconds is past the 3.5 s of the answer, so the rows noted next are final and can be
    // compared after the call.
    Advance(4.0);
    const std::vector<std::string> before = Keys();
    Chat().OpenCallScene();
    Advance(0.5);
    ASSERT_TRUE(IsCurrent(&Ringing()));
    Ringing().ExitCall();
    Advance(1.0);
    EXPECT_TRUE(IsCurrent(&Chat()));
    EXPECT_TRUE(Shown(Chat()));
    EXPECT_EQ(Keys(), before);
    EXPECT_EQ(Board().items.size(), conversation.question->Data.size()) << "no second set of questions";
}

TEST_F(ChatTest, ALongConversationKeepsOnlyRowsNearTheViewAndShowsOldOnesWhenScrolledBack) {
    // With the greeting this makes 301 messages, while fewer than 60 row objects may exist at
    // either end of the list. Code that needs the whole conversation must therefore use
    // messageCount() and not the size of items.
    for (int i = 0; i < 300; ++i) View().Send("Message number " + std::to_string(i), i % 2 == 0, false);
    Advance(1.0);
    EXPECT_EQ(View().messageCount(), 301u);
    EXPECT_LT(View().items.size(), 60u);
    EXPECT_EQ(Keys().back(), "Message number 299");
    // Position 1 is the top of the list. Rows are named after their message, so "Message0" shows
    // that the greeting's row is back at the front.
    View()._scrollRect->SetVerticalNormalizedPosition(1);
    Frames(2);
    EXPECT_EQ(Keys().front(), ChatUI::kGreeting);
    EXPECT_EQ(View().items.front()->gameObject().name(), "Message0");
    EXPECT_LT(View().items.size(), 60u);
}

// The character sends its own pictures only, never the same twice in a row while it has two.
TEST_F(ChatTest, PictureBubblesShowOnlyTheCharactersOwnPicturesNeverTheSameTwiceInARowAndUnlockByAReward) {
    const auto& pictures = engine().State<ContentLibrary>().selfies->dataList;
    std::string last;
    for (int i = 0; i < 20; ++i) {
        View().SendPicture();
        const int drawn = ChatImageUI::currentDataIndex(engine());
        // The index must be checked before the cast below, where a negative value would turn into
        // a huge unsigned one.
        ASSERT_GE(drawn, 0);
        const Selfie& shown = pictures.at(static_cast<size_t>(drawn));
        EXPECT_EQ(shown.index, conversation.index);
        EXPECT_NE(shown.selfieImage.path, last);
        last = shown.selfieImage.path;
    }
    auto* picture = dynamic_cast<ChatImageUI*>(View().items.at(1).Get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->data.index, conversation.index);
    EXPECT_TRUE(picture->locked());
    EXPECT_EQ(ChatImageUI::BlurredPath("pictures/selfies/ivo_selfie.png"), "pictures/selfies/ivo_selfie_blur.png");
}

// A character the catalogue has no picture of sends its avatar, not somebody else's picture.
TEST_F(ChatTest, ACharacterWithoutPicturesSendsItsAvatarWithALogLine) {
    auto& pictures = engine().State<ContentLibrary>().selfies->dataList;
    // Removes the character's pictures from the catalogue the screens read. The check after it
    // makes sure that others remain, so a wrong fallback would have a picture to pick.
    std::erase_if(pictures, [this](const Selfie& selfie) { return selfie.index == conversation.index; });
    ASSERT_FALSE(pictures.empty());
    View().SendPicture();
    auto* picture = dynamic_cast<ChatImageUI*>(View().items.at(1).Get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->data.selfieImage.path, conversation.avatar.path);
    EXPECT_EQ(log().Count("has no picture in the catalogue"), 1u);
}

// The width is 20 per character plus 150, less 180 for each "sprite" in the text, with or without
// angle brackets. "1234567sprite" has 13 characters: 260 + 150 - 180 = 230. Two tags in 20
// characters give 400 + 150 - 360 = 190.
TEST(QuestionItemViewWidth, CountsCharactersAndTakesOffEachSpriteTag) {
    const std::pair<std::string, int> cases[] = {
        {"abcdefg sprite", 13 * 20 + 150 - 180 + 20},
        {"1234567sprite", 230},
        {"What is your name?", 18 * 20 + 150},
        {"<sprite=0><sprite=0>", 20 * 20 + 150 - 360},
    };
    for (const auto& [text, width] : cases) EXPECT_EQ(QuestionItemView::WidthFor(text), width) << text;
}

class MessagePopupTest : public testing::CallAppFixture {
protected:
    bool IsCurrent(const UIBase* screen) { return Hub().current.Get() == screen; }
};

TEST_F(MessagePopupTest, ThePopupLiesOverHomeAndOpensItsChatWithItsLine) {
    SpawnPopUpMess& popup = *Hub().PopUpMessage;
    HomeUI& home = *Home();
    ASSERT_TRUE(IsCurrent(&home));
    // The popup must not enter the trail of screens, or going back would lead to it; the
    // remembered old screen is compared after the opening.
    const UIBase* oldBefore = ScreenTrail::Of(engine()).old.Get();
    popup.Init();
    ASSERT_TRUE(popup.ready());
    popup.Open();
    Advance(0.4);
    EXPECT_TRUE(Shown(popup));
    EXPECT_TRUE(Shown(home)) << "the popup leaves the screen under it as it is";
    EXPECT_TRUE(IsCurrent(&home));
    EXPECT_EQ(ScreenTrail::Of(engine()).old.Get(), oldBefore);
    EXPECT_EQ(Hub().Chat->firstMessContent, popup.currentString);
    // Two seconds after its fade-in it closes by itself.
    Advance(1.8);
    // About 2.2 s after opening the card is still up, and by 2.8 s it has faded out.
    EXPECT_TRUE(Shown(popup));
    Advance(0.6);
    EXPECT_EQ(popup.Group->alpha, 0.0f);
    EXPECT_TRUE(Shown(home));

    popup.Init();
    popup.Open();
    Advance(0.4);
    // The line is copied before the chat opens, because that chat has to begin with this line
    // instead of its usual greeting.
    const std::string line = popup.currentString;
    popup.OpenChat();
    Advance(0.5);
    EXPECT_TRUE(IsCurrent(Hub().Chat.Get()));
    ASSERT_FALSE(Hub().Chat->chat->items.empty());
    EXPECT_EQ(Hub().Chat->chat->items.front()->key(), line);
    EXPECT_EQ(Hub().Chat->characterName->text, popup.charConversation.name);
    EXPECT_FALSE(Shown(home));
}

// The top of the screen holds one thing at a time: while offline (the strip's) or while the
// system shows a notification banner, the card does not come, and one already up goes.
TEST_F(MessagePopupTest, TheCardNeverLiesOverTheOfflineStripOrASystemBanner) {
    SpawnPopUpMess& popup = *Hub().PopUpMessage;
    struct Case {
        const char* name;
        std::function<void(bool taken)> take;
    };
    // Each entry can take the top of the screen and give it back, so the same steps run for both
    // reasons.
    const Case cases[] = {
        {"offline",
         [this](bool taken) {
             reachability().Set(taken ? platform::NetworkReachability::NotReachable
                                      : platform::NetworkReachability::ReachableViaLocalAreaNetwork);
         }},
        {"system banner", [this](bool taken) { device().SetNotificationBannerVisible(taken); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.take(true);
        Frames(1);
        popup.Init();
        ASSERT_TRUE(popup.ready());
        popup.Open();
        Advance(0.4);
        EXPECT_FALSE(Shown(popup)) << "the card waits for its next turn";
        c.take(false);
        // No second Init() is needed: the card refused above is still ready and opens once the top
        // is free.
        popup.Open();
        Advance(0.4);
        EXPECT_TRUE(Shown(popup));
        // Now the top is taken while the card is up. One frame lets the popup notice, and 0.4 s is
        // enough for it to fade out.
        c.take(true);
        Frames(1);
        Advance(0.4);
        EXPECT_EQ(popup.Group->alpha, 0.0f) << "the card goes when the top is taken";
        c.take(false);
        Frames(1);
    }
}

}  // namespace
}  // namespace brondel
