// A libFuzzer entry point for one target of support/FuzzTargets.h, chosen when built
// (BRONDEL_FUZZ_TARGET). scripts/fuzz.sh builds one of these per target and runs it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/FuzzTargets.h"

namespace {
const fuzz::Target& Chosen() {
    static const fuzz::Target* chosen = [] {
        for (const fuzz::Target& target : fuzz::Targets())
            if (std::strcmp(target.name, BRONDEL_FUZZ_TARGET) == 0) return &target;
        std::fprintf(stderr, "no fuzz target named %s\n", BRONDEL_FUZZ_TARGET);
        std::abort();
    }();
    return *chosen;
}
}  // namespace

// With BRONDEL_FUZZ_SEEDS naming a folder, the target's seeds are written there first, so
// a fresh corpus starts from real inputs rather than from nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = std::getenv("BRONDEL_FUZZ_SEEDS");
    if (!folder || !*folder) return 0;
    int number = 0;
    for (const std::string& seed : Chosen().seeds()) {
        const std::filesystem::path file = std::filesystem::path(folder) / ("seed-" + std::to_string(number++));
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(seed.data(), static_cast<std::streamsize>(seed.size()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Chosen().run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
