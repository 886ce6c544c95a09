#pragma once

#include <random>

#include "platform/core/Engine.h"

namespace platform {

// A component's random draws, seeded on first use from its engine: with the engine's fixed
// seed (a headless run) they are the same every run, else they differ from run to run.
class SeededRandom {
public:
    std::mt19937& For(const Engine& engine) {
        if (!m_seeded) {
            const unsigned seed = engine.services().randomSeed;
            m_generator.seed(seed != 0 ? seed : std::random_device{}());
            m_seeded = true;
        }
        return m_generator;
    }

private:
    std::mt19937 m_generator;
    bool m_seeded = false;
};

}  // namespace platform
