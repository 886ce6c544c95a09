#pragma once

#include <random>

#include "platform/core/Engine.h"

namespace brondel {

// The chat's random draws (pictures, teaser messages), one generator per engine, seeded
// like the app's other draws so a seeded run meets the same ones every time.
struct ChatRandom {
    std::mt19937 generator;
    bool seeded = false;
    // The catalogue position of the picture shown last by any picture bubble; -1 before
    // the first.
    int currentDataIndex = -1;

    static ChatRandom& Of(platform::Engine& engine) {
        ChatRandom& state = engine.State<ChatRandom>();
        if (!state.seeded) {
            const unsigned seed = engine.services().randomSeed;
            state.generator.seed(seed != 0 ? seed : std::random_device{}());
            state.seeded = true;
        }
        return state;
    }
    // Uniform in [0, count); count must be positive.
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(generator); }
};

}  // namespace brondel
