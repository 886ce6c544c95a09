/*
 * Plays the guess game as a user would, by pressing its buttons and moving the test clock, and
 * checks the screen, the saved position, the settings, the analytics and the log. Most delays are
 * checked from both sides, with one wait ending just before the expected moment and another just
 * after it. A round normally runs from Start through the sound and the answer to a popup or reveal
 * and on to the next question. Tests of saved state call Restart and then Build, after which the
 * fixture's pointers refer to the new scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/games/GuessFixture.h"
#include "games/guess/PopUpScore.h"
#include "platform/core/Log.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/services/FileLocalization.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"

namespace brondel {
namespace {

using testing::GuessFixture;

class GuessScreenTest : public GuessFixture {
protected:
    void OpenGame() {
        screen->Open();
        Advance(0.6);
    }
    // Counts by event name, so other events logged along the way do not disturb the result.
    int LevelEvents() const {
        return static_cast<int>(
            std::count_if(analyticsEvents().begin(), analyticsEvents().end(), [](const auto& e) { return e.name == "level_play"; }));
    }
    // The cast lets const helpers reach the fixture's analytics, which is then just read.
    // Returning a reference matters too: LevelEvents takes begin and end from separate calls, and
    // they must belong to the same vector.
    const std::vector<platform::AnalyticsEvent>& analyticsEvents() const {
        return const_cast<GuessScreenTest*>(this)->analytics().Events();
    }
};

TEST_F(GuessScreenTest, ARightAnswerIsCelebratedRevealedAndLeadsToTheNextQuestion) {
    OpenGame();
    EXPECT_EQ(hud->current.Get(), static_cast<UIBase*>(screen));
    EXPECT_TRUE(Active(screen->fadeObj));
    EXPECT_FLOAT_EQ(BoardY(), GuessScreen::kBoardHiddenY);
    EXPECT_TRUE(screen->lockAnswer);
    Answer(Right());
    EXPECT_FALSE(Active(Right().rightObj)) << "answers are locked until the sound has played";

    Click(screen->btnStart);
    EXPECT_FALSE(Active(screen->fadeObj));
    // 0.4 s is short of the 0.5 s start delay, and the 0.2 s that follows takes the total to 0.6
    // s, just past it.
    Advance(0.4);
    EXPECT_FALSE(screen->audioSource->IsPlaying()) << "the sound starts half a second after the press";
    Advance(0.2);
    EXPECT_TRUE(screen->audioSource->IsPlaying());
    EXPECT_FALSE(Active(screen->choseTextObj));
    // The sound began at 0.5 s and ends at 1.5 s; this wait reaches 1.6 s, so answering has opened
    // and the board has begun to rise.
    Advance(kSoundSeconds);
    EXPECT_FALSE(screen->lockAnswer);
    EXPECT_TRUE(Active(screen->choseTextObj));
    EXPECT_TRUE(Active(screen->timeCoundownImg));
    Advance(GuessScreen::kBoardMoveTime);
    EXPECT_FLOAT_EQ(BoardY(), GuessScreen::kBoardShownY);

    GuessAnsItem& right = Right();
    const std::string rightPicture = right.shownPicture();
    // The picture is checked before the answer is given, because Right() follows the current
    // question and this reference is used again after the press.
    EXPECT_EQ(rightPicture, "pictures/q0.png");
    Answer(right);
    EXPECT_TRUE(Active(right.rightObj));
    EXPECT_EQ(right.borderImg->color, right.rightColor);
    EXPECT_EQ(User().getCurrentGuessId(), 1) << "the position advances as soon as the answer is right";
    EXPECT_EQ(settings().GetInt(GuessScreen::kLevelMaxKey, 0), 0) << "question 0 is not above the default";
    EXPECT_EQ(LevelEvents(), 0);

    // The popup is due about 1 s after the answer: still absent at 0.95 s, present at 1.05 s. The
    // further 3 s bring the reveal up by 4.05 s, which is why other tests wait 4.1 s.
    Advance(0.95);
    EXPECT_FALSE(BingoShown());
    Advance(0.1);
    EXPECT_TRUE(BingoShown());
    EXPECT_TRUE(screen->bingoPopUp->conffeti->activeSelf());
    Advance(3.0);
    EXPECT_TRUE(RevealShown());
    EXPECT_FALSE(BingoShown()) << "the reveal hides the popup before it plays";
    platform::VideoPlayerComponent& player = *screen->player->videoPlayer;
    EXPECT_TRUE(player.isPlaying());
    // Question 0 is even, so its reveal is the shipped clip and not a file from the data folder.
    EXPECT_EQ(player.preparedClip()->path.filename(), "q0.mp4");
    EXPECT_FALSE(screen->player->btnNextQuestion->gameObject().activeSelf());
    Advance(GuessVideoPlayer::kNextButtonDelay);
    EXPECT_TRUE(screen->player->btnNextQuestion->gameObject().activeSelf()) << "shown before the 3 s clip ends";

    Click(screen->player->btnNextQuestion);
    Frames(1);
    EXPECT_FALSE(RevealShown());
    EXPECT_TRUE(Active(screen->fadeObj));
    EXPECT_EQ(screen->currentGuess->index, 1);
    // The right picture may land in any slot, so the whole row is searched for it.
    const std::vector<std::string> next = Pictures();
    EXPECT_NE(std::find(next.begin(), next.end(), "pictures/q1.png"), next.end());

    // The second question is above the stored level: it is stored and logged once.
    ListenToQuestion();
    Answer(Right());
    Answer(Right());
    EXPECT_EQ(settings().GetInt(GuessScreen::kLevelMaxKey, 0), 1);
    EXPECT_EQ(LevelEvents(), 1);
    EXPECT_EQ(User().getCurrentGuessId(), 2) << "a second press must not skip a question";
}

// The reveal clips carry no words: the name line is a label of the string tables, the name
// itself one of their entries too.
TEST_F(GuessScreenTest, TheRevealNamesTheCharacterInTheUsersLanguageAndFollowsASwitch) {
#ifndef BRONDEL_CONTENT_PACK_DIR
    GTEST_SKIP() << "the generated content pack is needed";
#else
    auto strings = std::make_unique<platform::FileLocalization>(settings(), log());
    ASSERT_TRUE(strings->LoadLocales(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "strings" / "locales.json"));
    // Installed before the game opens, so the reveal line is resolved through these tables from
    // the start.
    platform::Localization::Install(engine(), std::move(strings));
    // Replaces the fixture's plain "Q0" with a name that the tables translate, before the screen
    // draws question 0.
    engine().State<ContentLibrary>().guess->content[0].nameCharacter = "Luna Star";
    OpenGame();
    ListenToQuestion();
    Answer(Right());
    Advance(4.1);
    ASSERT_TRUE(RevealShown());
    const platform::Text& line = *screen->player->revealName->gameObject().GetComponent<platform::Text>();
    EXPECT_EQ(line.text, "It's Luna Star!");
    struct Case {
        const char* locale;
        const char* line;
    };
    constexpr Case kCases[] = {{"fr", "C'est Luna l'Étoile !"}, {"es", "¡Es Luna Estrella!"}, {"en", "It's Luna Star!"}};
    // No time passes between choosing a locale and reading the label, so the label must update
    // within the call. English comes last to show that the line also switches back.
    for (const Case& c : kCases) {
        ASSERT_TRUE(platform::Localization::Of(engine()).SelectLocale(c.locale));
        EXPECT_EQ(line.text, c.line) << c.locale;
    }
#endif
}

TEST_F(GuessScreenTest, AWrongAnswerOrTheTimerOpensTheWrongPopup) {
    // Both cases share one screen. The second pass can open the game again on question 0 because
    // neither a wrong answer nor a timeout moves the position.
    struct Case {
        const char* name;
        bool answerWrong;
        double popupAfter;
    };
    // The timer gives 10 s from the end of the sound, and ListenToQuestion has used 0.05 s of
    // them, leaving 9.95 s. The popup is then checked at 9.90 s and 10.00 s of further waiting,
    // which is 0.05 s on either side of the limit.
    const Case cases[] = {{"wrong answer", true, GuessScreen::kWrongPopUpDelay},
                          {"time runs out", false, 10.0 - 0.05}};  // the sound ended 0.05 s before
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGame();
        ListenToQuestion();
        if (c.answerWrong) {
            Answer(Wrong());
            EXPECT_TRUE(Active(Wrong().wrongObj));
        }
        Advance(c.popupAfter - 0.05);
        EXPECT_FALSE(WrongShown());
        Advance(0.1);
        EXPECT_TRUE(WrongShown());
        EXPECT_EQ(User().getCurrentGuessId(), 0);
        // The press reaches the handler despite the popup, so it is the screen that has to refuse
        // it.
        Answer(Right());
        EXPECT_FALSE(Active(Right().rightObj)) << "no answer is taken behind the popup";

        // Play again keeps the pictures and the right slot, with marks cleared.
        const std::vector<std::string> pictures = Pictures();
        const int rightSlot = screen->currentTrueAnsIndex;
        Click(screen->wrongPopUp->btnPlayAgain);
        Advance(0.6);
        EXPECT_FALSE(WrongShown());
        EXPECT_EQ(Pictures(), pictures);
        EXPECT_EQ(screen->currentTrueAnsIndex, rightSlot);
        // Wrong() still names the item marked earlier, since the right slot has just been shown
        // not to move.
        EXPECT_FALSE(Active(Wrong().wrongObj));
        EXPECT_TRUE(Active(screen->fadeObj));
    }
}

TEST_F(GuessScreenTest, RewardedControlsNeedAnAdAndDrawAFreshQuestionWhenGranted) {
    OpenGame();
    ListenToQuestion();
    const std::vector<std::string> before = Pictures();
    // Debug rewards are off at this point and no ad is loaded, so both presses must leave the
    // question alone and the user is told why.
    Click(screen->btnSkip);
    Click(screen->btnHint);
    EXPECT_EQ(screen->currentGuess->index, 0) << "no ad, no skip";
    EXPECT_FALSE(Right().hint);
    EXPECT_EQ(device().Toasts().front(), "Ads not ready yet!");

    ads->isDebug = true;  // every reward is granted at once
    Click(screen->btnHint);
    ASSERT_TRUE(Right().hint);
    // The hint colours the frame for half a second and then clears it for the next, so 0.5 s and
    // 1.0 s catch the two opposite phases.
    Advance(0.5);
    EXPECT_EQ(Right().borderImg->color, Right().rightColor);
    Advance(0.5);
    EXPECT_EQ(Right().borderImg->color, Right().defaultColor) << "the frame blinks back and forth";

    Click(screen->btnRepeat);
    EXPECT_TRUE(screen->lockAnswer);
    EXPECT_TRUE(screen->audioSource->IsPlaying());
    // A repeat starts playing at once, without the half second that follows Start, so the length
    // of the sound and a small margin are enough.
    Advance(kSoundSeconds + 0.05);
    EXPECT_FALSE(screen->lockAnswer) << "answering opens again once the sound has played";

    Click(screen->btnSkip);
    EXPECT_EQ(screen->currentGuess->index, 1);
    EXPECT_EQ(User().getCurrentGuessId(), 1);
    // With five questions and four slots, two rows can share most of their pictures. The
    // comparison is therefore on the whole row, in order.
    EXPECT_NE(Pictures(), before);
    EXPECT_FALSE(Right().hint) << "a new picture stops the hint";

    // Next question from the wrong popup advances as well and closes the popup.
    ListenToQuestion();
    Answer(Wrong());
    Advance(1.0);
    Click(screen->wrongPopUp->btnNextQuestion);
    Advance(0.6);
    EXPECT_FALSE(WrongShown());
    // The skip led from question 0 to 1, and Next on the wrong popup leads from 1 to 2.
    EXPECT_EQ(screen->currentGuess->index, 2);
    EXPECT_TRUE(ads->IsDone());
}

TEST_F(GuessScreenTest, BackStopsTheGameAndGoesHome) {
    OpenGame();
    ListenToQuestion();
    Click(screen->btnBack);
    EXPECT_EQ(hud->current.Get(), static_cast<UIBase*>(hud->Home.Get()));
    // Longer than the 10 s answer timer that began when the sound ended, so a timer left running
    // would have opened the popup by now.
    Advance(12.0);
    EXPECT_FALSE(WrongShown()) << "the answer timer died with the game";
    EXPECT_FALSE(screen->audioSource->IsPlaying());
}

TEST_F(GuessScreenTest, TheRevealOfAMissingDownloadKeepsLoadingAndTheUserCanGoOn) {
    OpenGame();
    ads->isDebug = true;
    Click(screen->btnSkip);  // question 1 downloads its reveal; none is there
    Frames(2);
    // The loading sign is already on while the question is being asked: the reveal is prepared
    // when the question is drawn, not when it is shown.
    EXPECT_TRUE(Active(screen->player->loading));
    EXPECT_EQ(screen->player->videoPlayer->url(), (dataFolder() / "q1_reveal.mp4").string());
    ListenToQuestion();
    Answer(Right());
    Advance(4.1);
    EXPECT_TRUE(RevealShown());
    EXPECT_TRUE(Active(screen->player->loading));
    // The Next button has to come without a playing clip, or a user with no connection would be
    // stuck on this reveal.
    Advance(GuessVideoPlayer::kNextButtonDelay);
    ASSERT_TRUE(screen->player->btnNextQuestion->gameObject().activeSelf());
    Click(screen->player->btnNextQuestion);
    Frames(1);
    EXPECT_FALSE(RevealShown());
    EXPECT_EQ(screen->currentGuess->index, 2);
    EXPECT_FALSE(Active(screen->player->loading)) << "question 2 ships its reveal";
}

// A reveal whose clip is fetched late (an offline start, the network back later) plays
// once the file is in place, without the user doing anything.
TEST_F(GuessScreenTest, ARevealWaitingForItsDownloadPlaysWhenTheClipArrives) {
    OpenGame();
    ads->isDebug = true;
    Click(screen->btnSkip);
    Frames(2);
    ListenToQuestion();
    Answer(Right());
    Advance(4.1);
    ASSERT_TRUE(RevealShown());
    EXPECT_TRUE(Active(screen->player->loading));
    Advance(3.0);
    EXPECT_TRUE(Active(screen->player->loading)) << "nothing has arrived";

    const std::filesystem::path clip = dataFolder() / "q1_reveal.mp4";
    // The entry is added before the file appears, so the clip is already described when the screen
    // notices the file.
    videoCatalog().Add(clip, {64, 48, 20, kClipSeconds, 0});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // clock moves on.
    std::ofstream(clip, std::ios::binary) << "clip";
    // One full check interval plus a margin, so the file is noticed wherever in its interval the
    // check stands.
    Advance(GuessVideoPlayer::kClipCheckSeconds + 0.2);
    EXPECT_FALSE(Active(screen->player->loading));
    EXPECT_TRUE(screen->player->videoPlayer->isPlaying());
    EXPECT_TRUE(log().Contains("Guess reveal clip q1_reveal.mp4 arrived"));
}

// After the last question the game says how many of the round were right, then the next
// round starts from its first question with its own count.
TEST_F(GuessScreenTest, TheEndOfARoundShowsHowManyWereRight) {
    OpenGame();
    ads->isDebug = true;
    // Goes on from a right answer: 6.5 s covers the celebration and takes the reveal well past its
    // start at about 4 s, and the extra frame lets the next question settle.
    auto next = [&] {
        Advance(6.5);
        Click(screen->player->btnNextQuestion);
        Frames(1);
    };
    ListenToQuestion();
    Answer(Right());
    next();
    ListenToQuestion();
    Answer(Wrong());
    Advance(1.0);
    ASSERT_TRUE(WrongShown());
    Click(screen->wrongPopUp->btnNextQuestion);
    Advance(0.6);
    Click(screen->btnSkip);
    Advance(0.6);
    // Questions 3 and 4. The score must stay hidden after question 3 and appear after question 4,
    // the last.
    for (int i = 0; i < 2; ++i) {
        ListenToQuestion();
        Answer(Right());
        next();
        if (i == 0) {
            EXPECT_FALSE(Shown(screen->scorePopUp->canvasGroup.Get()));
        }
    }
    EXPECT_EQ(screen->currentGuessID, 0);
    ASSERT_TRUE(Shown(screen->scorePopUp->canvasGroup.Get()));
    // Questions 0, 3 and 4 were right, 1 was wrong and 2 was skipped. The skipped one still counts
    // in the total, which gives 3 of 5.
    EXPECT_EQ(screen->scorePopUp->txtScore->arguments, (std::vector<std::string>{"3", "5"}));
    EXPECT_TRUE(screen->scorePopUp->canvasGroup->blocksRaycasts) << "the question under it waits";
    Click(screen->scorePopUp->btnContinue);
    // Checked without moving the clock, so Continue must hide the popup at once rather than fade
    // it.
    EXPECT_FALSE(Shown(screen->scorePopUp->canvasGroup.Get()));
    EXPECT_TRUE(Active(screen->fadeObj));

    // The count of the new round is stored with the position, so a restart keeps both.
    ListenToQuestion();
    Answer(Right());
    next();
    Restart();
    Build();
    EXPECT_EQ(screen->currentGuessID, 1);
    EXPECT_EQ(screen->rightInRound, 1);
}

TEST_F(GuessScreenTest, TheGameContinuesAtTheSavedQuestionAfterARestart) {
    OpenGame();
    for (int i = 0; i < 2; ++i) {
        ListenToQuestion();
        Answer(Right());
        Advance(6.5);
        Click(screen->player->btnNextQuestion);
        Frames(1);
    }
    EXPECT_EQ(User().getCurrentGuessId(), 2);
    Restart();
    Build();
    screen->Open();
    Frames(1);
    EXPECT_EQ(screen->currentGuess->index, 2);
    // Whatever slot the new draw chose, it must hold the picture of the saved question.
    EXPECT_EQ(Right().shownPicture(), "pictures/q2.png");

    // A saved position the catalogue no longer has starts from the first question.
    User().updateCurrentGuessID(40);
    Restart();
    Build();
    EXPECT_EQ(screen->currentGuessID, 0);
    EXPECT_TRUE(log().Contains("is not in the 5 questions"));
}

TEST_F(GuessScreenTest, ThePositionWrapsAfterTheLastQuestion) {
    // The position is saved and read back through a restart, so the screen opens on the last
    // question without playing the first four.
    User().updateCurrentGuessID(4);
    Restart();
    Build();
    OpenGame();
    EXPECT_EQ(screen->currentGuess->index, 4);
    ListenToQuestion();
    Answer(Right());
    EXPECT_EQ(User().getCurrentGuessId(), 0);
    // The stored level keeps the number of the question answered, 4, although the position has
    // already wrapped to 0.
    EXPECT_EQ(settings().GetInt(GuessScreen::kLevelMaxKey, 0), 4);
}

class SingleQuestionTest : public GuessFixture {
protected:
    int QuestionCount() const override { return 1; }
};

TEST_F(SingleQuestionTest, TheOnlyQuestionComesBackAndTheEmptySlotsHide) {
    screen->Open();
    Advance(0.6);
    int shown = 0;
    // One question gives one picture, so three of the four items must be switched off.
    for (const auto& item : screen->guessAnsItems) shown += item->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    ListenToQuestion();
    Answer(Right());
    // The step after question 0 wraps straight back: (0 + 1) % 1 = 0.
    EXPECT_EQ(User().getCurrentGuessId(), 0);
    EXPECT_EQ(screen->currentGuess->index, 0);
}

}  // namespace
}  // namespace brondel
