#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Geometry.h"

namespace platform {

// A particle effect reduced to what the app drives: play, stop and a running count of
// particles. Particles are emitted at `emissionRate` per second for `duration` seconds
// (again and again when looping) and live `startLifetime` seconds. Each starts somewhere
// in `emitArea` (a rectangle of its object's local space, centred on the pivot) with a
// speed in `startSpeed` towards `direction` +/- `spread` / 2 degrees, falls with
// `gravity`, spins and takes one of `colors`; the renderer draws the live ones as
// rectangles of `startSize` (white dots by default). The draws come from `seed`, so a run
// repeats exactly.
class ParticleSystem : public Component {
    DECLARE_COMPONENT("UI.ParticleSystem")
public:
    struct Particle {
        double birth = 0;
        Vector2 position;
        Vector2 velocity;
        float rotation = 0;  // degrees
        float spin = 0;      // degrees a second
        Vector2 size;
        Color color;
    };

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;
    float startLifetime = 1.0f;
    // Particles emitted at once by each Play.
    int burst = 0;
    Vector2 emitArea{0, 0};
    Vector2 startSpeed{0, 0};  // min, max units a second
    float direction = 90;      // degrees, counter-clockwise from +x
    float spread = 0;          // degrees
    float gravity = 0;         // units a second squared, downwards
    Vector2 startSize{8, 8};
    float maxSpin = 0;  // degrees a second, either way
    std::vector<Color> colors;
    uint32_t seed = 1;

    void Play();
    // Stops emitting; live particles fade out over their lifetime.
    void Stop();
    // Stops and removes every particle.
    void Clear();
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    int emittedCount() const { return m_emitted; }
    // Ages of the live particles in seconds, oldest first.
    std::deque<double> particleAges() const;
    const std::deque<Particle>& particles() const { return m_particles; }
    double Age(const Particle& particle) const { return m_clock - particle.birth; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit(int count);

    bool m_playing = false;
    double m_time = 0;   // since Play, for emission
    double m_clock = 0;  // since the component started updating, for ages
    double m_owed = 0;   // fractional particles not yet emitted
    int m_emitted = 0;
    std::deque<Particle> m_particles;
    std::minstd_rand m_random;
    bool m_seeded = false;
};

}  // namespace platform
