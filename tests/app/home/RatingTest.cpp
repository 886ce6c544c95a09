/*
 * Covers both rating popups and the review client behind the first. RateUs closes itself after a
 * delay and asks for a review on the fifth star, while RateUI waits for its confirm button and
 * sends the fifth star to the store page. The scripted review service answers only when a test
 * tells it to, first the request and then the launch, and a failure at either step must open the
 * store page. Outcomes are read from the service's recorded requests and the device's opened URLs.
 */
#include <gtest/gtest.h>

#include "app/calls/CallAppFixture.h"
#include "home/PopUpSettings.h"
#include "home/RateUI.h"
#include "home/RateUs.h"
#include "home/ReviewClient.h"
#include "platform/services/scripted/ScriptedReviewService.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {
namespace {

constexpr const char* kStorePage = "market://details?id=com.brondel.app";

class RatingTest : public testing::CallAppFixture {
protected:
    void SetUp() override {
        // Put in place before the base set-up, so that whatever runs there already finds the
        // scripted service.
        platform::InAppReview::Of(engine()).service = &review;
        CallAppFixture::SetUp();
    }
    RateUs& Rate() { return *Hub().Rate; }
    RateUI& Stars() { return *Hub().rateUI; }
    // Works for both popups because each has imgArray and goldStar. A star counts as lit when it
    // shows the gold sprite.
    template <typename Popup>
    static int Gold(const Popup& popup) {
        int gold = 0;
        for (const auto& image : popup.imgArray) gold += image->sprite == popup.goldStar ? 1 : 0;
        return gold;
    }
    int StorePages() const {
        int count = 0;
        // The cast is needed only to call the non-const device(); the URLs are just read.
        for (const std::string& url : const_cast<RatingTest*>(this)->device().OpenedUrls()) count += url == kStorePage ? 1 : 0;
        return count;
    }
    // A fatal assertion in here leaves this helper only, and the calling test carries on with its
    // next line.
    void Offer() {
        Hub().ShowRate();
        Frames(1);
        ASSERT_TRUE(Rate().gameObject().activeSelf());
        ASSERT_EQ(Rate().canvasGroup->alpha, 1.0f);
    }

