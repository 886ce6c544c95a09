/*
 * Builds the guess game's widget tree in code and wires it to the components that run it.
 * BuildGuess creates the screen, then passes its root and component through the builders for the
 * stage, the board and the popups, which attach components and leave on the screen the handles it
 * needs. Later siblings draw over earlier ones, so the order of creation is also the layering:
 * fade, stage, bars, board, header, popups. Positions count from the parent's centre with y
 * growing upwards, except for the board, which hangs on the bottom edge. The hub gets its handle
 * last, once the screen is complete.
 */
#include <array>
#include <memory>

#include "framework/Prefab.h"
#include "games/guess/AudioVisualizer.h"
#include "games/guess/GuessAnsItem.h"
#include "games/guess/GuessScreen.h"
#include "games/guess/GuessVideoPlayer.h"
#include "games/guess/PopUpBingo.h"
#include "games/guess/PopUpScore.h"
#include "games/guess/PopUpWrong.h"
#include "games/guess/Spectrum.h"
#include "games/guess/SpectrumElement.h"
#include "media/PictureGate.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Texture.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RawImage.h"
#include "scenes/UiBuild.h"
#include "scenes/game/GameBuild.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

namespace {

using platform::GameObject;
using platform::Vector2;
using namespace build;
// The bars share a strip 720 wide, so each gets a step of 30: 18 of bar and 12 of gap. A larger
// count thins both in proportion.
constexpr int kVisualizerBars = 24;
// The parts of an answer are sized as offsets from this. The button comes out 240 wide on the
// board's fixed pitch of 260, so raising this by more than 20 makes neighbours overlap unless kX
// in BuildBoard is widened too.
constexpr float kAnswerSize = 220;

// A rounded card stretched over its object, taking no taps.
void Panel(GameObject& object, const char* sprite, platform::Color tint) {
    platform::Image& image = Picture(object, sprite, tint);
    image.preserveAspect = false;
    image.raycastTarget = false;
}

// Adds just the tap behaviour. The picture that the caller puts on the same object is the surface
// to hit, which is why the icons laid over it have raycastTarget switched off.
platform::Button& PlainButton(GameObject& object) { return object.AddComponent<platform::Button>(); }

// The header's pills: a fingertip high.
constexpr float kPillHeight = 126;

// A pill button with an icon and a label, the app's look for secondary controls.
platform::Button& PillButton(GameObject& parent, const char* name, Vector2 size, Vector2 position, const char* colour, const char* icon,
                             const char* label, float fontSize = 40) {
    GameObject& object = Node(parent, name, size, position);
    Picture(object, "pictures/ui/pill.png", Hex(colour)).preserveAspect = false;
    // Icon and label follow from the pill's size. For 640 by 140 the icon is 77 square, centred at
    // x -250; the label then runs from -201.5 to 290, a box 491.5 wide centred on 44.25. Without
    // an icon it would start at -280.
    const float iconSize = size.y * 0.55f;
    // The label fills what the icon leaves, so the two never overlap.
    float left = -size.x / 2 + 40;
    if (icon) {
        const float iconX = -size.x / 2 + size.y * 0.5f;
        Picture(Node(object, "Icon", {iconSize, iconSize}, {iconX, 0}), icon).raycastTarget = false;
        left = iconX + iconSize / 2 + 10;
    }
    const float right = size.x / 2 - 30;
    platform::Text& text = Localized(Node(object, "Label", {right - left, size.y}, {(left + right) / 2, 0}), label, fontSize, kWhite);
    text.bold = true;
    return PlainButton(object);
}

// A rounded track with a coloured fill as its first child.
GameObject& Bar(GameObject& parent, const char* name, Vector2 size, Vector2 position, const char* colour) {
    // The caller gets the track back, not the fill, so code that moves the bar has to reach the
    // fill as child 0. Whatever else goes on the track must be added afterwards to keep that
    // index.
    GameObject& track = Node(parent, name, size, position);
    platform::Image& back = Picture(track, "pictures/ui/pill.png", Hex("#ffffff", 0.18f));
    back.preserveAspect = false;
    back.raycastTarget = false;
    platform::Image& fill = Picture(Node(track, "Fill", size), "pictures/ui/pill.png", Hex(colour));
    fill.preserveAspect = false;
    // Progress cuts the picture by fillAmount, 0 being empty and 1 full, instead of resizing the
    // object, so the pill's rounded end is not squeezed at small values.
    fill.filled = true;
    fill.fillMethod = platform::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    return track;
}

PrefabRef SpectrumBarTemplate() {
    // BuildStage hands this template to Spectrum. The quad spans -1.8 to 1.8 across and starts at
    // y 0, so stretching it in y leaves its foot in place. Under the spectrum's scale of 2 an
    // unstretched bar measures 7.2 by 8.
    return Prefab::Make("SpectrumElement", [](GameObject& root) {
        platform::RectTransform& rect = platform::RectOf(root);
        rect.sizeDelta = {4, 4};
        auto& graphic = root.AddComponent<platform::MeshGraphic>();
        graphic.color = Hex("#ffd23f");
        graphic.raycastTarget = false;
        // A thin bar standing on the circle; its upper half stretches outwards.
        graphic.mesh = platform::Mesh::Quad({-1.8f, 0, 3.6f, 4});
        root.AddComponent<SpectrumElement>();
    });
}

void BuildStage(GameObject& root, GuessScreen& screen) {
    GameObject& stage = Node(root, "Stage", {760, 760}, {0, 330});
    // The question's sound: the visualisers read what this source plays.
    GameObject& sound = Node(stage, "QuestionSound", {10, 10});
    auto& source = sound.AddComponent<platform::AudioSourceComponent>();
    screen.audioSource = source.SelfRef<platform::AudioSourceComponent>();

    GameObject& spectrumObject = Node(stage, "Spectrum", {10, 10});
    platform::RectOf(spectrumObject).localScale = {2.0f, 2.0f};
    // Off while the component is added and filled in, so that audioSource and elementTemplate are
    // in place before the object goes live again below.
    spectrumObject.SetActive(false);
    auto& spectrum = spectrumObject.AddComponent<Spectrum>();
    spectrum.audioSource = source.SelfRef<platform::AudioSourceComponent>();
    spectrum.elementTemplate = SpectrumBarTemplate();
    spectrumObject.SetActive(true);

    Picture(Node(stage, "Glow", {420, 420}), "pictures/ui/circle.png", Hex("#ffffff", 0.12f)).raycastTarget = false;
    Picture(Node(stage, "Disc", {360, 360}), "pictures/ui/circle.png", Hex("#f59e0b")).raycastTarget = false;
    Picture(Node(stage, "Speaker", {200, 200}, {10, 0}), "pictures/guess/ui/speaker.png").raycastTarget = false;

    // The UI bars sit under the stage and grow upwards.
    GameObject& visualizerObject = Node(sound, "AudioVisualizer", {720, 10}, {0, -400});
    // The row gets no handle to the source; it is a child of the object that carries it, so keep
    // that parent. Its base is at y -70 on the screen, and a bar at the full 60 ends at -10, well
    // below the disc's edge at 150.
    auto& visualizer = visualizerObject.AddComponent<AudioVisualizer>();
    visualizer.visualizerColor = Hex("#7dd3fc");
    visualizer.minHeight = 12;
    visualizer.maxHeight = 60;
    const float step = 720.0f / kVisualizerBars;
    for (int i = 0; i < kVisualizerBars; ++i) {
        GameObject& bar =
            Node(visualizerObject, "Bar" + std::to_string(i), {step * 0.6f, 12}, {-360 + step * (static_cast<float>(i) + 0.5f), 0});
        // Bar centres run from -345 for bar 0 to 345 for bar 23. The pivot at the foot keeps the
        // base still as the height changes; a central pivot would make the bar grow downwards as
        // well.
        platform::RectOf(bar).pivot = {0.5f, 0};
        Fill(bar, Hex("#7dd3fc")).raycastTarget = false;
        bar.AddComponent<AudioVisualizerObj>();
    }
}

// Builds one answer, a round button with a name under it, and returns the component for the caller
// to list. The slot counts from 0 and becomes numberAnswer. Avatar and name start empty.
GuessAnsItem& BuildAnswer(GameObject& board, int slot, Vector2 position) {
    GameObject& object = Node(board, "GuessAnsItem" + std::to_string(slot), {kAnswerSize + 20, kAnswerSize + 90}, position);
    auto& item = object.AddComponent<GuessAnsItem>();
    item.numberAnswer = slot;
    item.defaultColor = Hex("#ffffff");
    item.rightColor = Hex("#22c55e");

    // The object is 310 tall, so raising the 240 button by 35 sets its top flush with the object's
    // top at 155 and leaves the lowest 70 for the name.
    GameObject& button = Node(object, "btnAnswer", {kAnswerSize + 20, kAnswerSize + 20}, {0, 35});
    Picture(button, "pictures/ui/circle.png", Hex("#ffffff", 0.15f));
    item.btnAnswer = PlainButton(button).SelfRef<platform::Button>();
    platform::Image& avatar = Picture(Node(button, "imgAvatar", {kAnswerSize - 16, kAnswerSize - 16}), "");
    avatar.ellipse = true;
    avatar.raycastTarget = false;
    item.imgAvatar = avatar.SelfRef<platform::Image>();
    platform::Image& border = Picture(Node(button, "borderImg", {kAnswerSize + 8, kAnswerSize + 8}), "pictures/guess/ui/ring.png");
    border.raycastTarget = false;
    item.borderImg = border.SelfRef<platform::Image>();

    // The right and wrong marks share one corner and both start off. If both were on, the wrong
    // mark would cover the right one, as it is added later.
    GameObject& right = Node(button, "rightObj", {90, 90}, {80, -80});
    Picture(right, "pictures/ui/circle.png", Hex("#22c55e")).raycastTarget = false;
    Picture(Node(right, "Icon", {60, 60}), "pictures/guess/ui/check.png").raycastTarget = false;
    right.SetActive(false);
    item.rightObj = right.SelfRef();
    GameObject& wrong = Node(button, "wrongObj", {90, 90}, {80, -80});
    Picture(wrong, "pictures/ui/circle.png", Hex("#ef4444")).raycastTarget = false;
    Picture(Node(wrong, "Icon", {56, 56}), "pictures/ui/icon_close.png").raycastTarget = false;
    wrong.SetActive(false);
    item.wrongObj = wrong.SelfRef();

    GameObject& name = Node(object, "txtName", {kAnswerSize + 30, 60}, {0, -(kAnswerSize + 90) / 2 + 28});
    platform::Text& label = Localized(name, "", 34, kWhite);
    label.bold = true;
    // Localized returns the text, while the item needs the LocalizedString beside it. The result
    // is used at once, so this counts on Localized having put that component on the same object.
    item.txtName = name.GetComponent<platform::LocalizedString>()->SelfRef<platform::LocalizedString>();
    return item;
}

void BuildBoard(GameObject& root, GuessScreen& screen) {
    // Anchored at the bottom edge: -300 is out of view; shown, the row stands above the banner.
    GameObject& board = Node(root, "boardButtonPos", {1040, 360});
    platform::RectTransform& rect = platform::RectOf(board);
    // With both anchors at the bottom centre, y is the height of the board's middle over the
    // screen's lower edge. The card is 360 tall, so at -300 its top is at -120, still below the
    // edge.
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    rect.anchoredPosition = {0, GuessScreen::kBoardHiddenY};
    screen.boardButtonPos = rect.SelfRef<platform::RectTransform>();
    Panel(Stretch(board, "Panel"), gamebuild::CardPicture({1040, 360}).c_str(), Hex("#1e1340", 0.55f));
    constexpr std::array<float, 4> kX = {-390, -130, 130, 390};
    // Answers are appended from left to right, so an item's index in guessAnsItems equals its
    // numberAnswer as long as the list starts empty.
    for (int slot = 0; slot < 4; ++slot)
        screen.guessAnsItems.push_back(BuildAnswer(board, slot, {kX[static_cast<size_t>(slot)], 0}).SelfRef<GuessAnsItem>());
}

// The popup's object stays active and is hidden by its group, which starts at 0. The wrong, reveal
// and score panels begin the same way.
void BuildBingo(GameObject& root, GuessScreen& screen) {
    GameObject& popup = Stretch(root, "PopUpBingo");
    auto& bingo = popup.AddComponent<PopUpBingo>();
    bingo.canvasGroup = Group(popup, 0, false).SelfRef<platform::CanvasGroup>();
    Fill(Stretch(popup, "Dim"), Hex("#0b0620", 0.6f));

    GameObject& board = Node(popup, "boardRect", {820, 620}, {0, 120});
    // A card drawn in its own proportions: a square one stretched has bulging corners.
    Panel(Stretch(board, "Panel"), gamebuild::CardPicture({820, 620}).c_str(), Hex("#ffffff"));
    // The card is 620 tall, so y 310 centres the badge on its top edge, with half of it standing
    // out above.
    Picture(Node(board, "Badge", {260, 260}, {0, 310}), "pictures/ui/circle.png", Hex("#f59e0b")).raycastTarget = false;
    Picture(Node(board, "Star", {170, 170}, {0, 315}), "pictures/guess/ui/star.png").raycastTarget = false;
    Localized(Node(board, "Title", {760, 140}, {0, 60}), "Bingo!", 120, Hex("#7c3aed")).bold = true;
    Localized(Node(board, "Subtitle", {760, 80}, {0, -80}), "You guessed it!", 56, Hex("#3b2a66"));
    bingo.boardRect = platform::RectOf(board).SelfRef<platform::RectTransform>();

    // The emitter sits 20 above the top of a 1920 high screen and is 1100 wide, so pieces enter
    // from outside across the full width. A run gives 90 at once and 60 a second for 1.5 seconds,
    // about 180, and the last fade some 4.7 seconds after the start. It is off and has playOnAwake
    // cleared, so nothing falls until PopUpBingo's handle is used.
    GameObject& confetti = Node(popup, "conffeti", {10, 10}, {0, 980});
    auto& particles = confetti.AddComponent<platform::ParticleSystem>();
    particles.playOnAwake = false;
    particles.loop = false;
    particles.duration = 1.5f;
    particles.burst = 90;
    particles.emissionRate = 60;
    particles.startLifetime = 3.2f;
    particles.emitArea = {1100, 20};
    particles.startSpeed = {150, 520};
    particles.direction = -90;
    particles.spread = 70;
    particles.gravity = 420;
    particles.startSize = {26, 14};
    particles.maxSpin = 420;
    particles.colors = {Hex("#ff6b6b"), Hex("#ffd43b"), Hex("#69db7c"), Hex("#4dabf7"), Hex("#da77f2"), Hex("#ffa94d")};
    confetti.SetActive(false);
    bingo.conffeti = confetti.SelfRef();
    screen.bingoPopUp = bingo.SelfRef<PopUpBingo>();
}

void BuildWrong(GameObject& root, GuessScreen& screen) {
    GameObject& popup = Stretch(root, "PopUpWrong");
    auto& wrong = popup.AddComponent<PopUpWrong>();
    wrong.canvasGroup = Group(popup, 0, false).SelfRef<platform::CanvasGroup>();
    Fill(Stretch(popup, "Dim"), Hex("#0b0620", 0.6f));

    // The card waits at kGoneY, separate from the group's fade, so PopUpWrong needs both handles:
    // the group for the whole popup and the rect for moving the card.
    GameObject& board = Node(popup, "board", {860, 980}, {0, PopUpWrong::kGoneY});
    Panel(Stretch(board, "Panel"), gamebuild::CardPicture({860, 980}).c_str(), Hex("#ffffff"));
    platform::Image& reaction = Picture(Node(board, "tavrelReactionImg", {300, 300}, {0, 300}), "pictures/guess/ivo_guess.png");
    reaction.ellipse = true;
    reaction.raycastTarget = false;
    wrong.tavrelReactionImg = reaction.SelfRef<platform::Image>();
    Localized(Node(board, "Title", {800, 120}, {0, 70}), "Oops!", 100, Hex("#ef4444")).bold = true;
    Localized(Node(board, "Subtitle", {780, 90}, {0, -40}), "Not this time. Try again?", 46, Hex("#3b2a66"));
    wrong.btnNextQuestion =
        PillButton(board, "btnNextQuestion", {640, 140}, {0, -200}, "#7c3aed", "pictures/guess/ui/skip.png", "Next question")
            .SelfRef<platform::Button>();
    wrong.btnPlayAgain = PillButton(board, "btnPlayAgain", {640, 140}, {0, -370}, "#15803d", "pictures/guess/ui/repeat.png", "Play again")
                             .SelfRef<platform::Button>();
    wrong.board = platform::RectOf(board).SelfRef<platform::RectTransform>();
    screen.wrongPopUp = wrong.SelfRef<PopUpWrong>();
}

void BuildReveal(GameObject& root, GuessScreen& screen) {
    GameObject& panel = Stretch(root, "GuessVideoPlayer");
    auto& reveal = panel.AddComponent<GuessVideoPlayer>();
    reveal.canvasGroup = Group(panel, 0, false).SelfRef<platform::CanvasGroup>();
    Fill(Stretch(panel, "Dim"), Hex("#0b0620", 0.85f));

    GameObject& frame = Node(panel, "Frame", {700, 1224}, {0, 90});
    Fill(Stretch(frame, "Border"), Hex("#f59e0b")).raycastTarget = false;
    Fill(Node(frame, "ScreenBack", {660, 1174}), Hex("#140c2e")).raycastTarget = false;
    GameObject& screenObject = Node(frame, "VideoScreen", {660, 1174});
    // One texture joins the two components: the player writes its frames into it and the RawImage
    // draws it. Giving either a different texture would leave the picture without the clip.
    auto texture = std::make_shared<platform::Texture>();
    auto& picture = screenObject.AddComponent<platform::RawImage>();
    picture.texture = texture;
    picture.raycastTarget = false;
    screenObject.AddComponent<PictureGate>().cropToFill = true;
    auto& player = screenObject.AddComponent<platform::VideoPlayerComponent>();
    // No clip is named here, so the player must not start by itself; GuessVideoPlayer gets its
    // handle for that.
    player.playOnAwake = false;
    player.SetTargetTexture(texture);
    reveal.videoPlayer = player.SelfRef<platform::VideoPlayerComponent>();

    // The answer's name line above the clip, on a ground of its own so the dimmed header
    // does not show through.
    GameObject& ground = Node(panel, "RevealName", {900, 150}, {0, 800});
    Panel(ground, "pictures/ui/pill.png", Hex("#2e1b66"));
    GameObject& name = Node(ground, "Text", {820, 120});
    Localized(name, "It's {0}!", 76, Hex("#fcd34d")).bold = true;
    reveal.revealName = name.GetComponent<platform::LocalizedString>()->SelfRef<platform::LocalizedString>();

    // Added after the video screen, so it lies over the picture. It is left switched on and stays
    // unseen through the panel's group.
    GameObject& loading = Node(frame, "loading", {300, 300});
    Picture(loading, "pictures/ui/circle.png", Hex("#ffffff", 0.2f)).raycastTarget = false;
    Localized(Node(loading, "Label", {300, 80}), "Loading...", 44, kWhite);
    reveal.loading = loading.SelfRef();

    platform::Button& next =
        PillButton(panel, "btnNextQuestion", {560, 150}, {0, -650}, "#7c3aed", "pictures/guess/ui/skip.png", "Next", 52);
    // The button starts hidden, apart from the panel's group, so showing the panel does not bring
    // it up; its object has to be switched on as well.
    next.gameObject().SetActive(false);
    reveal.btnNextQuestion = next.SelfRef<platform::Button>();
    screen.player = reveal.SelfRef<GuessVideoPlayer>();
}

// After the last question of a round: the count of right answers over the next round's
// first question.
void BuildScore(GameObject& root, GuessScreen& screen) {
    GameObject& popup = Stretch(root, "PopUpScore");
    auto& score = popup.AddComponent<PopUpScore>();
    score.canvasGroup = Group(popup, 0, false).SelfRef<platform::CanvasGroup>();
    Fill(Stretch(popup, "Dim"), Hex("#0b0620", 0.7f));
    GameObject& board = Node(popup, "board", {820, 700}, {0, 80});
    Panel(Stretch(board, "Panel"), gamebuild::CardPicture({820, 700}).c_str(), Hex("#ffffff"));
    Picture(Node(board, "Badge", {260, 260}, {0, 350}), "pictures/ui/circle.png", Hex("#7c3aed")).raycastTarget = false;
    Picture(Node(board, "Star", {170, 170}, {0, 355}), "pictures/guess/ui/star.png").raycastTarget = false;
    Localized(Node(board, "Title", {780, 110}, {0, 160}), "Round complete!", 68, Hex("#7c3aed")).bold = true;
    GameObject& line = Node(board, "txtScore", {760, 100}, {0, 30});
    // The two placeholders take the number of right answers and the number of questions, so the
    // LocalizedString is kept, not the finished text.
    Localized(line, "{0} of {1} right", 64, Hex("#3b2a66")).bold = true;
    score.txtScore = line.GetComponent<platform::LocalizedString>()->SelfRef<platform::LocalizedString>();
    score.btnContinue = PillButton(board, "btnContinue", {640, 140}, {0, -180}, "#15803d", "pictures/guess/ui/repeat.png", "Play again")
                            .SelfRef<platform::Button>();
    screen.scorePopUp = score.SelfRef<PopUpScore>();
}

}  // namespace

