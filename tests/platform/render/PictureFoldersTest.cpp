#include <gtest/gtest.h>

#include "platform/render/PictureFolders.h"

namespace platform {
namespace {

// A sprite path names a file of the pack, or of the data folder behind the user prefix, and
// never one outside either.
TEST(PictureFoldersTest, SpritePathsStayInsideTheirFolder) {
    const PictureFolders folders{"/pack", "/data"};
    struct Case {
        const char* sprite;
        const char* file;
    };
    const Case cases[] = {
        {"pictures/ui/circle.png", "/pack/pictures/ui/circle.png"},
        {"user:callers/face.png", "/data/callers/face.png"},
        {"user:../settings.sqlite3", ""},
        {"user:/etc/passwd", ""},
        {"user:", ""},
        {"../outside.png", ""},
        {"/etc/passwd", ""},
        {"pictures\\ui.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        EXPECT_EQ(folders.Resolve(c.sprite), std::filesystem::path(c.file));
    }
    // Without a data folder a user picture reads as none.
    EXPECT_EQ(PictureFolders("/pack").Resolve("user:callers/face.png"), std::filesystem::path());
}

}  // namespace
}  // namespace platform
