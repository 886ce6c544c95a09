#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ads/AdSlots.h"
#include "data/CatalogueTypes.h"
#include "framework/SceneInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Subscription.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIBase.h"

namespace brondel {

class GuessAnsItem;
class GuessVideoPlayer;
class PopUpBingo;
class PopUpScore;
class PopUpWrong;

// The guess game: a character's sound plays, four pictures rise, and the user picks who
// made it before the timer runs out. A right answer is celebrated and revealed with the
// character's clip; the position reached is saved, so the game goes on where it stopped.
class GuessScreen : public UIBase {
    DECLARE_COMPONENT("Brondel.GuessScreen")
public:
    // The bottom banner while a question shows.
    static constexpr AdSlots kAdSlots{.bottomBanner = true};

    static constexpr float kBoardHiddenY = -300;
    // The board's centre above the bottom edge: the 360 px row clears the bottom banner's 170.
    static constexpr float kBoardShownY = 370;
    static constexpr double kBoardMoveTime = 0.5;
    static constexpr double kSoundStartDelay = 0.5;
    static constexpr double kBingoDelay = 1.0;
    static constexpr double kRevealDelay = 3.0;
    static constexpr double kWrongPopUpDelay = 0.75;
    static constexpr const char* kLevelMaxKey = "level_max";
    // Right answers so far in the round under way, kept with the saved question.
    static constexpr const char* kRoundRightKey = "guess_round_right";

    // Editor-set.
    std::vector<platform::Ref<GuessAnsItem>> guessAnsItems;
    platform::Ref<GuessVideoPlayer> player;
    platform::Ref<platform::Button> btnStart, btnBack, btnRepeat, btnHint, btnSkip;
    platform::Ref<platform::GameObject> fadeObj;
    platform::Ref<platform::GameObject> choseTextObj;
    platform::Ref<platform::GameObject> progressImg;
    platform::Ref<platform::RectTransform> boardButtonPos;
    platform::Ref<platform::AudioSourceComponent> audioSource;
    float timeCountDown = 10.0f;
    platform::Ref<platform::GameObject> timeCoundownImg;
    platform::Ref<PopUpWrong> wrongPopUp;
    platform::Ref<PopUpBingo> bingoPopUp;
    platform::Ref<PopUpScore> scorePopUp;
    // The running counter, "Question {0} of {1}".
    platform::Ref<platform::LocalizedString> txtQuestion;

    int currentGuessID = 0;
    std::shared_ptr<const GuessAsset> guessAsset;
    std::optional<GuessContent> currentGuess;
    platform::TweenHandle tweenProgress, tweenCounDownToStart, tweenCountDown, tweenWrongPopUp;
    int currentTrueAnsIndex = 0;
    bool lockAnswer = true;
    int rightInRound = 0;

    void AddEvent() override;
    void Open() override;
    // The back key leaves like the back button, so no sound or timer of the game outlives it.
    void PhysicalBack() override;
    void CheckAnswer(GuessAnsItem& item);
    void SetUpQuestion();
    void PrepareAnsQuestion(bool randomQues);
    void NextQuestion();

    // The draws of the right slot and the wrong pictures; tests fix them.
    void SeedRandom(unsigned seed) { m_random.seed(seed); }

protected:
    // The feature's parts reach this screen through its SceneInstance.
    void Awake() override { SceneInstance<GuessScreen>::Claim(*this); }

private:
    static std::shared_ptr<const GuessAsset> FindGuessAsset(platform::Engine& engine);
    GuessAnsItem* RightItem() const;
    void RestoreProgress();
    // After a right answer: the bingo popup a moment later, then the reveal clip.
    void ShowBingoThenReveal();
    void LoadQuestionSound();
    void PlayClick();
    void OnStart();
    void PlayQuestionSound();
    void OpenAnswering();
    void StartCountDown();
    void StopCountDown();
    void StopAllTimers();
    void StopGame();
    void OpenWrongPopUp();
    void OnRepeat();
    void OnHint();
    void OnSkip();
    void OnBack();
    void OnNextQuestion();
    void OnPlayAgain();
    void StartRevealDownloads();
    static void Kill(platform::TweenHandle& tween);

    void SaveRoundRight();

    std::mt19937 m_random;
    bool m_wired = false;
    // The score of the round the last question ended, shown when the next round is set up.
    std::optional<int> m_roundScore;
    std::vector<platform::Subscription> m_clicks;
    platform::TweenHandle m_bingoDelay, m_revealDelay, m_boardMove;
};

}  // namespace brondel
