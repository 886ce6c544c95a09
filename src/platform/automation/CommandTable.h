#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One command of a line-based language, as a test harness lists its cases: the words that
// name it ("wait", "expect visible"), its usage as docs/automation.md shows it, and the
// function that runs it, which returns the error message when the command failed. A
// dispatcher is a lookup in a table of these.
template <typename Line>
struct Command {
    std::string_view name;
    std::string_view usage;
    std::optional<std::string> (*run)(Line& line);
};

// How many of the words a command name spans ("expect visible" spans two).
inline size_t NameWords(std::string_view name) {
    size_t count = 1;
    for (char c : name) count += c == ' ' ? 1 : 0;
    return count;
}

// Whether the line's first words are the name.
inline bool Names(std::string_view name, const std::vector<std::string>& words) {
    size_t word = 0;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find(' ', start), name.size());
        if (word >= words.size() || words[word] != name.substr(start, end - start)) return false;
        ++word;
        start = end + 1;
    }
    return true;
}

// The command whose name matches the most of the line's first words, so "expect visible"
// is found before a plain "expect"; nullptr when none does.
template <typename Line>
const Command<Line>* FindCommand(std::span<const Command<Line>> table, const std::vector<std::string>& words) {
    const Command<Line>* best = nullptr;
    for (const Command<Line>& command : table)
        if (Names(command.name, words) && (!best || NameWords(command.name) > NameWords(best->name))) best = &command;
    return best;
}

}  // namespace platform
