#pragma once

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "data/ContentLibrary.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "games/guess/GuessAnsItem.h"
#include "games/guess/GuessScreen.h"
#include "games/guess/GuessVideoPlayer.h"
#include "games/guess/PopUpBingo.h"
#include "games/guess/PopUpWrong.h"
#include "home/HomeUI.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "scenes/UiBuild.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "support/EngineFixture.h"
#include "ui/HUD.h"

namespace brondel::testing {

// Every sound file is a sine of a known length; the question sounds are named after
// their files.
class ToneLoader : public platform::AudioClipLoader {
public:
    double seconds = 1.0;
    // The file is not opened: its path serves just to name the clip when `name` is empty, so
    // "sounds/q3.wav" becomes "q3". The sample count is `seconds` times the mix rate, cut to a
    // whole number.
    platform::AudioClipPtr Load(const std::filesystem::path& path, std::string name) override {
        std::vector<float> samples(static_cast<size_t>(seconds * platform::kMixSampleRate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / platform::kMixSampleRate));
        return platform::AudioClip::FromMono(name.empty() ? path.stem().string() : name, samples);
    }
};

// The call scene reduced to the hub, its home screen and the guess screen as the app
// builds it, over a catalogue of `QuestionCount()` questions: even ones ship their reveal,
// odd ones download it.
class GuessFixture : public testing_support::EngineFixture {
protected:
    // Both the loader and the waits in ListenToQuestion use this length, so a change here keeps
    // them in step.
    static constexpr double kSoundSeconds = 1.0;
    static constexpr double kClipSeconds = 3.0;

    void SetUp() override { Build(); }

    // Read during SetUp rather than in a constructor, so an override in a derived fixture takes
    // effect.
    virtual int QuestionCount() const { return 5; }

    // Kept apart from SetUp so that a test can call it again after a restart. The catalogue is
    // emptied first, or a second run would append the questions twice.
    void Build() {
        auto& guess = *engine().State<ContentLibrary>().guess;
        guess.content.clear();
        for (int i = 0; i < QuestionCount(); ++i) {
            GuessContent q;
            q.index = i;
            q.audioClip = AssetRef{0, "sounds/q" + std::to_string(i) + ".wav"};
            // Odd questions leave `videoClip` empty and are left with `nameVideo`: question 1 is
            // looked for as q1_reveal.mp4 in the data folder.
            if (i % 2 == 0) q.videoClip = AssetRef{0, "clips/q" + std::to_string(i) + ".mp4"};
            q.answerImg = AssetRef{0, "pictures/q" + std::to_string(i) + ".png"};
            q.nameVideo = "q" + std::to_string(i) + "_reveal";
            q.nameCharacter = "Q" + std::to_string(i);
            guess.content.push_back(q);
            // The clips of odd questions are not registered here; a test that wants such a
            // download to arrive adds the entry itself.
            if (i % 2 == 0) videoCatalog().Add(engine().services().contentFolder / q.videoClip.path, {64, 48, 20, kClipSeconds, 0});
        }
        auto loader = std::make_unique<ToneLoader>();
        loader->seconds = kSoundSeconds;
        platform::AudioSystem::Of(engine()).SetLoader(std::move(loader));

        platform::Scene& scene = LoadScene();
        platform::GameObject& dataObject = scene.CreateObject("DataManager");
        // Inactive while the component is added and its lists are filled, so the object becomes
        // active with its assets and user data already in place.
        dataObject.SetActive(false);
        auto& manager = dataObject.AddComponent<DataManager>();
        auto& user = scene.CreateObject("DataUser", &dataObject).AddComponent<DataUser>();
        manager.assetsList = engine().State<ContentLibrary>().Assets();
        manager.gameDatasList = {user.SelfRef<GameData>()};
        dataObject.SetActive(true);
        ads = &scene.CreateObject("AdsManager").AddComponent<AdsManager>();
        scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();

        platform::GameObject& canvas = build::Canvas(scene, "Canvas");
        platform::GameObject& hudObject = build::Stretch(canvas, "HUD");
        // The same order as for the data object: home and guess screen are attached before the HUD
        // is switched on.
        hudObject.SetActive(false);
        hud = &hudObject.AddComponent<HUD>();
        platform::GameObject& home = build::Stretch(hudObject, "HomeUI");
        auto& homeUi = home.AddComponent<HomeUI>();
        homeUi.Group = build::Group(home, 0, false).SelfRef<platform::CanvasGroup>();
        hud->Home = homeUi.SelfRef<HomeUI>();
        showvideo::BuildGuess(hudObject, *hud);
        hudObject.SetActive(true);
        screen = hud->guessScreen.Get();
        Frames(1);
        // Seeded after the first frame, so the draws that follow repeat from run to run. Tests
        // still ask for the right slot instead of assuming a fixed one.
        screen->SeedRandom(7);
    }

    DataUser& User() { return *DataManager::Instance()->GetData<DataUser>(); }

    // Searches by `numberAnswer`, since the order of the list need not be the slot order. An
    // unknown slot throws, which fails the test instead of returning a wrong item.
    GuessAnsItem& Item(int slot) {
        for (const auto& ref : screen->guessAnsItems)
            if (ref->numberAnswer == slot) return *ref;
        throw std::runtime_error("no slot");
    }
    GuessAnsItem& Right() { return Item(screen->currentTrueAnsIndex); }
    // The slot after the right one, wrapping round: with the right answer in slot 3 this gives (3
    // + 1) % 4 = 0. Like Right, it follows the current question, so fetch it again after a new one
    // is drawn.
    GuessAnsItem& Wrong() { return Item((screen->currentTrueAnsIndex + 1) % 4); }
    // Listed in slot order, so comparing two results also compares where the pictures stand.
    std::vector<std::string> Pictures() {
        std::vector<std::string> shown;
        shown.reserve(4);
        for (int slot = 0; slot < 4; ++slot) shown.push_back(Item(slot).shownPicture());
        return shown;
    }

    // Invokes the handler directly, without pointer input or raycasts. A press therefore arrives
    // even under a popup, and a test that expects no effect is testing the screen's own lock.
    void Click(const platform::Ref<platform::Button>& button) { button->onClick.Invoke(); }
    void Answer(GuessAnsItem& item) { item.btnAnswer->onClick.Invoke(); }

    // Start, the 0.5 s wait and the whole sound: answering is open afterwards.
    void ListenToQuestion() {
        Click(screen->btnStart);
        // With the 0.5 s delay and the 1 s sound this is 1.55 s; the last 0.05 s has already run
        // off the answer timer.
        Advance(GuessScreen::kSoundStartDelay + kSoundSeconds + 0.05);
    }

    // A group in the middle of a fade counts as not shown, and so does a missing one.
    static bool Shown(const platform::CanvasGroup* group) { return group && group->alpha > 0.99f; }
    bool BingoShown() const { return Shown(screen->bingoPopUp->canvasGroup.Get()); }
    bool WrongShown() const { return Shown(screen->wrongPopUp->canvasGroup.Get()); }
    bool RevealShown() const { return Shown(screen->player->canvasGroup.Get()); }
    // Looks at the object's own flag and not its parents'. An unset reference reads as inactive.
    bool Active(const platform::Ref<platform::GameObject>& object) const { return object && object->activeSelf(); }
    float BoardY() const { return screen->boardButtonPos->anchoredPosition.y; }

    HUD* hud = nullptr;
    GuessScreen* screen = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace brondel::testing
