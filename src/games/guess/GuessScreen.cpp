/*
 * Runs the guess game as a chain of timed steps: a question is laid out, its sound plays,
 * answering opens with a countdown, and an answer or the timeout leads to the reveal or the wrong
 * popup. AddEvent must wire the screen and restore progress before Open lays out the first
 * question. Three values tie the steps together: currentGuessID is the position in the catalogue,
 * currentTrueAnsIndex the slot of the right answer, and lockAnswer tells whether a press counts.
 * Delayed steps and ad callbacks hold a Ref to the screen and test it before use.
 */
#include "games/guess/GuessScreen.h"

#include <algorithm>
#include <functional>

#include "ads/AdSlots.h"
#include "ads/AnalyticsManager.h"
#include "data/CharacterVideoDownloader.h"
#include "data/ContentLibrary.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "data/GloabalVirable.h"
#include "data/HostedClips.h"
#include "data/VideoHost.h"
#include "games/guess/GuessAnsItem.h"
#include "games/guess/GuessVideoPlayer.h"
#include "games/guess/PopUpBingo.h"
#include "games/guess/PopUpScore.h"
#include "games/guess/PopUpWrong.h"
#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/FrameTime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {
// The timer and the progress bar keep their fillable image as first child. A null result is
// allowed: callers then skip the drawing or time the step without it.
platform::Image* FirstChildImage(platform::GameObject* object) {
    if (!object || object->children().empty()) return nullptr;
    return object->children().front()->GetComponent<platform::Image>();
}

void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}

