// Every outside input, run over its seeds and then over seeded random mutations of them.
// Small by default so the suite stays quick; BRONDEL_FUZZ_RUNS raises the count, and
// scripts/fuzz.sh runs the same targets under libFuzzer for a chosen time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/storage/Files.h"
#include "support/FuzzTargets.h"

namespace {

constexpr int kDefaultMutations = 150;

int Mutations() {
    if (const char* runs = std::getenv("BRONDEL_FUZZ_RUNS"); runs && *runs) return std::max(0, std::atoi(runs));
    return kDefaultMutations;
}

// Bytes that tend to break readers: ends of strings and containers, huge and negative
// numbers, NUL, invalid UTF-8.
const char* const kInteresting[] = {
    "\"",      "{",    "}",        "[",    "]",    ",",  ":", "null", "-1",   "1e308", "-1e400", "18446744073709551616",
    "\\u0000", "\x00", "\xff\xfe", "\xc3", "true", "..", "/", "\n",   "\"\":"};

std::string Mutate(std::string bytes, std::mt19937& random) {
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int step = 0; step < steps; ++step) {
        const size_t at = bytes.empty() ? 0 : random() % (bytes.size() + 1);
        switch (random() % 6) {
        case 0:  // flip a bit
            if (!bytes.empty()) {
                char& byte = bytes[std::min(at, bytes.size() - 1)];
                byte = static_cast<char>(byte ^ (1 << (random() % 8)));
            }
            break;
        case 1: {  // insert something that breaks readers
            const char* piece = kInteresting[random() % std::size(kInteresting)];
            bytes.insert(at, std::string(piece, std::max<size_t>(1, std::char_traits<char>::length(piece))));
            break;
        }
        case 2:  // cut a span
            bytes.erase(at, random() % 64);
            break;
        case 3: {  // repeat a span
            const std::string span = bytes.substr(at, random() % 64);
            bytes.insert(at, span);
            break;
        }
        case 4:  // cut short
            bytes.resize(at);
            break;
        default:  // a random byte
            bytes.insert(at, 1, static_cast<char>(random() % 256));
            break;
        }
    }
    return bytes;
}

class FuzzCorpusTest : public testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzCorpusTest, SeedsAndTheirMutationsAreHandledWithoutCrashing) {
    const fuzz::Target& target = GetParam();
    std::vector<std::string> seeds = target.seeds();
    seeds.push_back("");
    // Inputs that once crashed a target stay as cases of their own.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(BRONDEL_TEST_SOURCE_DIR) / "fuzz/corpus" / target.name, error))
        if (auto bytes = platform::files::ReadAll(entry.path())) seeds.push_back(std::move(*bytes));
    for (const std::string& seed : seeds) target.run(seed);
    // A fixed seed: a failure here reproduces on every run.
    std::mt19937 random(20261224);
    const int mutations = Mutations();
    for (int i = 0; i < mutations; ++i) {
        const std::string& seed = seeds[random() % seeds.size()];
        const std::string input = Mutate(seed, random);
        SCOPED_TRACE("mutation " + std::to_string(i));
        target.run(input);
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzCorpusTest, testing::ValuesIn(fuzz::Targets()),
                         [](const testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

}  // namespace
