// The app binary itself, run with command lines that must fail clearly instead of passing,
// running forever or creating what it should not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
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
        const std::string command = std::string("'") + BRONDEL_BINARY + "' --headless --data-dir '" + (m_folder / "data").string() +
                                    "' " + arguments + " >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        output = platform::files::ReadAll(log).value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace
