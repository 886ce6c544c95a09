/*
 * Checks that removing a stored video entry deletes its video and thumbnail just when they lie
 * inside the data folder. Real files and a symbolic link are created on disk, entries naming them
 * are added and all removed, and the files left over show what was deleted.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "media/MyVideoData.h"
#include "platform/storage/Files.h"
#include "support/EngineFixture.h"

namespace brondel {
namespace {

class MyVideoDataTest : public testing_support::EngineFixture {
protected:
    // A file the app must never delete: beside the data folder, not in it.
    std::filesystem::path Outside(const std::string& name) {
        // The name begins with the data folder's own name, so a plain comparison of path prefixes
        // would take the file to be inside.
        const std::filesystem::path path = dataFolder().parent_path() / (dataFolder().filename().string() + "-" + name);
        std::ofstream(path) << "not the app's";
        m_outside.push_back(path);
        return path;
    }
    ~MyVideoDataTest() override {
        for (const auto& path : m_outside) std::filesystem::remove(path);
    }
    std::vector<std::filesystem::path> m_outside;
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

}  // namespace
}  // namespace brondel
