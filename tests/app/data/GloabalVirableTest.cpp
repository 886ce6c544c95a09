/*
 * Checks how a GloabalVirable turns stored settings into clip flags when it starts, and that one
 * holder stays in charge when a second is created. StartHolder attaches the component, gives it a
 * clip list and runs one frame. The tests then read the flags from the same shared VideoAsset,
 * because the holder writes into that list and not into a copy. The last test is built only when a
 * content pack folder is defined, and runs the loading scene on that pack.
 */
#include <gtest/gtest.h>

#include "data/ContentPackLoader.h"
#include "data/DataManager.h"
#include "data/GloabalVirable.h"
#include "data/VideoHost.h"
#include "platform/storage/SettingsStore.h"
#include "scenes/SceneList.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class GloabalVirableTest : public testing_support::EngineFixture {
protected:
    void RegisterScenes(platform::SceneManager& scenes) override { brondel::RegisterScenes(scenes); }

    // Clips 0 to 5; 1 and 4 locked; all flags of a fresh catalogue cleared.
    static std::shared_ptr<VideoAsset> SixClips() {
        auto asset = std::make_shared<VideoAsset>();
        for (int i = 0; i < 6; ++i) {
            VideoData v;
            v.index = i;
            v.isLock = i == 1 || i == 4;
            // Clip 0 starts out previewable so that the first-start test can see the flag being
            // cleared; if it were false already, that check would pass with no work done.
            v.isPreview = i == 0;
            asset->dataList.push_back(v);
        }
        return asset;
    }
    GloabalVirable& StartHolder(std::shared_ptr<VideoAsset> clips) {
        LoadScene();
        auto& holder = engine().CreateObject("GloabalVirable").AddComponent<GloabalVirable>();
        // The list has to be in place before the first frame runs, since the flags are worked out
        // during that frame.
        holder.videoDatasList = std::move(clips);
        Frames(1);
        return holder;
    }
};

TEST_F(GloabalVirableTest, FirstStartStoresNewUpdateAndLeavesNoClipWatchedOrPreviewable) {
    auto clips = SixClips();
    StartHolder(clips);
    EXPECT_TRUE(settings().HasKey("new_update"));
    EXPECT_EQ(settings().GetInt("new_update", -1), 0);
    for (const VideoData& v : clips->dataList) {
        SCOPED_TRACE(v.index);
        EXPECT_FALSE(v.isWatched);
        EXPECT_FALSE(v.isPreview);
    }
    EXPECT_FALSE(settings().IsDirty());
}

TEST_F(GloabalVirableTest, StoredLevelTwoMarksTheFirstThreeClipsAndKeepsTheLockedOneLocked) {
    // With new_update already stored, this is set up as a later start and not a first one.
    settings().SetInt("new_update", 0);
    settings().SetInt("0_level", 2);
    settings().SetInt("1_level", 5);  // another mode's level is not read
    auto clips = SixClips();
    StartHolder(clips);
    struct Expected {
        bool lock, watched, preview;
    };
    // The level counts inclusively, so level 2 reaches indexes 0, 1 and 2. Clips 0 and 2 become
    // watched and previewable; clip 1 becomes previewable but stays locked and unwatched. Clips 3
    // to 5 lie beyond the level and get neither flag. Had the 5 under 1_level been read, clip 5
    // would be marked too.
    const Expected expected[] = {{false, true, true},   {true, false, true},  {false, true, true},
                                 {false, false, false}, {true, false, false}, {false, false, false}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const VideoData& v = clips->dataList[static_cast<size_t>(i)];
        EXPECT_EQ(v.isLock, expected[i].lock);
        EXPECT_EQ(v.isWatched, expected[i].watched);
        EXPECT_EQ(v.isPreview, expected[i].preview);
    }
}

TEST_F(GloabalVirableTest, TheFirstHolderWinsAndALaterOneRemovesItself) {
    GloabalVirable& first = StartHolder(SixClips());
    // Held as a Ref, which turns false once the component is destroyed; a plain reference could
    // not be tested after that.
    auto second = engine().CreateObject("GloabalVirable").AddComponent<GloabalVirable>().SelfRef<GloabalVirable>();
    EXPECT_EQ(GloabalVirable::instance(), &first);
    Frames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(GloabalVirable::instance(), &first);
    first.SetVideoAsset(3);
    EXPECT_EQ(first.indexMode, 3);
    ASSERT_NE(first.videoData, nullptr);
    EXPECT_EQ(first.videoData->index, 3);
    // No clip has index 42, so the pointer must become null and not keep pointing at clip 3.
    first.SetVideoAsset(42);
    EXPECT_EQ(first.videoData, nullptr);
}

#ifdef BRONDEL_CONTENT_PACK_DIR
TEST_F(GloabalVirableTest, TheLoadingSceneHoldsTheRealPackAndStartsFetchingFromItsEmbeddedHost) {
    // Set before the scene loads, because loading is what reads the pack.
    engine().services().contentFolder = BRONDEL_CONTENT_PACK_DIR;
    LoadScene("Loading");
    Frames(1);
    GloabalVirable* holder = GloabalVirable::instance();
    ASSERT_NE(holder, nullptr);
    // The trailing slash matters: file names are appended to url as they are, as the request
    // checked below shows.
    EXPECT_EQ(holder->url, FileUrl(std::filesystem::path(BRONDEL_CONTENT_PACK_DIR) / "video-host") + "/");
    ASSERT_NE(holder->scaryCharacter, nullptr);
    EXPECT_EQ(holder->scaryCharacter->GetCount(), 8);
    // Compares addresses: the holder must share the DataManager's asset, so that flags set through
    // one are seen through the other.
    EXPECT_EQ(holder->videoDatasList.get(), DataManager::Instance()->GetAsset<VideoAsset>());
    EXPECT_EQ(holder->videoDatasList->dataList.front().gameMode, GameMode::abc_lore);
    // The first character without a built-in clip is fetched first.
    ASSERT_EQ(web().Requested().size(), 1u);
    EXPECT_EQ(web().Requested()[0], holder->url + "pock_call.mp4");
}
#endif

}  // namespace
}  // namespace brondel
