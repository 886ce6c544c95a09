// The app binary itself, run with command lines that must fail clearly instead of passing,
// running forever or creating what it should not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/storage/Files.h"

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() : m_folder(std::filesystem::temp_directory_path() / ("brondel-cli-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(m_folder);
    }
    ~CommandLineTest() override {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    // Runs the app headless on a data folder of its own; the exit status and what it printed.
    int Run(const std::string& arguments, std::string& output) {
        const std::filesystem::path log = m_folder / "output.txt";
        const std::string command = std::string("'") + BRONDEL_BINARY + "' --headless --data-dir '" + (m_folder / "data").string() + "' " +
                                    arguments + " >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        output = platform::files::ReadAll(log).value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs the app from `folder` with exactly these arguments, under umask 000.
    int RunIn(const std::filesystem::path& folder, const std::string& arguments, std::string& output) {
        const std::filesystem::path log = m_folder / "output.txt";
        const std::string command = "cd '" + folder.string() + "' && umask 000 && '" + BRONDEL_BINARY + "' --headless " + arguments +
                                    " >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        output = platform::files::ReadAll(log).value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static unsigned Mode(const std::filesystem::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777u : 0u;
    }
    const std::filesystem::path m_folder;
};

TEST_F(CommandLineTest, UnreadableScriptsAndNumbersOutOfRangeFailWithAMessage) {
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        const char* printed;
    };
    const Case cases[] = {
        {"script is a folder", "--script '" + m_folder.string() + "'", 1, "it is a folder, not a file"},
        {"script is endless", "--script /dev/zero", 1, "it is not a regular file"},
        {"run for inf", "--run-for inf", 105, "--run-for"},
        {"run for nan", "--run-for nan", 105, "--run-for"},
        {"run for 1e300", "--run-for 1e300", 105, "out of range"},
        {"screen size without a height", "--screen-size 405", 105, "is not WIDTHxHEIGHT"},
        {"screen size too small", "--screen-size 10x10", 105, "is not WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output;
        EXPECT_EQ(Run(c.arguments, output), c.status);
        EXPECT_NE(output.find(c.printed), std::string::npos) << output;
        EXPECT_EQ(output.find("passed"), std::string::npos) << output;
    }
}

TEST_F(CommandLineTest, ALogFileInAMissingFolderIsAnErrorAndNoFolderIsMade) {
    std::string output;
    EXPECT_EQ(Run("--run-for 0.1 --log-file '" + (m_folder / "missing" / "log.txt").string() + "'", output), 2);
    EXPECT_NE(output.find("Cannot write the log file"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));
    // The same command with a folder that exists succeeds, which ties the failure above to the
    // missing folder and not to the option itself.
    EXPECT_EQ(Run("--run-for 0.1 --log-file '" + (m_folder / "log.txt").string() + "'", output), 0) << output;
    EXPECT_TRUE(platform::files::Exists(m_folder / "log.txt"));
}

// A window of 800 x 700 shows the reference shape as large as fits, with bars beside it; a
// headless run of that size lays the app out on that screen, in the language asked for
// (the pseudo-language here), and its dump says so in the same pixels.
TEST_F(CommandLineTest, ScreenSizeAndLocaleLayTheAppOutAsSuchAWindowInThatLanguage) {
    const std::filesystem::path dump = m_folder / "tree.json";
    std::string output;
    ASSERT_EQ(Run("--screen-size 800x700 --locale xx --run-for 9 --dump-tree '" + dump.string() + "'", output), 0) << output;
    const std::string tree = platform::files::ReadAll(dump).value_or("");
    EXPECT_NE(tree.find("\"screen\": {\n    \"width\": 393,\n    \"height\": 700"), std::string::npos) << tree.substr(0, 300);
    EXPECT_NE(tree.find("\"text\": \"[Víðéö çáļļ"), std::string::npos);
}

// What the app keeps is the user's alone, whatever umask it was started with.
TEST_F(CommandLineTest, EverythingTheAppMakesInTheDataFolderIsPrivate) {
    std::string output;
    ASSERT_EQ(RunIn(m_folder, "--data-dir d --run-for 1", output), 0) << output;
    const std::filesystem::path data = m_folder / "d";
    EXPECT_EQ(Mode(data), 0700u);
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(Mode(entry.path()), entry.is_directory() ? 0700u : 0600u);
        ++checked;
    }
    EXPECT_GE(checked, 2);  // the store and the analytics log at least
    EXPECT_TRUE(platform::files::Exists(data / "settings.sqlite3"));
}

TEST_F(CommandLineTest, AnEmptyDataFolderIsRefusedAndAForeignOneIsNamed) {
    std::string output;
    EXPECT_NE(RunIn(m_folder, "--data-dir '' --run-for 0.1", output), 0);
    EXPECT_NE(output.find("the data folder cannot be empty"), std::string::npos) << output;
    EXPECT_FALSE(platform::files::Exists(m_folder / "settings.sqlite3"));

    std::filesystem::create_directories(m_folder / "photos");
    std::ofstream(m_folder / "photos" / "holiday.jpg") << "jpg";
    ASSERT_EQ(RunIn(m_folder, "--data-dir photos --run-for 0.1", output), 0) << output;
    EXPECT_NE(output.find("holds other files and none of the app's"), std::string::npos) << output;
    // Once the app's files are there, it is the app's folder.
    ASSERT_EQ(RunIn(m_folder, "--data-dir photos --run-for 0.1", output), 0) << output;
    EXPECT_EQ(output.find("holds other files"), std::string::npos) << output;
}

// A dump or a screenshot that did not reach its file is a failed run, said on the console.
TEST_F(CommandLineTest, OutputsThatCannotBeWrittenFailTheRun) {
    std::ofstream(m_folder / "dump.txt") << "dump /dev/full\n";
    const struct {
        const char* name;
        std::string arguments;
        const char* printed;
    } cases[] = {
        {"tree to a full device", "--run-for 0.1 --dump-tree /dev/full", "Cannot write the tree dump to /dev/full"},
        {"tree to a missing folder", "--run-for 0.1 --dump-tree '" + (m_folder / "missing" / "tree.json").string() + "'",
         "Cannot write the tree dump"},
        {"screenshot to a full device", "--run-for 0.1 --screenshot /dev/full", "Cannot write the screenshot /dev/full"},
        {"script dump to a full device", "--script '" + (m_folder / "dump.txt").string() + "'", "cannot write /dev/full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output;
        EXPECT_NE(Run(c.arguments, output), 0) << output;
        EXPECT_NE(output.find(c.printed), std::string::npos) << output;
    }
}

}  // namespace