void ShowButton(const platform::Ref<platform::Button>& button, bool shown) {
    if (platform::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

void Interstitial(const std::string& placement, std::function<void()> done) { AdGate::Break(placement, std::move(done)); }

void Rewarded(const std::string& placement, std::function<void()> done) { AdGate::Rewarded(placement, std::move(done)); }
}  // namespace

// The handle is emptied as well, so calling this again or on a tween that never started does
// nothing.
void GuessScreen::Kill(platform::TweenHandle& tween) {
    if (tween) tween->Kill();
    tween.Reset();
}

std::shared_ptr<const GuessAsset> GuessScreen::FindGuessAsset(platform::Engine& engine) {
    if (DataManager::HasInstance())
        for (const auto& asset : DataManager::Instance()->assetsList)
            if (auto guess = std::dynamic_pointer_cast<const GuessAsset>(asset)) return guess;
    // A scene tested without the data manager reads the shared catalogues.
    return engine.State<ContentLibrary>().guess;
}

// The catalogue and where the user left the game, each checked against the other.
void GuessScreen::RestoreProgress() {
    guessAsset = FindGuessAsset(engine());
    const size_t count = guessAsset ? guessAsset->content.size() : 0;
    const DataUser* user = DataManager::Current<DataUser>();
    currentGuessID = user ? user->getCurrentGuessId() : 0;
    // The limit is at least 1, so with an empty catalogue a saved 0 passes and only the missing
    // questions are reported. With 10 questions 9 is kept and 10 falls back to 0.
    if (currentGuessID < 0 || static_cast<size_t>(currentGuessID) >= std::max<size_t>(count, 1)) {
        Log().Error("GuessScreen: the saved question {} is not in the {} questions; starting from the first", currentGuessID, count);
        currentGuessID = 0;
    }
    if (count > 0) currentGuess = guessAsset->content[static_cast<size_t>(currentGuessID)];
    else Log().Error("GuessScreen: the guess catalogue has no questions");
    // More right answers than questions asked so far cannot be; such a count starts over.
    rightInRound = engine().services().settings->GetInt(kRoundRightKey, 0);
    // The position equals the number of questions before it: at position 3 up to 3 right answers
    // fit, and 4 is rejected.
    if (rightInRound < 0 || rightInRound > currentGuessID) {
        Log().Error("GuessScreen: the stored {} right answers do not fit question {}; counting from 0", rightInRound, currentGuessID + 1);
        rightInRound = 0;
    }
    if (count > 0 && count < 4) Log().Error("GuessScreen: {} questions cannot fill four answers", count);
}

void GuessScreen::AddEvent() {
    // A second pass would add every listener again, and one press would then run its handler
    // twice.
    if (m_wired) return;
    m_wired = true;
    const unsigned seed = engine().services().randomSeed;
    // A seed other than 0 makes the order of slots and wrong answers repeatable.
    m_random.seed(seed != 0 ? seed : std::random_device{}());
    RestoreProgress();

    if (platform::RectTransform* board = boardButtonPos.Get()) board->anchoredPosition.y = kBoardHiddenY;
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    // Missing buttons are passed over, so a scene may leave some out. The subscriptions are kept
    // in m_clicks.
    auto wire = [this, &self](const platform::Ref<platform::Button>& button, void (GuessScreen::*handler)()) {
        if (platform::Button* b = button.Get())
            m_clicks.push_back(b->onClick.AddListener([self, handler] {
                if (self) (self.Get()->*handler)();
            }));
    };
    wire(btnStart, &GuessScreen::OnStart);
    wire(btnBack, &GuessScreen::OnBack);
    wire(btnRepeat, &GuessScreen::OnRepeat);
    wire(btnHint, &GuessScreen::OnHint);
    wire(btnSkip, &GuessScreen::OnSkip);
    // The popup's two buttons are handled here because both change the state of the question, not
    // just the popup.
    if (PopUpWrong* wrong = wrongPopUp.Get()) {
        wire(wrong->btnNextQuestion, &GuessScreen::OnNextQuestion);
        wire(wrong->btnPlayAgain, &GuessScreen::OnPlayAgain);
    }
    for (const auto& ref : guessAnsItems) {
        if (GuessAnsItem* item = ref.Get()) {
            item->onAnswer = [self](GuessAnsItem& pressed) {
                if (self) self->CheckAnswer(pressed);
            };
            item->Init();
        }
    }
    Show(choseTextObj, false);
    if (GuessVideoPlayer* reveal = player.Get()) {
        reveal->AddEvent(this);
        reveal->ShowPanel(false);
    }
    StartRevealDownloads();
}

// Reveal clips that are not shipped are fetched from the video host like the characters'
// clips, into the same folder, so a question can be revealed once its file is there.
void GuessScreen::StartRevealDownloads() {
    if (!guessAsset) return;
    auto reveals = std::make_shared<ScaryCharacterAsset>();
    for (const GuessContent& question : guessAsset->content) {
        if (!question.videoClip.empty()) continue;
        CharacterConfig entry;
        entry.index = question.index;
        entry.nameCharacter = "reveal of question " + std::to_string(question.index);
        entry.nameVideo = question.nameVideo;
        reveals->dataList.push_back(std::move(entry));
    }
    if (reveals->dataList.empty()) return;
    CharacterVideoDownloader::Setup setup;
    setup.characters = reveals;
    GloabalVirable* holder = GloabalVirable::instance();
    // An address set on the holder wins over the configured host; an empty one counts as not set.
    setup.baseUrl = holder && !holder->url.empty() ? holder->url : VideoHostUrl(engine());
    setup.dataFolder = engine().services().ClipFolder();
    setup.web = engine().services().web;
    setup.log = &Log();
    setup.reachability = engine().services().reachability;
    setup.probe = PackCheckedProbe(engine());
    setup.limits = engine().State<DeploymentSettings>().clipDownloads;
    // Unscaled time keeps the downloader's clock independent of the game's time scale. The
    // function captures the engine, not this screen.
    setup.now = [&engine = engine()] { return engine.Time().unscaledTime; };
    StartRoutine(CharacterVideoDownloader::Run(std::move(setup)));
}

void GuessScreen::Open() {
    UIBase::Open();
    Navigator::Of(engine()).SetCurrent(SelfRef<UIBase>());
    AdGate::ShowMrec(MrecSpot::Bottom);
    lockAnswer = true;
    // Whatever the last visit left on screen goes first.
    if (PopUpBingo* bingo = bingoPopUp.Get()) bingo->Hide();
    // This has to come before PrepareAnsQuestion, which may open the same popup for a round that
    // has just ended; hiding it afterwards would take that score away at once.
    if (PopUpScore* score = scorePopUp.Get()) score->Hide();
    if (PopUpWrong* wrong = wrongPopUp.Get(); wrong && wrong->isShown()) wrong->Close();
    if (GuessVideoPlayer* reveal = player.Get()) {
        reveal->ClearVideo();
        reveal->ShowPanel(false);
    }
    PrepareAnsQuestion(true);
}

void GuessScreen::PhysicalBack() {
    // The timers go before the screen is left, or a running countdown could still open the wrong
    // popup later.
    StopGame();
    UIBase::PhysicalBack();
}

void GuessScreen::StopGame() {
    StopAllTimers();
    if (audioSource) audioSource->Stop();
    if (GuessVideoPlayer* reveal = player.Get()) reveal->ClearVideo();
}

void GuessScreen::SetUpQuestion() {
    if (!currentGuess || !guessAsset) return;
    // Both ends are included, so the slot is 0 to 3 and is matched against numberAnswer, not
    // against the position in guessAnsItems.
    currentTrueAnsIndex = std::uniform_int_distribution<int>(0, 3)(m_random);
    LoadQuestionSound();

    // Three distinct other questions; fewer when the catalogue is that small.
    std::vector<size_t> others;
    for (size_t i = 0; i < guessAsset->content.size(); ++i)
        if (guessAsset->content[i].index != currentGuess->index) others.push_back(i);
    std::shuffle(others.begin(), others.end(), m_random);
    // Cutting a shuffled list gives a random choice without repeats.
    if (others.size() > 3) others.resize(3);

    // Counts the wrong answers handed out. With the right answer in slot 2 and others {7, 1, 4},
    // slots 0, 1 and 3 take 7, 1 and 4 when the items are listed in slot order. A catalogue of two
    // questions has one wrong answer to give, so two buttons are hidden.
    size_t nextWrong = 0;
    for (const auto& ref : guessAnsItems) {
        GuessAnsItem* item = ref.Get();
        if (!item) continue;
        if (item->numberAnswer == currentTrueAnsIndex) {
            item->gameObject().SetActive(true);
            item->ChangeImg(currentGuess->answerImg, currentGuess->nameCharacter);
        } else if (nextWrong < others.size()) {
            const GuessContent& wrong = guessAsset->content[others[nextWrong++]];
            item->gameObject().SetActive(true);
            item->ChangeImg(wrong.answerImg, wrong.nameCharacter);
        } else {
            item->gameObject().SetActive(false);
        }
    }
    // The position counts from 0 but is shown from 1: position 0 of 26 reads as 1 and 26.
    if (platform::LocalizedString* counter = txtQuestion.Get())
        counter->SetArguments({std::to_string(currentGuessID + 1), std::to_string(guessAsset->content.size())});
    Log().Info("Guess question {}: the right answer is in slot {}", currentGuess->index, currentTrueAnsIndex);
}

void GuessScreen::LoadQuestionSound() {
    platform::AudioSourceComponent* source = audioSource.Get();
    if (!source || !currentGuess) return;
    source->Stop();
    platform::AudioClipPtr clip;
    if (!currentGuess->audioClip.empty())
        clip = platform::AudioSystem::Of(engine()).LoadClip(engine().services().contentFolder / currentGuess->audioClip.path);
    if (!clip) Log().Error("GuessScreen: question {} has no sound", currentGuess->index);
    // A failed load is assigned too, so the previous question's sound does not stay behind;
    // without a clip OnStart goes no further.
    source->SetClip(std::move(clip));
}

// Puts the screen back to the state before the start button. With randomQues the answers, slot and
// sound are set up anew for currentGuess; without it the same layout stays and only the marks and
// frames are reset.
void GuessScreen::PrepareAnsQuestion(bool randomQues) {
    lockAnswer = true;
    StopAllTimers();
    if (audioSource) audioSource->Stop();
    // The player learns its clip while the question is still being asked. By the time of the
    // reveal CheckAnswer has already moved currentGuess to the next question.
    if (GuessVideoPlayer* reveal = player.Get(); reveal && currentGuess) reveal->ChangeVideo(currentGuess->index);
    ShowButton(btnStart, true);
    Show(fadeObj, true);
    Show(choseTextObj, false);
    if (platform::RectTransform* board = boardButtonPos.Get()) {
        Kill(m_boardMove);
        m_boardMove = platform::AnchorMoveYTo(engine().Tweens(), *board, kBoardHiddenY, kBoardMoveTime);
    }
    if (platform::Image* timer = FirstChildImage(timeCoundownImg.Get())) timer->fillAmount = 0;
    Show(timeCoundownImg, false);
    if (platform::Image* bar = FirstChildImage(progressImg.Get())) bar->fillAmount = 0;
    if (randomQues) {
        SetUpQuestion();
        // The test is for a waiting score, not for its value, because 0 right answers is a valid
        // result. It is cleared after use so that it shows once per round.
        if (m_roundScore) {
            if (PopUpScore* score = scorePopUp.Get())
                score->Open(*m_roundScore, static_cast<int>(guessAsset ? guessAsset->content.size() : 0));
            m_roundScore.reset();
        }
    } else {
        for (const auto& ref : guessAnsItems)
            if (GuessAnsItem* item = ref.Get()) item->ResetState();
    }
}

// Moves the position on and stores it, but leaves the screen alone; PrepareAnsQuestion draws the
// new question. From position 25 of 26 the next value 26 wraps to 0 and the round's score is set
// aside.
void GuessScreen::NextQuestion() {
    const size_t count = guessAsset ? guessAsset->content.size() : 0;
    if (count == 0) return;
    currentGuessID = currentGuessID + 1;
    if (static_cast<size_t>(currentGuessID) >= count) {
        currentGuessID = 0;
        // Taken before the counter is zeroed, since the popup opens later, in PrepareAnsQuestion.
        m_roundScore = rightInRound;
        rightInRound = 0;
        SaveRoundRight();
    }
    if (DataUser* user = DataManager::Current<DataUser>()) user->updateCurrentGuessID(currentGuessID);
    currentGuess = guessAsset->content[static_cast<size_t>(currentGuessID)];
}

void GuessScreen::SaveRoundRight() { engine().services().settings->SetInt(kRoundRightKey, rightInRound); }

void GuessScreen::PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Click);
}

