/*
 * Holds docs/automation.md to the command tables the program really has, in both directions. The
 * text is read once per test, its backquoted spans are cut out, split by the script runner's own
 * tokenizer and looked up with FindCommand, while each table entry is searched for in the text.
 * The runner's commands are matched against the language table, the app's commands against the
 * whole document.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "platform/automation/ScriptRunner.h"

namespace brondel {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadDoc() {
    std::ifstream in(std::string(BRONDEL_TEST_SOURCE_DIR) + "/../docs/automation.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The backquoted spans of a line, with the table's escaped bars as the words have them.
std::vector<std::string> Quoted(const std::string& line) {
    std::vector<std::string> spans;
    for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
        const size_t close = line.find('`', open + 1);
        if (close == std::string::npos) break;
        std::string span = line.substr(open + 1, close - open - 1);
        // Only the backslash is erased, so "a \| b" becomes "a | b".
        for (size_t bar = span.find("\\|"); bar != std::string::npos; bar = span.find("\\|", bar)) span.erase(bar, 1);
        spans.push_back(span);
        // Continuing behind the closing quote keeps it from being taken as the next opening one.
        open = close;
    }
    return spans;
}

std::vector<std::string> Words(const std::string& span) {
    const auto words = platform::ScriptRunner::Tokenize(span);
    return words ? *words : std::vector<std::string>{};
}

// The first cell of each row of the language's table: the commands the row documents.
std::vector<std::string> DocumentedCommands(const std::string& doc) {
    std::vector<std::string> commands;
    std::istringstream lines(doc.substr(doc.find("## The language"), doc.find("## Example") - doc.find("## The language")));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        // The search for the cell's end starts behind the leading "| ". An escaped bar has a
        // backslash before it, not a space, so it does not end the cell.
        for (const std::string& span : Quoted(line.substr(0, line.find(" | ", 2)))) commands.push_back(span);
    }
    return commands;
}

// No closing quote is searched for, so a span also matches as the start of a longer one.
bool Mentions(const std::string& doc, const std::string& span) {
    std::string escaped;
    for (char c : span) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    return doc.find("`" + escaped) != std::string::npos;
}

TEST(AutomationDocsTest, TheLanguagesTableAndTheRunnersCommandsNameTheSameCommands) {
    const std::string doc = ReadDoc();
    ASSERT_FALSE(doc.empty());
    const auto commands = platform::ScriptRunner::Commands();
    for (const auto& command : commands) {
        SCOPED_TRACE(std::string(command.name));
        // The trailing space or backquote makes the whole name match, not just a prefix of it.
        EXPECT_TRUE(Mentions(doc, std::string(command.name) + " ") || Mentions(doc, std::string(command.name) + "`"));
    }
    const std::vector<std::string> documented = DocumentedCommands(doc);
    // Without this floor, a table that parsed to nothing would pass the loop below.
    EXPECT_GT(documented.size(), 20u);
    for (const std::string& span : documented) {
        SCOPED_TRACE(span);
        EXPECT_NE(platform::FindCommand(commands, Words(span)), nullptr);
    }
}

TEST(AutomationDocsTest, EveryAppCommandIsDocumentedWithItsUsageAndNoOtherIs) {
    const std::string doc = ReadDoc();
    const auto commands = AppCommands();
    for (const auto& command : commands) {
        SCOPED_TRACE(std::string(command.usage));
        EXPECT_TRUE(Mentions(doc, std::string(command.usage)));
    }
    size_t seen = 0;
    std::istringstream lines(doc);
    for (std::string line; std::getline(lines, line);) {
        for (const std::string& span : Quoted(line)) {
            std::vector<std::string> words = Words(span);
            if (words.size() < 2 || words[0] != "app" || words[1] == "WORD...") continue;
            SCOPED_TRACE(span);
            ++seen;
            words.erase(words.begin());
            EXPECT_NE(platform::FindCommand(commands, words), nullptr);
        }
    }
    // Counts spans, so a command quoted twice counts twice.
    EXPECT_GE(seen, commands.size());
}

}  // namespace
}  // namespace brondel
