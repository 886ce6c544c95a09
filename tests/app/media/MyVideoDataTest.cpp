#include <gtest/gtest.h>

#include <fstream>

#include <sqlite3.h>

#include "media/MyVideoData.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/Recorder.h"
#include "platform/storage/Files.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class MyVideoDataTest : public testing_support::EngineFixture {
protected:
    // A file the app must never delete: beside the data folder, not in it.
    std::filesystem::path Outside(const std::string& name) {
        std::filesystem::path path = dataFolder().parent_path() / (dataFolder().filename().string() + "-" + name);
        std::ofstream(path) << "not the app's";
        m_outside.push_back(path);
        return path;
    }
    ~MyVideoDataTest() override {
        for (const auto& path : m_outside) std::filesystem::remove(path);
    }
    std::vector<std::filesystem::path> m_outside;

    // What is on the disk now, as the next start would read it.
    std::string StoredList() {
        platform::Logger quiet;
        platform::SqliteSettingsStore onDisk(dataFolder() / "settings.sqlite3", quiet);
        return onDisk.GetString(MyVideoData::kKey);
    }
    std::filesystem::path Recording(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = dataFolder() / MyVideoData::kFolder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << bytes;
        return path;
    }
    // Files reading "whole" are playable videos of 4 s; anything else is not.
    void ProbeByContent() {
        platform::MediaSystem::Of(engine()).SetClipProbe([](const std::filesystem::path& file) {
            const bool whole = platform::files::ReadAll(file).value_or("") == "whole";
            return platform::ClipCheck{whole, whole ? "" : "cut short", whole ? 4.0 : 0.0};
        });
    }
};

// A stored entry can name any path; deleting it deletes only what lies in the data folder.
TEST_F(MyVideoDataTest, RemovingAnEntryDeletesOnlyFilesInsideTheDataFolder) {
    const std::filesystem::path video = dataFolder() / "rec1.mp4";
    const std::filesystem::path thumb = dataFolder() / "rec1.png";
    std::ofstream(video) << "v";
    std::ofstream(thumb) << "t";
    const std::filesystem::path elsewhere = Outside("photo.jpg");
    const std::filesystem::path climbing = Outside("climb.mp4");
    const std::filesystem::path linkTarget = Outside("linked.mp4");
    const std::filesystem::path otherThumb = Outside("thumb.png");
    // The link lies inside the data folder but leads out of it, so the path has to be resolved to
    // tell.
    std::filesystem::create_symlink(linkTarget, dataFolder() / "link.mp4");

    MyVideoData data;
    data.Add(engine(), video.string(), 5, thumb.string());
    data.Add(engine(), elsewhere.string(), 5, "");
    data.Add(engine(), (dataFolder() / ".." / climbing.filename()).string(), 5, otherThumb.string());
    data.Add(engine(), (dataFolder() / "link.mp4").string(), 5, "");
    while (!data.Videos.empty()) data.Remove(engine(), data.Videos.front());

    EXPECT_FALSE(platform::files::Exists(video));
    EXPECT_FALSE(platform::files::Exists(thumb));
    for (const auto& kept : {elsewhere, climbing, linkTarget, otherThumb}) {
        SCOPED_TRACE(kept.string());
        EXPECT_TRUE(platform::files::Exists(kept));
    }
    // Four paths lead outside: the photo, the climbing path with its thumbnail, and the link.
    EXPECT_EQ(log().Count("is outside the data folder; the entry was removed and the file left alone"), 4u);
    // Emptying the list leaves the count of the four adds in place.
    EXPECT_EQ(data.Index, 4);
}

// A kill right after a delete must not leave an entry whose file is gone: the list is on
// the disk before the files go, and a list that cannot be stored keeps the files.
TEST_F(MyVideoDataTest, ADeleteStoresTheListBeforeItRemovesTheFiles) {
    const std::filesystem::path first = Recording("video_1.mp4", "v1");
    const std::filesystem::path second = Recording("video_2.mp4", "v2");
    MyVideoData data;
    data.Add(engine(), first.string(), 3, "");
    data.Add(engine(), second.string(), 4, "");
    ASSERT_TRUE(data.Save(engine()));

    data.Remove(engine(), data.Videos.front());
    EXPECT_FALSE(platform::files::Exists(first));
    EXPECT_EQ(StoredList().find("video_1"), std::string::npos);
    EXPECT_NE(StoredList().find("video_2"), std::string::npos);

    // Another program holds the store: the entry leaves the screen, its file stays for the
    // list that still names it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder() / "settings.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    data.Remove(engine(), data.Videos.front());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(data.Videos.empty());
    EXPECT_TRUE(platform::files::Exists(second));
    EXPECT_NE(StoredList().find("video_2"), std::string::npos);
    EXPECT_TRUE(log().Contains("could not be stored without 'Video 2'; its files are kept"));
}

// Paths inside the data folder are stored relative to it, so a start from another working
// folder (or a moved folder) still finds the files; a list of the old form, relative to the
// working folder of its run, is found beside the data folder and stored the new way.
TEST_F(MyVideoDataTest, PathsAreStoredRelativeToTheDataFolderAndTheOldFormIsRewritten) {
    const std::filesystem::path video = Recording("video_1.mp4", "v");
    const std::filesystem::path thumb = Recording("image_1.png", "t");
    MyVideoData data;
    data.Add(engine(), video.string(), 3, thumb.string());
    ASSERT_TRUE(data.Save(engine()));
    EXPECT_NE(StoredList().find("\"Url\":\"recordings/video_1.mp4\""), std::string::npos);
    EXPECT_NE(StoredList().find("\"UrlThumb\":\"recordings/image_1.png\""), std::string::npos);

    const std::string folderName = dataFolder().filename().string();
    const std::string oldForm = folderName + "/recordings/video_1.mp4";
    settings().SetString(MyVideoData::kKey,
                         R"({"Index":2,"Videos":[{"Name":"Video 1","Des":"","Url":")" + oldForm +
                             R"(","UrlThumb":""},{"Name":"Video 2","Des":"","Url":"recordings/gone.mp4","UrlThumb":""}]})");
    ASSERT_TRUE(settings().Save());
    MyVideoData loaded;
    loaded.Load(engine());
    ASSERT_EQ(loaded.Videos.size(), 2u);
    EXPECT_EQ(loaded.Videos[0].Url, video.string());
    // A missing file is looked for inside the data folder, where a delete may remove it.
    EXPECT_EQ(loaded.Videos[1].Url, (dataFolder() / "recordings/gone.mp4").string());
    EXPECT_EQ(StoredList().find(oldForm), std::string::npos);
    EXPECT_NE(StoredList().find("\"Url\":\"recordings/video_1.mp4\""), std::string::npos);
    loaded.Remove(engine(), loaded.Videos[0]);
    EXPECT_FALSE(platform::files::Exists(video));
}

// A recording whose list was never stored (full disk, a kill) is listed at the next start
// with its picture; one cut short or still being written never is.
TEST_F(MyVideoDataTest, WholeRecordingsTheListDoesNotNameAreListedAtTheStart) {
    ProbeByContent();
    const std::filesystem::path known = Recording("video_1.mp4", "whole");
    const std::filesystem::path lost = Recording("video_2.mp4", "whole");
    const std::filesystem::path lostThumb = Recording("image_2.png", "t");
    const std::filesystem::path bare = Recording("video_3.mp4", "whole");
    const std::filesystem::path cutShort = Recording("video_4.mp4", "cut");
    Recording(std::string("video_5.mp4") + platform::Recorder::kPartialSuffix, "whole");
    MyVideoData data;
    data.Add(engine(), known.string(), 3, "");
    ASSERT_TRUE(data.Save(engine()));

    MyVideoData loaded;
    loaded.Load(engine());
    ASSERT_EQ(loaded.Videos.size(), 3u);
    EXPECT_EQ(loaded.Videos[1].Url, lost.string());
    EXPECT_EQ(loaded.Videos[1].UrlThumb, lostThumb.string());
    EXPECT_EQ(loaded.Videos[1].Name, "Video 2");
    EXPECT_EQ(loaded.Videos[2].Url, bare.string());
    EXPECT_EQ(loaded.Videos[2].UrlThumb, "");
    EXPECT_EQ(loaded.Index, 3);
    EXPECT_TRUE(log().Contains("video_4.mp4 is not in the list and not a whole video (cut short)"));
    EXPECT_TRUE(platform::files::Exists(cutShort));
    // Listed once: the next start finds them in the stored list.
    MyVideoData again;
    again.Load(engine());
    EXPECT_EQ(again.Videos.size(), 3u);
}

// A list loaded while the store was held elsewhere is empty; once another save has read the
// store again, this list's next save takes the stored entries in rather than writing over them.
TEST_F(MyVideoDataTest, AListLoadedWhileTheStoreWasBusyKeepsTheStoredEntries) {
    const std::filesystem::path first = Recording("video_1.mp4", "v1");
    const std::filesystem::path second = Recording("video_2.mp4", "v2");
    MyVideoData before;
    before.Add(engine(), first.string(), 3, "");
    ASSERT_TRUE(before.Save(engine()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataFolder() / "settings.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Restart();
    MyVideoData data;
    data.Load(engine());
    EXPECT_TRUE(data.Videos.empty());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    settings().SetInt("elsewhere", 1);
    ASSERT_TRUE(settings().Save());

    data.Add(engine(), second.string(), 4, "");
    ASSERT_TRUE(data.Save(engine()));
    ASSERT_EQ(data.Videos.size(), 2u);
    EXPECT_EQ(data.Videos[0].Url, first.string());
    EXPECT_EQ(data.Videos[1].Url, second.string());
    EXPECT_NE(StoredList().find("video_1"), std::string::npos);
    EXPECT_NE(StoredList().find("video_2"), std::string::npos);
}

}  // namespace
}  // namespace brondel