void GuessScreen::OnStart() {
    PlayClick();
    platform::AudioSourceComponent* source = audioSource.Get();
    // Leaving before the button is hidden keeps it on screen for a question without sound.
    if (!source || !source->Clip()) return;
    ShowButton(btnStart, false);
    Show(fadeObj, false);
    Kill(tweenCounDownToStart);
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    tweenCounDownToStart = engine().Tweens().DelayedCall(self, kSoundStartDelay, [self] {
        if (self) self->PlayQuestionSound();
    });
}

// The sound from its start, with the bar filling over its length; answering opens at the end.
void GuessScreen::PlayQuestionSound() {
    platform::AudioSourceComponent* source = audioSource.Get();
    if (!source || !source->Clip()) return;
    // Needed for a repeat, which may arrive while the sound is still playing.
    source->Stop();
    source->Play();
    Kill(tweenProgress);
    platform::Image* bar = FirstChildImage(progressImg.Get());
    const double length = source->Clip()->Length();
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    auto done = [self] {
        if (self) self->OpenAnswering();
    };
    // The filling bar doubles as the timer for the end of the sound. Without a bar a plain delay
    // of the same length takes over, so answering opens either way.
    if (bar) {
        bar->fillAmount = 0;
        tweenProgress = platform::FillTo(engine().Tweens(), *bar, 1.0f, length);
        tweenProgress->OnComplete(done);
    } else {
        tweenProgress = engine().Tweens().DelayedCall(self, length, done, platform::TimeMode::Scaled);
    }
}

