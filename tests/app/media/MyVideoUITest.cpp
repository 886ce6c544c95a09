/*
 * Drives the list of recorded videos by taps in a running app: its rows, the confirmation before a
 * delete, the preview player, sharing and the way back. The entries live in the hub's data and the
 * rows are a view of them, so a test that changes the data while the list is open calls
 * BuildRows() before looking at rows again. Most taps are followed by half a second of Advance, so
 * that screens and dialogs have settled before they are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/calls/CallAppFixture.h"
#include "media/DeleteUI.h"
#include "media/MyVideoUI.h"
#include "media/NewVideoUrlManager.h"
#include "platform/media/PictureFile.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/media/synthetic/SyntheticVideoDecoder.h"
#include "platform/services/Localization.h"
#include "platform/storage/Files.h"
#include "platform/ui/Slider.h"

namespace brondel {
namespace {

// The my-videos screen over entries whose files the test writes into the data folder.
class MyVideoUITest : public testing::CallAppFixture {
protected:
    // The base set-up comes first because the calendar and the data folder used below come from
    // the fixture. The date is fixed so that the rows' date lines can be compared as exact text.
    void SetUp() override {
        CallAppFixture::SetUp();
        calendar().Set({2024, 3, 7, 9, 0, 0});
        // An ofstream does not create folders; without this the recordings would silently not be
        // written.
        std::filesystem::create_directories(dataFolder() / "recordings");
    }
    MyVideoUI& Screen() { return *Hub().myVideo; }
    DeleteUI& Confirm() { return *Hub().Delete; }
    PreviewMyVideoUI& Preview() { return *Screen().preview; }
    // A recording on the device: its video (playable by the synthetic decoder) and a thumbnail.
    void AddRecording(int seconds, bool withThumbnail = true) {
        // The file number is the list's length plus one, whereas the entry's name is numbered by
        // the data itself. With three entries left after a delete, the file is video_4 while the
        // entry is Video 5.
        const int number = static_cast<int>(Hub().Data.Videos.size()) + 1;
        const auto video = dataFolder() / "recordings" / ("video_" + std::to_string(number) + ".mp4");
        const auto thumb = dataFolder() / "recordings" / ("image_" + std::to_string(number) + ".png");
        std::ofstream(video) << "stand-in";
        // The file holds only a few words of text, so the decoder has to be told what it contains.
        // The 12.7 is the length in seconds that the preview test reads back, and it is
        // independent of the seconds passed to Add.
        videoCatalog().Add(video, {64, 48, 25.0, 12.7, 440.0});
        if (withThumbnail) {
            // A failed ASSERT leaves only this helper, not the calling test; the entry is then not
            // added.
            ASSERT_TRUE(platform::WritePngFile(platform::Texture(30, 40), thumb, log()));
        }
        // The thumbnail path is stored even when no picture was written, so the case without a
        // thumbnail is a path to an absent file, not an empty path.
        Hub().Data.Add(engine(), video.string(), seconds, thumb.string());
    }
    void OpenList() {
        Hub().OpenMyVideoSence();
        Advance(0.5);
        ASSERT_TRUE(Shown(Screen()));
    }
    // The index counts row objects, including hidden ones left over from a longer list; at()
    // throws when there is no such row.
    MyVideoDispayItem& Row(size_t i) { return *Screen().items.at(i); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const MyVideoItemData& entry : Hub().Data.Videos) names.push_back(entry.Name);
        return names;
    }
    // Only opens the confirmation. Nothing is deleted until a test taps accept.
    void Trash(size_t row) {
        Tap(Row(row).btnTrash);
        Advance(0.5);
        ASSERT_TRUE(Confirm().shown());
    }
};

TEST_F(MyVideoUITest, RowsShowTheNameTheDateAndLengthAndTheThumbnail) {
    AddRecording(5);
    AddRecording(75, false);
    OpenList();
    ASSERT_EQ(Screen().shownRows(), 2u);
    EXPECT_EQ(Row(0).txtVideoName->text, "Video 1");
    EXPECT_EQ(Row(0).txtVideoDes->text, "7 Mar 2024 | 00:05");
    // 75 s is one minute and 15 s, hence 01:15.
    EXPECT_EQ(Row(1).txtVideoDes->text, "7 Mar 2024 | 01:15");
    ASSERT_TRUE(Row(0).thumbnail->texture);
    // 30 is the width of the picture AddRecording wrote, so the texture really came from that
    // file.
    EXPECT_EQ(Row(0).thumbnail->texture->width, 30);
    EXPECT_TRUE(Row(0).thumbnail->enabled());
    // No thumbnail file: the default picture stays.
    EXPECT_FALSE(Row(1).thumbnail->enabled());
    EXPECT_EQ(Row(1).icon->sprite, Row(1).defaultIcon);
    EXPECT_FALSE(Screen().emptyState->activeSelf());
}

// The stored line keeps month-day-year; the row writes the day first, with the month's short
// name in the user's language, and shows a stored line of any other shape as it is.
TEST_F(MyVideoUITest, TheDateLineFollowsTheLanguageAndAnOddStoredLineShowsAsItIs) {
    AddRecording(5);
    // Pushed straight into the list, since Add would write a date line of its own.
    Hub().Data.Videos.push_back({"Video 9", "recorded yesterday", "", ""});
    // As older versions stored a 75 s recording.
    Hub().Data.Videos.push_back({"Video 10", "3-7-2024 | 00:75", "", ""});
    OpenList();
    struct Case {
        const char* locale;
        const char* line;
    };
    constexpr Case kCases[] = {{"fr", "7 mars 2024 | 00:05"}, {"es", "7 mar. 2024 | 00:05"}, {"en", "7 Mar 2024 | 00:05"}};
    // Runs parallel to kCases, so the locales must stay in the same order. The stored 00:75 is
    // read as 75 seconds and shown as 01:15.
    constexpr const char* kLegacy[] = {"7 mars 2024 | 01:15", "7 mar. 2024 | 01:15", "7 Mar 2024 | 01:15"};
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.locale);
        ASSERT_TRUE(platform::Localization::Of(engine()).SelectLocale(c.locale));
        // The line is composed while the rows are built, so a change of language shows only after
        // a rebuild.
        Screen().BuildRows();
        EXPECT_EQ(Row(0).txtVideoDes->text, c.line);
        EXPECT_EQ(Row(1).txtVideoDes->text, "recorded yesterday");
        EXPECT_EQ(Row(2).txtVideoDes->text, kLegacy[i]);
    }
    EXPECT_EQ(Hub().Data.Videos.front().Des, "3-7-2024 | 00:05") << "the stored line is unchanged";
}

TEST_F(MyVideoUITest, ConfirmingDeletesExactlyTheRowAskedForAndItsFilesAndDenyingDeletesNothing) {
    for (int i = 0; i < 3; ++i) AddRecording(4);
    OpenList();
    AddRecording(6);
    // The fourth entry was added while the list was open, so it has no row until this call.
    Screen().BuildRows();
    EXPECT_EQ(Screen().shownRows(), 4u);

    Trash(2);
    Tap(Confirm().denyButton);
    Advance(0.5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Video 1", "Video 2", "Video 3", "Video 4"}));

    // The second trash press is the one a confirmation answers.
    Trash(0);
    Tap(Confirm().denyButton);
    Advance(0.5);
    // A copy, because the delete removes this element from the vector and its two paths are still
    // needed afterwards.
    const MyVideoItemData doomed = Hub().Data.Videos[1];
    Trash(1);
    Tap(Confirm().acceptButton);
    Advance(0.5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Video 1", "Video 3", "Video 4"}));
    EXPECT_FALSE(platform::files::Exists(doomed.Url));
    EXPECT_FALSE(platform::files::Exists(doomed.UrlThumb));
    EXPECT_EQ(Screen().shownRows(), 3u);
    // The fourth row object is kept and only hidden, while the entries after the deleted one move
    // up: row 1 now shows Video 3.
    EXPECT_FALSE(Row(3).gameObject().activeSelf());
    EXPECT_EQ(Row(1).txtVideoName->text, "Video 3");
    EXPECT_FALSE(Confirm().shown());

    // The numbering goes on after a delete, and starts again once the list was emptied.
    AddRecording(3);
    EXPECT_EQ(Names().back(), "Video 5");
    while (!Hub().Data.Videos.empty()) Hub().Data.Remove(engine(), Hub().Data.Videos.front());
    AddRecording(3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Video 1"}));
}

TEST_F(MyVideoUITest, ThePreviewPlaysTheFileWithSoundAndItsBackStopsItAndResetsBothBars) {
    AddRecording(12);
    OpenList();
    Tap(Row(0).btnSelect);
    Advance(0.5);
    ASSERT_TRUE(Preview().shown());
    EXPECT_TRUE(Hub().LockingPopUpMess);
    NewVideoUrlManager& player = *Preview().videoUrlManager;
    EXPECT_EQ(player.Url, Hub().Data.Videos[0].Url);
    EXPECT_EQ(Hub().Data.Current, Hub().Data.Videos[0]);
    player.OnClick_PlayPause();
    Advance(2.0);
    ASSERT_TRUE(player.videoPlayer->isPlaying());
    // The two bars have different ranges: this one takes the decoder's exact 12.7 s, the
    // interactive one a whole 12.
    EXPECT_FLOAT_EQ(player.m_CurrentTimerSlider->maxValue, 12.7f);
    EXPECT_FLOAT_EQ(player.m_InteractiveSlider->maxValue, 12.0f);
    EXPECT_TRUE(player.videoPlayer->audioRouted());
    // Two seconds have passed; asking for more than 1.5 leaves room for the player to start.
    EXPECT_GT(player.m_CurrentTimerSlider->value(), 1.5f);

    Tap(Preview().btnBack);
    Advance(0.5);
    EXPECT_FALSE(Preview().shown());
    EXPECT_FALSE(Hub().LockingPopUpMess);
    EXPECT_FALSE(player.videoPlayer->isPlaying());
    EXPECT_EQ(player.m_CurrentTimerSlider->value(), 0.0f);
    EXPECT_EQ(player.m_InteractiveSlider->value(), 0.0f);
    EXPECT_TRUE(Shown(Screen()));
}

TEST_F(MyVideoUITest, AnEntryWhoseFileIsGoneShowsAsMissingAndIsNeverPlayed) {
    AddRecording(5);
    // Removed before the list opens, so the row already finds the file gone when it is filled.
    std::filesystem::remove(Hub().Data.Videos[0].Url);
    OpenList();
    EXPECT_TRUE(Row(0).fileMissing());
    EXPECT_TRUE(Row(0).missing->activeSelf());
    Tap(Row(0).btnSelect);
    Advance(0.5);
    EXPECT_FALSE(Preview().shown());
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(device().Toasts().empty());
    EXPECT_EQ(device().Toasts().back(), "The video file is missing");
    EXPECT_TRUE(log().Contains("is missing"));
    // It can still be deleted.
    Trash(0);
    Tap(Confirm().acceptButton);
    Advance(0.5);
    EXPECT_TRUE(Hub().Data.Videos.empty());
    EXPECT_TRUE(Screen().emptyState->activeSelf());
}

TEST_F(MyVideoUITest, ShareHandsTheFileToTheSystemOncePerBinding) {
    AddRecording(5);
    OpenList();
    Tap(Row(0).btnShare);
    // The second tap on the same binding is ignored, so a hasty double tap opens one share sheet.
    Tap(Row(0).btnShare);
    Frames(2);
    ASSERT_EQ(device().Intents().size(), 1u);
    EXPECT_EQ(device().Intents()[0].action, "android.intent.action.SEND");
    EXPECT_EQ(device().Intents()[0].data, "file://" + Hub().Data.Videos[0].Url);
    // Rebuilding binds the row again and lets it share once more, which brings the total to two.
    Screen().BuildRows();
    Tap(Row(0).btnShare);
    Frames(2);
    EXPECT_EQ(device().Intents().size(), 2u);
}

TEST_F(MyVideoUITest, BackLeavesThePreviewFirstThenTheListForHome) {
    AddRecording(5);
    OpenList();
    Tap(Row(0).btnSelect);
    Advance(0.5);
    // With the preview open, back closes only the preview and the list stays. The next back, here
    // through the screen's own button, leaves for home.
    Screen().PhysicalBack();
    Advance(0.5);
    EXPECT_FALSE(Preview().shown());
    EXPECT_TRUE(Shown(Screen()));
    Tap(Screen().btnBack);
    Advance(0.5);
    EXPECT_TRUE(Shown(*Home()));
    EXPECT_FALSE(Shown(Screen()));
}

}  // namespace
}  // namespace brondel