// The question stage with its spectrum, the sound bar, the answer timer, the board of
// four answers, the result popups and the reveal panel.
void BuildGuess(GameObject& hud, HUD& hub) {
    GuessScreen& screen = Screen<GuessScreen>(hud, "GuessScreen", "pictures/ui/bg_home.png");
    GameObject& root = screen.gameObject();
    // Whether the screen takes input is its group's raycast flag, set by opening and closing.
    screen.Group->interactable = true;
    screen.timeCountDown = 10.0f;

    // Dims the screen until the sound is asked for; the stage stays bright above it, so the
    // speaker reads as what the button plays, and the button waits where the answers come.
    GameObject& fade = Stretch(root, "fadeObj");
    Fill(fade, Hex("#0b0620", 0.55f));
    // The board counts y from the bottom edge, this button from the centre of a 1920 high screen;
    // taking off 960 turns one into the other, so the button is centred where the shown board will
    // be.
    platform::Button& start = PillButton(fade, "btnStart", {720, 180}, {0, -960 + GuessScreen::kBoardShownY}, "#15803d",
                                         "pictures/guess/ui/play.png", "Tap to hear the sound", 46);
    screen.btnStart = start.SelfRef<platform::Button>();
    screen.fadeObj = fade.SelfRef();

    BuildStage(root, screen);
    GameObject& progress = Bar(root, "progressImg", {760, 34}, {0, -150}, "#7dd3fc");
    screen.progressImg = progress.SelfRef();
    GameObject& timer = Bar(root, "timeCoundownImg", {760, 34}, {40, -220}, "#f97316");
    // The timer bar is shifted right by 40 to make room: its left end is at -340 and the clock
    // spans -410 to -350, a gap of 10. The clock is added after Bar returns, so the fill stays
    // child 0.
    Picture(Node(timer, "Clock", {60, 60}, {-420, 0}), "pictures/guess/ui/clock.png").raycastTarget = false;
    timer.SetActive(false);
    screen.timeCoundownImg = timer.SelfRef();
    GameObject& prompt = Node(root, "choseTextObj", {1000, 90}, {0, -310});
    Localized(prompt, "Who made this sound?", 58, kWhite).bold = true;
    prompt.SetActive(false);
    screen.choseTextObj = prompt.SelfRef();
    BuildBoard(root, screen);

    // At y 795 and 330 tall, the header reaches from 630 to 960, flush with the top. Its three
    // pills are 330 wide on a pitch of 350, which leaves gaps of 20 and ends the row at 515 of the
    // 540 on each side.
    GameObject& header = Node(root, "Header", {1080, 330}, {0, 795});
    GameObject& back = Node(header, "btnBack", {130, 130}, {-440, 60});
    Picture(back, "pictures/ui/circle.png", Hex("#ffffff", 0.18f));
    Picture(Node(back, "Icon", {80, 80}), "pictures/ui/icon_back.png").raycastTarget = false;
    screen.btnBack = PlainButton(back).SelfRef<platform::Button>();
    Localized(Node(header, "Title", {700, 110}, {0, 70}), "Guess who?", 84, kWhite).bold = true;
    GameObject& counter = Node(header, "txtQuestion", {700, 60}, {0, -5});
    Localized(counter, "Question {0} of {1}", 40, Hex("#e8ddff"));
    screen.txtQuestion = counter.GetComponent<platform::LocalizedString>()->SelfRef<platform::LocalizedString>();
    screen.btnRepeat =
        PillButton(header, "btnRepeat", {330, kPillHeight}, {-350, -110}, "#1d4ed8", "pictures/guess/ui/repeat.png", "Repeat", 38)
            .SelfRef<platform::Button>();
    screen.btnHint = PillButton(header, "btnHint", {330, kPillHeight}, {0, -110}, "#b45309", "pictures/guess/ui/hint.png", "Hint", 38)
                         .SelfRef<platform::Button>();
    screen.btnSkip = PillButton(header, "btnSkip", {330, kPillHeight}, {350, -110}, "#be185d", "pictures/guess/ui/skip.png", "Skip", 38)
                         .SelfRef<platform::Button>();

    // The popups come last so that their dims cover the header and its buttons too.
    BuildBingo(root, screen);
    BuildWrong(root, screen);
    BuildReveal(root, screen);
    BuildScore(root, screen);
    hub.guessScreen = screen.SelfRef<GuessScreen>();
}

}  // namespace brondel::showvideo