// Releases the lock that preparing, answering, repeating and the wrong popup set, so presses count
// only from the end of the sound onwards.
void GuessScreen::OpenAnswering() {
    lockAnswer = false;
    Show(choseTextObj, true);
    if (platform::RectTransform* board = boardButtonPos.Get()) {
        Kill(m_boardMove);
        m_boardMove = platform::AnchorMoveYTo(engine().Tweens(), *board, kBoardShownY, kBoardMoveTime);
    }
    StartCountDown();
}

void GuessScreen::StartCountDown() {
    // Stopping an earlier countdown first leaves a single one that can run out.
    Kill(tweenCountDown);
    Show(timeCoundownImg, true);
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    // Running out of time ends in the same popup as a wrong answer, but without the delay and
    // without a wrong mark on a button.
    auto timeUp = [self] {
        if (self) self->OpenWrongPopUp();
    };
    if (platform::Image* timer = FirstChildImage(timeCoundownImg.Get())) {
        timer->fillAmount = 1;
        tweenCountDown = platform::FillTo(engine().Tweens(), *timer, 0.0f, timeCountDown);
        tweenCountDown->OnComplete(timeUp);
    } else {
        tweenCountDown = engine().Tweens().DelayedCall(self, timeCountDown, timeUp, platform::TimeMode::Scaled);
    }
}

