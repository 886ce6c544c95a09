// A libFuzzer entry point for one target of support/FuzzTargets.h, chosen when built
// (BRONDEL_FUZZ_TARGET). scripts/fuzz.sh builds one of these per target and runs it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Chosen().run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