    platform::ScriptedReviewService review;
};

TEST_F(RatingTest, AStarLightsUpToItselfThenClosesAfterItsDelayAndOnlyTheFifthAsksForAReview) {
    struct Case {
        int star;
        int gold;
        double closesAfter;  // from the tap: the stars 0.5 s, then n x 0.1 + 0.5 + 0.15 s
        size_t reviews;
    };
    // In the formula above, n is 1 for the first and fourth stars, 0.1 + 0.65 = 0.75, and 5 for
    // the fifth, 0.5 + 0.65 = 1.15. The popups therefore close 1.25 s and 1.65 s after the tap.
    const Case cases[] = {{0, 1, 0.5 + 0.75, 0}, {3, 4, 0.5 + 0.75, 0}, {4, 5, 0.5 + 1.15, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        Offer();
        EXPECT_TRUE(Rate().btnClose->gameObject().activeSelf()) << "a way out without a rating";
        EXPECT_EQ(Gold(Rate()), 0);
        // The service keeps its requests over all the cases, so each case compares with the count
        // it started from.
        const size_t before = review.requests().size();
        bool called = false;
        Rate().OnSetup([&] { called = true; });
        Tap(Rate().btnArray[static_cast<size_t>(c.star)]);
        Advance(0.5);
        EXPECT_EQ(Gold(Rate()), c.gold);
        // Stops just short of the closing time: for the first star 1.25 - 0.5 - 0.05 - 0.05 = 0.65
        // s. The next 0.1 s then crosses it.
        Advance(c.closesAfter - 0.5 - 3.0 / 60 - 0.05);
        EXPECT_TRUE(Rate().gameObject().activeSelf());
        Advance(0.1);
        EXPECT_FALSE(Rate().gameObject().activeSelf());
        EXPECT_TRUE(called);
        EXPECT_EQ(review.requests().size(), before + c.reviews);
        // The request is answered and the card finished without an error, so nothing stays pending
        // and no store page opens.
        if (c.reviews) {
            review.AnswerRequest();
            Advance(0.1);
            review.AnswerLaunch();
            Advance(0.1);
        }
    }
    EXPECT_EQ(StorePages(), 0);
}

TEST_F(RatingTest, TheStorePageOpensWhenTheReviewFailsAtEitherStepOrThereIsNoService) {
    ReviewClient& client = *Rate().reviewClient;
    client.StartRequestReview();
    // An answer with a text is a failure, one without is a success. This first attempt fails at
    // the request, so no card is launched.
    review.AnswerRequest("no store");
    Advance(0.1);
    EXPECT_EQ(StorePages(), 1);

    client.StartRequestReview();
    review.AnswerRequest();
    Advance(0.1);
    ASSERT_EQ(review.launches().size(), 1u);
    // The token is that of the second request, so the card is launched with what its own request
    // returned.
    EXPECT_EQ(review.launchedWith().back().token, "review-2");
    EXPECT_EQ(StorePages(), 1) << "nothing opens while the card is up";
    review.AnswerLaunch("card failed");
    Advance(0.1);
    EXPECT_EQ(StorePages(), 2);

    client.StartRequestReview();
    review.AnswerRequest();
    Advance(0.1);
    review.AnswerLaunch();
    Advance(0.1);
    EXPECT_EQ(StorePages(), 2) << "a review that went well opens nothing";

    // With no service there is nothing to wait for, and the client goes to the store page instead.
    platform::InAppReview::Of(engine()).service = nullptr;
    client.StartRequestReview();
    Advance(0.1);
    EXPECT_EQ(StorePages(), 3);
}

TEST_F(RatingTest, TheReviewOutlivesThePopupThatAskedForIt) {
    Offer();
    Tap(Rate().btnArray[4]);
    // Two seconds is longer than the 1.65 s the fifth star takes, so the popup is gone before the
    // answer arrives. The client must still be waiting for it.
    Advance(2.0);
    ASSERT_FALSE(Rate().gameObject().activeSelf());
    review.AnswerRequest("late failure");
    Advance(0.1);
    EXPECT_EQ(StorePages(), 1);
}

// The close control leaves without a rating: no review, no store page, no callback, and
// nothing of the rating runs on afterwards. Once the stars are lit the rating stands, and
// closing only cuts the wait short.
TEST_F(RatingTest, TheCloseControlLeavesWithoutARating) {
    struct Case {
        const char* name;
        int star;           // -1: no star tapped
        double closeAfter;  // from the tap
        bool called;
    };
    // The stars take 0.5 s to light. Closing at 0.2 s drops the rating and its callback; closing
    // at 0.6 s keeps both and only saves the wait until 1.25 s.
    const Case cases[] = {
        {"before any star", -1, 0, false}, {"while the stars light up", 4, 0.2, false}, {"after a low rating", 1, 0.6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer();
        bool called = false;
        Rate().OnSetup([&] { called = true; });
        const size_t reviews = review.requests().size();
        if (c.star >= 0) Tap(Rate().btnArray[static_cast<size_t>(c.star)]);
        Advance(c.closeAfter);
        Tap(Rate().btnClose);
        EXPECT_FALSE(Rate().gameObject().activeSelf());
        // Longer than the longest automatic close, so anything of the rating still running would
        // show up in the checks below.
        Advance(2.0);
        EXPECT_EQ(called, c.called);
        EXPECT_EQ(review.requests().size(), reviews);
    }
    EXPECT_EQ(StorePages(), 0);
}

TEST_F(RatingTest, TheConfirmPopupKeepsTheLastChoiceAndOnlyTheFifthStarOpensTheStorePage) {
    Tap(Home()->btnSetting);
    Tap(Hub().PopUpSettings->btnRateUs);
    Advance(0.4);
    ASSERT_TRUE(Shown(Stars()));
    EXPECT_EQ(Hub().PopUpSettings->Group->alpha, 0.0f);
    EXPECT_FALSE(Stars().btnRate->interactable) << "usable only once a star is chosen";
    // The second tap comes before the first star's animation has finished. Two gold stars and not
    // five prove that the later choice replaces the earlier one; index 1 is stored as a rating of
    // 2.
    Tap(Stars().btnArray[4]);
    Tap(Stars().btnArray[1]);
    Advance(0.5);
    EXPECT_EQ(Gold(Stars()), 2);
    EXPECT_TRUE(Stars().btnRate->interactable);
    Tap(Stars().btnRate);
    EXPECT_EQ(settings().GetInt("rate", 0), 2);
    Advance(1.2);
    EXPECT_EQ(StorePages(), 0);
    EXPECT_EQ(Stars().Group->alpha, 0.0f);

    // The stored rating of 2 does not light any stars when the popup opens again.
    Stars().Open();
    Advance(0.4);
    EXPECT_EQ(Gold(Stars()), 0);
    Tap(Stars().btnArray[4]);
    Advance(0.6);
    Tap(Stars().btnRate);
    EXPECT_EQ(StorePages(), 1);
    EXPECT_EQ(review.requests().size(), 0u) << "this popup goes to the store page, not the review card";
}

}  // namespace
}  // namespace brondel