// The timer picture stays visible at the level it had reached; hiding it is left to the callers
// that need it.
void GuessScreen::StopCountDown() { Kill(tweenCountDown); }

// The board's movement is not among these: it decides nothing in the game, and whoever moves the
// board next replaces it.
void GuessScreen::StopAllTimers() {
    Kill(tweenProgress);
    Kill(tweenCounDownToStart);
    Kill(tweenCountDown);
    Kill(tweenWrongPopUp);
    Kill(m_bingoDelay);
    Kill(m_revealDelay);
}

void GuessScreen::OpenWrongPopUp() {
    // A popup on its way takes no more answers.
    lockAnswer = true;
    if (PopUpWrong* wrong = wrongPopUp.Get()) wrong->Open();
}

void GuessScreen::CheckAnswer(GuessAnsItem& item) {
    if (lockAnswer || !currentGuess) return;
    // One answer per question: a second press would advance twice and store a level
    // that was never answered.
    lockAnswer = true;
    Show(choseTextObj, false);
    StopCountDown();
    SoundManager* sound = SoundManager::Instance();
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    if (item.numberAnswer == currentTrueAnsIndex) {
        if (sound) sound->PlaySound(ButtonType::RightAns);
        // Read before NextQuestion, which replaces currentGuess; the level stored below must be
        // the one just answered.
        const int answered = currentGuess->index;
        // Counted before NextQuestion, because that closes the round on the last question. With 9
        // right so far, a right last answer gives a score of 10; the other order would report 9
        // and carry the point into the next round.
        ++rightInRound;
        SaveRoundRight();
        // The position advances now, not after the reveal. The pictures and currentTrueAnsIndex
        // still belong to the answered question until SetUpQuestion runs.
        NextQuestion();
        item.RightActive();
        Kill(tweenWrongPopUp);
        platform::SettingsStore& settings = *engine().services().settings;
        // The stored level only rises here, so later rounds do not report it again: with 5 stored,
        // answering 3 changes nothing, while 6 is stored and logged.
        if (settings.GetInt(kLevelMaxKey, 0) < answered) {
            settings.SetInt(kLevelMaxKey, answered);
            if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->LogLevelEvent(std::to_string(answered));
        }
        ShowBingoThenReveal();
    } else {
        if (sound) sound->PlaySound(ButtonType::WrongAns);
        item.FalseActive();
        Kill(tweenWrongPopUp);
        // The position does not move on a wrong answer; the popup's buttons decide between the
        // same question and the next. The lock holds during the delay.
        tweenWrongPopUp = engine().Tweens().DelayedCall(self, kWrongPopUpDelay, [self] {
            if (self) self->OpenWrongPopUp();
        });
    }
}

