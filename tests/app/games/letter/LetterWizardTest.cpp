/*
 * Plays the letter wizard through its real scene with injected taps, swipes and text, and checks
 * which pages show, what the letter holds and when its timed steps happen. Enter loads the scene
 * and replaces the ad break and the sound effect with recorders; the ad recorder continues at
 * once, so a page change never waits for an ad. AnswerAll leads from the cover to the letter page
 * and is the usual start for tests of the later pages. Input takes effect only as frames run, so
 * the helpers run a few after injecting it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ContentLibrary.h"
#include "framework/EventDispatcher.h"
#include "games/letter/LetterFades.h"
#include "games/letter/Pages.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"
#include "ui/FeatureLinks.h"
#include "ui/UIManager.h"

namespace brondel {
namespace {

using platform::Vector2;

// The letter scene as the app builds it, over a small catalogue of five borders and two
// envelopes; the ad breaks and sounds are recorded instead of played.
class LetterWizardTest : public testing_support::EngineFixture {
protected:
    // The qualified name is needed: inside the class the plain one finds this method, which hides
    // the function that registers the app's scenes.
    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }
    void SetUp() override {
        ContentLibrary& content = engine().State<ContentLibrary>();
        // The catalogue is replaced before Enter() loads the scene, because the border and
        // envelope tiles are made from it.
        content.letterBorders->Data.clear();
        for (const char* id : {"a", "b", "c", "d", "e"})
            content.letterBorders->Data.push_back(
                {false, id, {0, std::string("border_") + id + ".png"}, {0, std::string("icon_") + id + ".png"}});
        content.envelopes->data = {{"red", {0, "red.png"}, {0, "red_fly.png"}, false},
                                   {"blue", {0, "blue.png"}, {0, "blue_fly.png"}, false}};
        // Gives the settings some content, so the check that a letter stores nothing compares more
        // than two empty sets.
        settings().SetInt("kept", 7);
        settings().Save();
        Enter();
    }
    void Enter() {
        LoadScene("Letter");
        FeatureLinks& links = FeatureLinks::Of(engine());
        // Calling then() directly makes the page change part of the same tap. The recorded
        // placements build up over the whole test, also across a second Enter(), so a test sees
        // its requests in order.
        links.adBreak = [this](const std::function<void()>& then, const std::string& placement) {
            placements.push_back(placement);
            then();
        };
        links.effectSound = [this](SoundType type) { sounds.push_back(type); };
        Frames(2);
    }
    // Fetches a page whether it is showing or not, which lets a test prepare or inspect a page
    // before the wizard gets there.
    template <typename T>
    T& Page() {
        T* page = UIManager::Instance()->GetScreen<T>();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    platform::Input& input() { return platform::Input::Of(engine()); }
    Vector2 CentreOf(const platform::Component& c) { return platform::RectOf(c.gameObject()).position(); }
    // Injects a real press at the component's position instead of calling its handler, so a button
    // that is not interactable stays without effect, as it would for a user.
    void Tap(const platform::Component& c) {
        input().InjectPointerDown(0, CentreOf(c));
        input().InjectPointerUp(0, CentreOf(c));
        Frames(3);
    }
    // The move is split in two and spread over frames so that it is seen as a drag and not as a
    // tap. A negative dx goes forward in the wizard, a positive one back.
    void Swipe(Vector2 from, float dx) {
        input().InjectPointerDown(0, from);
        Frames(1);
        input().InjectPointerMove(0, {from.x + dx / 2, from.y});
        Frames(1);
        input().InjectPointerMove(0, {from.x + dx, from.y});
        Frames(1);
        input().InjectPointerUp(0, {from.x + dx, from.y});
        Frames(2);
    }
    // The text goes to the field that has the focus. No caller taps a field first, so these tests
    // also rely on a page focusing its own field when it appears.
    void Type(const std::string& text) {
        input().InjectText(text);
        Frames(2);
    }
    // Which pages show, by name, back to front.
    std::vector<std::string> Showing() {
        std::vector<std::string> names;
        for (const auto& ref : UIManager::Instance()->arrScreens)
            if (ref && ref->isShowing) names.push_back(ref->gameObject().name());
        return names;
    }
    bool Played(SoundType type) const { return std::find(sounds.begin(), sounds.end(), type) != sounds.end(); }
    // From the cover to the letter page with the answers given.
    void AnswerAll(const std::string& name, const std::string& age, bool naughty, const std::string& wish) {
        // The order is fixed: the next buttons of the first three pages work only once that page
        // has its answer. After the last tap the wish page is still fading, so the letter page
        // does not show yet.
        Tap(*Page<Home>().button);
        Type(name);
        Tap(*Page<Page1>().nextButton);
        Type(age);
        Tap(*Page<Page2>().nextButton);
        Tap(*(naughty ? Page<Page3>().naughtyBtn : Page<Page3>().niceBtn));
        Tap(*Page<Page3>().nextButton);
        Type(wish);
        Tap(*Page<Page4>().nextButton);
    }
    std::string Line(const platform::Ref<typewriterUI>& line) { return line->_text->text; }

    std::vector<std::string> placements;
    std::vector<SoundType> sounds;
};

TEST_F(LetterWizardTest, AWholeLetterIsWrittenStampedOnTimeAndNothingIsStored) {
    const auto before = settings().Values();
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page1", "Home"}));
    AnswerAll("Ana B", "12", true, "a red bike and a cat");  // 5 characters, 2 digits, 20 characters
    letter::Letter& letter = *Page<Page5>().letter;
    EXPECT_EQ(letter.infoInput.name, "Ana B");
    // Changed after the answers but before the letter page takes over, so the writing must read
    // the name at that point. The break turns into a space, and the length stays at 5, which keeps
    // the timing below valid.
    letter.infoInput.name = "Ana\nB";  // a name with a line break is written on one line
    EXPECT_EQ(letter.infoInput.age, "12");
    EXPECT_TRUE(letter.infoInput.naughty);
    // The cover makes no request, so the four entries belong to the four next buttons in turn. The
    // second, from the age page, carries the placement "back".
    EXPECT_EQ(placements, (std::vector<std::string>{"next", "back", "next", "next"}));

    // The wish page fades out for a second, then the letter page takes over.
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page4"}));
    // Set while the letter page is still hidden, since the schedule depends on it. At 0.1 s a
    // character, name and sign take 0.5 s each, the age 0.2 s and the wish 2.0 s.
    for (auto* line : {letter.name.Get(), letter.age.Get(), letter.wish.Get(), letter.sign.Get()}) line->timeBtwChars = 0.1f;
    Advance(1.0);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page5"}));
    const double start = Now();
    EXPECT_TRUE(letter.isZoom);

    // dA = 2.0, dW = 3.2, dS = 6.7: the stamp at 8.7 s, the zoom-out at 10.7 s.
    auto advanceTo = [&](double t) { Advance(start + t - Now()); };
    advanceTo(3.1);
    EXPECT_FLOAT_EQ(platform::RectOf(letter.gameObject()).localScale.x, 1.2f);
    EXPECT_EQ(Line(letter.name), "Ana B");
    EXPECT_EQ(Line(letter.age), "12");
    EXPECT_GT(letter.naughtyCheck->color.a, 0.0f);
    EXPECT_EQ(letter.niceCheck->color.a, 0.0f);
    // 8.6 and 8.8 s bracket the stamp at 8.7 s. The letter does not count as written with the
    // stamp alone; that is checked at 11.8 s, about a second after the zoom-out starts.
    advanceTo(8.6);
    EXPECT_EQ(Line(letter.wish), "a red bike and a cat");
    EXPECT_EQ(Line(letter.sign), "Ana B");
    EXPECT_FALSE(Played(SoundType::Stamp));
    advanceTo(8.8);
    EXPECT_TRUE(Played(SoundType::Stamp));
    EXPECT_FALSE(letter.IsWritten());
    advanceTo(11.8);
    EXPECT_TRUE(letter.IsWritten());
    EXPECT_FLOAT_EQ(platform::RectOf(letter.gameObject()).localScale.x, 0.8f);
    EXPECT_EQ(platform::RectOf(letter.gameObject()).anchoredPosition, (Vector2{-200, -15}));

    Tap(*Page<Page5>().nextButton);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page6"}));
    EXPECT_EQ(settings().Values(), before);
}

TEST_F(LetterWizardTest, MissingInputShakesTheNotificationAfterTheAdAndKeepsThePage) {
    Tap(*Page<Home>().button);
    Page1& name = Page<Page1>();
    EXPECT_FALSE(name.nextButton->interactable);
    // The disabled button does not cover every way forward, so the page checks its field again
    // here. The ad is requested before that check, hence one placement although the page stays.
    name.Forward();  // as a left swipe does with an empty field
    EXPECT_EQ(placements, (std::vector<std::string>{"next"}));
    EXPECT_EQ(name.tmpNotif->text, Page1::kNotification);
    Advance(0.2);
    EXPECT_EQ(name.tmpNotif->color.a, 1.0f);
    // By now 1.4 s have passed: the message has faded and the shake must have put the scale back
    // to exactly 1, or repeated warnings would leave it distorted.
    Advance(1.2);
    EXPECT_EQ(name.tmpNotif->color.a, 0.0f);
    EXPECT_EQ(platform::RectOf(name.tmpNotif->gameObject()).localScale, (Vector2{1, 1}));
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page1"}));

    // The wish page's next button is usable while empty, and then explains.
    Type("Bo");
    Tap(*name.nextButton);
    Type("7");
    Tap(*Page<Page2>().nextButton);
    Tap(*Page<Page3>().nextButton);  // no choice yet: not interactable, nothing happens
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page3"}));
    Page<Page3>().Forward();
    EXPECT_EQ(Page<Page3>().tmpNotif->text, Page3::kNotification);
    Tap(*Page<Page3>().niceBtn);
    Tap(*Page<Page3>().nextButton);
    Page4& wish = Page<Page4>();
    EXPECT_TRUE(wish.nextButton->interactable);
    Tap(*wish.nextButton);
    EXPECT_EQ(wish.tmpNotif->text, Page4::kNotification);
    // Longer than the one-second fade that follows an accepted wish, so a page change that had
    // been started by mistake would show up here.
    Advance(2);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page4"}));
}

TEST_F(LetterWizardTest, FieldsKeepTheirLimitsAndTheAgeTakesDigitsOnly) {
    Tap(*Page<Home>().button);
    const std::string longName(40, 'n');
    Type(longName);
    EXPECT_EQ(Page<Page1>().inputField->text(), std::string(30, 'n'));
    EXPECT_EQ(Page<Page1>().limitCharacter->text->text, "<color=#FFD54F>30/30");
    Tap(*Page<Page1>().nextButton);
    // Letters are dropped before the limit of 2 applies: "a1b23" leaves 1, 2 and 3, of which the
    // first two stay. Were letters counted, the field would end up with "1".
    Type("a1b23");
    EXPECT_EQ(Page<Page2>().inputField->text(), "12");
    Tap(*Page<Page2>().nextButton);
    Tap(*Page<Page3>().niceBtn);
    Tap(*Page<Page3>().nextButton);
    Type(std::string(100, 'w'));
    EXPECT_EQ(Page<Page4>().inputField->text(), std::string(80, 'w'));
    EXPECT_EQ(Page<Page1>().limitCharacter->limit, 30);
    EXPECT_EQ(Page<Page2>().limitCharacter->limit, 2);
    EXPECT_EQ(Page<Page4>().limitCharacter->limit, 80);
}

TEST_F(LetterWizardTest, SwipesMovePagesWithAnAdRequestEachAndTheEnvelopeListKeepsItsOwn) {
    Tap(*Page<Home>().button);
    const Vector2 middle{540, 700};
    Swipe(middle, 300);  // to the right on the first page: nothing
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page1"}));
    EXPECT_TRUE(placements.empty());
    // A left swipe needs a filled field just as the button does, so the name comes first.
    Type("Lu");
    Swipe(middle, -300);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page2"}));
    Swipe(middle, 300);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page1"}));
    Swipe(middle, -300);
    EXPECT_EQ(placements, (std::vector<std::string>{"next", "back", "next"}));

    // On the send page a swipe that ends on an envelope tile leaves the page where it is.
    Page6& send = Page<Page6>();
    // Goes to the send page directly, without filling in the pages between. The swipes above ended
    // on Page2, so that is the one to hide.
    UIManager::Instance()->HideScreen<Page2>();
    UIManager::Instance()->ShowScreen<Page6>();
    Frames(2);
    const Vector2 tile = platform::RectOf(send.envelopeList->tfContent->GetChild(0)).position();
    // Starts 150 to the right of the tile and ends on it. Scrolling the list this way must not
    // turn the page, while the same gesture outside the list does.
    Swipe({tile.x + 150, tile.y}, -150);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page6"}));
    Swipe({540, 1200}, 300);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page5"}));
}

TEST_F(LetterWizardTest, TilesFollowTheCatalogueAndChoicesReachTheLetterAndEnvelopes) {
    Page5& letterPage = Page<Page5>();
    platform::GameObject& borders = *letterPage.borderList->tfContent;
    ASSERT_EQ(borders.childCount(), 5u);
    for (size_t index = 0; index < 5; ++index)
        EXPECT_EQ(borders.GetChild(index).GetComponent<letter::ChoseBorder>()->item.id, std::string(1, static_cast<char>('a' + index)));
    EXPECT_EQ(borders.GetChild(2).GetComponent<letter::ChoseBorder>()->borderImage->sprite, "icon_c.png");
    // The handler is called directly because the letter page is not showing and could not be
    // tapped. The tile itself carries the small icon, but the letter receives the full border of
    // that entry.
    borders.GetChild(3).GetComponent<letter::ChoseBorder>()->button->onClick.Invoke();
    EXPECT_EQ(letterPage.letter->border->sprite, "border_d.png");

    Page6& send = Page<Page6>();
    letter::FlyingLetter* flying = send.gameObject().GetComponentInChildren<letter::FlyingLetter>();
    // Listeners have to check what an event carries: a string instead of the expected type, and no
    // payload at all, must both leave the first envelope in place.
    EventDispatcher::Instance().PostEvent(EventID::ChangeEnvelope, std::string("blue"));  // of another type: ignored
    EventDispatcher::Instance().PostEvent(EventID::ChangeEnvelope);
    EXPECT_EQ(send.envelope->customEnvelopeImg->sprite, "red.png");
    // One choice has to reach two places, the envelope on the page and the letter that flies off
    // later, and each takes its own picture of the entry.
    send.envelopeList->tfContent->GetChild(1).GetComponent<letter::ChoseEnvelope>()->button->onClick.Invoke();
    EXPECT_EQ(send.envelope->customEnvelopeImg->sprite, "blue.png");
    EXPECT_EQ(flying->customFlyEnvelopeImg->sprite, "blue_fly.png");
}

TEST_F(LetterWizardTest, StepIndicatorMarksFinishedStepsAndAnimatesTheCurrentPen) {
    letter::CurrentStep& steps = *Page<Page3>().currentStep;
    const std::string untouched = steps.nodes[3]->sprite;
    // Steps count from 1 and nodes from 0, so step 3 finishes nodes 0 and 1, makes node 2 current
    // and leaves node 3 as it was.
    steps.ShowCurrentStepNode(3);
    EXPECT_EQ(steps.nodes[0]->sprite, steps.finishedNode);
    EXPECT_EQ(steps.nodes[1]->sprite, steps.finishedNode);
    EXPECT_EQ(steps.nodes[2]->sprite, steps.currentNode);
    EXPECT_EQ(steps.nodes[3]->sprite, untouched);
    platform::GameObject& pen = steps.nodes[2]->gameObject().GetChild(0);
    EXPECT_TRUE(pen.activeSelf());
    Frames(2);
    EXPECT_TRUE(pen.GetComponent<platform::TweenPlayer>()->IsPlaying());
    steps.StopPenAnimation(3);
    EXPECT_FALSE(pen.GetComponent<platform::TweenPlayer>()->IsPlaying());
}

TEST_F(LetterWizardTest, SendingLocksTheWayBackFliesToTheEndPageAndLeavingGivesAFreshLetter) {
    AnswerAll("Kim", "9", false, "a kite");
    // Long enough for the letter to be written and stamped at its normal typing speed.
    Advance(20);
    Tap(*Page<Page5>().nextButton);
    Page6& send = Page<Page6>();
    Tap(*send.sendButton);
    EXPECT_TRUE(send.seeding);
    // Once sending has begun the back button must do nothing, or the page could change under the
    // running flight.
    Tap(*send.backButton);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page6"}));
    Advance(1.1);
    EXPECT_TRUE(Played(SoundType::FLyLetter));
    // The wait comes from the animation itself, so a new flight length does not break the test;
    // the 0.2 s leave room for the page change.
    Advance(send.flyLetterAnim->GetDuration() + 0.2);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page7"}));
    Page7& end = Page<Page7>();
    Advance(end.flyLetterAnim->GetDuration() + 0.1);
    EXPECT_TRUE(Played(SoundType::Bell));
    EXPECT_TRUE(Played(SoundType::CongratFinish));
    // The sounds come first and the closing panel later, so it must still be hidden here and be at
    // full size 2.6 s on.
    EXPECT_FALSE(end.endgamePanel->gameObject().activeSelf());
    Advance(2.6);
    EXPECT_TRUE(end.endgameBG->activeSelf());
    EXPECT_FLOAT_EQ(end.endgamePanel->localScale.x, 1.0f);

    Tap(*end.homeButton);
    EXPECT_EQ(placements.back(), "back_home");
    Frames(2);
    // Back in the wizard later, the letter is blank again.
    Enter();
    EXPECT_EQ(Page<Page5>().letter->infoInput.name, "");
    EXPECT_EQ(Page<Page1>().inputField->text(), "");
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page1", "Home"}));
}

TEST_F(LetterWizardTest, ResetOriginAlphaRestoresTheWishPageAtOnce) {
    AnswerAll("Jo", "8", false, "a sled");
    Advance(20);
    Tap(*Page<Page5>().backButton);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"Page4"}));
    // The wish page faded out on the way to the letter. Coming back must undo that without a
    // fade-in, so the parts that carry the fade are checked straight after the tap.
    for (size_t index = 0; index < Page<Page4>().gameObject().childCount(); ++index) {
        if (auto* fade = Page<Page4>().gameObject().GetChild(index).GetComponent<letter::FadeOutUI>()) {
            EXPECT_EQ(fade->cvGroup->alpha, 1.0f);
        }
    }
    // Leaving the letter page also wipes what was drawn, so that the next visit starts from an
    // empty sheet.
    EXPECT_EQ(Page<Page5>().letter->stemCheck->color.a, 0.0f);
    // Forward again writes the letter once more.
    Tap(*Page<Page4>().nextButton);
    // The wish is still in its field, so one tap is enough. After the fade the letter is zoomed in
    // and unwritten again, although it had been finished before.
    Advance(1.0);
    EXPECT_FALSE(Page<Page5>().letter->IsWritten());
    EXPECT_TRUE(Page<Page5>().letter->isZoom);
}

}  // namespace
}  // namespace brondel
