#pragma once

#include <deque>

#include "platform/core/Component.h"

namespace platform {

// A particle effect reduced to what the app drives: play, stop and a running count of
// particles. Particles are emitted at `emissionRate` per second for `duration` seconds
// (again and again when looping) and live `startLifetime` seconds; the renderer draws the
// live ones as dots.
class ParticleSystem : public Component {
    DECLARE_COMPONENT("UI.ParticleSystem")
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;
    float startLifetime = 1.0f;

    void Play();
    // Stops emitting; live particles fade out over their lifetime.
    void Stop();
    // Stops and removes every particle.
    void Clear();
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing; }
    int particleCount() const { return static_cast<int>(m_births.size()); }
    int emittedCount() const { return m_emitted; }
    // Ages of the live particles in seconds, oldest first.
    std::deque<double> particleAges() const;

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_playing = false;
    double m_time = 0;     // since Play, for emission
    double m_clock = 0;    // since the component started updating, for ages
    double m_owed = 0;     // fractional particles not yet emitted
    int m_emitted = 0;
    std::deque<double> m_births;
};

}  // namespace platform