// The second delay is created when the first one fires. Stopping the first therefore cancels the
// reveal too, but once the popup is open m_revealDelay has to be stopped itself, which is why
// StopAllTimers covers both.
void GuessScreen::ShowBingoThenReveal() {
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    Kill(m_bingoDelay);
    m_bingoDelay = engine().Tweens().DelayedCall(self, kBingoDelay, [self] {
        if (!self) return;
        if (PopUpBingo* bingo = self->bingoPopUp.Get()) bingo->Open();
        self->m_revealDelay = self->engine().Tweens().DelayedCall(self, kRevealDelay, [self] {
            if (!self) return;
            if (GuessVideoPlayer* reveal = self->player.Get()) {
                reveal->ShowPanel(true);
                reveal->PlayVideo();
            }
            AdGate::HideMrec();
        });
    });
}

// Null when no item carries the slot's number; OnHint then does nothing.
GuessAnsItem* GuessScreen::RightItem() const {
    for (const auto& ref : guessAnsItems)
        if (GuessAnsItem* item = ref.Get(); item && item->numberAnswer == currentTrueAnsIndex) return item;
    return nullptr;
}

void GuessScreen::OnRepeat() {
    PlayClick();
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    Rewarded("", [self] {
        if (!self) return;
        // Answers are closed and the countdown stopped before the replay, or the time could run
        // out while the sound plays. When the sound ends OpenAnswering starts a full new
        // countdown.
        self->lockAnswer = true;
        if (platform::RectTransform* board = self->boardButtonPos.Get()) {
            Kill(self->m_boardMove);
            self->m_boardMove = platform::AnchorMoveYTo(self->engine().Tweens(), *board, kBoardHiddenY, kBoardMoveTime);
        }
        self->StopCountDown();
        Show(self->timeCoundownImg, false);
        Show(self->choseTextObj, false);
        self->PlayQuestionSound();
    });
}

void GuessScreen::OnHint() {
    PlayClick();
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    Rewarded("", [self] {
        if (!self) return;
        // The hint leaves the countdown running and the question open.
        if (GuessAnsItem* right = self->RightItem()) right->HintActive(true);
    });
}

void GuessScreen::OnSkip() {
    PlayClick();
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    Rewarded("", [self] {
        if (!self) return;
        self->StopCountDown();
        // A skipped question adds nothing to rightInRound, yet skipping the last one still ends
        // the round and shows its score. NextQuestion goes first because PrepareAnsQuestion lays
        // out whatever currentGuess holds.
        self->NextQuestion();
        self->PrepareAnsQuestion(true);
    });
}

void GuessScreen::OnBack() {
    PlayClick();
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    Interstitial("back_guess", [self] {
        if (!self) return;
        self->PlayClick();
        // Sound and timers end before the screen closes, so nothing of the question carries on
        // behind the home screen.
        self->StopGame();
        self->Close();
        Navigator::Of(self->engine()).OpenHome();
    });
}

void GuessScreen::OnNextQuestion() {
    PlayClick();
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    Rewarded("next_question", [self] {
        if (!self) return;
        // Needed here because a wrong answer or a timeout left the position where it was; after a
        // right answer CheckAnswer has advanced it already.
        self->NextQuestion();
        self->PrepareAnsQuestion(true);
        if (PopUpWrong* wrong = self->wrongPopUp.Get()) wrong->Close();
        AdGate::EndGracePeriod();
    });
}

void GuessScreen::OnPlayAgain() {
    PlayClick();
    platform::Ref<GuessScreen> self = SelfRef<GuessScreen>();
    Interstitial("play_again", [self] {
        if (!self) return;
        // The same question returns with its pictures, right slot and sound unchanged, and waits
        // for the start button again.
        self->PrepareAnsQuestion(false);
        if (PopUpWrong* wrong = self->wrongPopUp.Get()) wrong->Close();
    });
}

}  // namespace brondel
