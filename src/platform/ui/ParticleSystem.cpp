/*
 * Simulates particles on a clock that advances only in Update. Each Update moves the live
 * particles, emits the new ones that are due and then drops the expired ones, so a new particle
 * first moves in the next frame. Emit appends with the current clock, which keeps the deque
 * ordered by birth and lets expiry look only at the front.
 */
#include "platform/ui/ParticleSystem.h"

#include <cmath>

#include "platform/time/FrameTime.h"

namespace platform {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Play during a run does nothing, so it neither restarts the time nor fires a second burst.
    if (m_playing) return;
    m_playing = true;
    m_time = 0;
    m_owed = 0;
    if (burst > 0) Emit(burst);
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Clear() {
    m_playing = false;
    m_particles.clear();
}

std::deque<double> ParticleSystem::particleAges() const {
    std::deque<double> ages;
    for (const Particle& particle : m_particles) ages.push_back(m_clock - particle.birth);
    return ages;
}

void ParticleSystem::Emit(int count) {
    // Seeded once, at the first emission; later changes to seed have no effect, and a replay
    // continues the random sequence.
    if (!m_seeded) {
        m_random.seed(seed);
        m_seeded = true;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Every draw advances the shared generator, so adding or reordering draws changes all later
    // particles for the same seed.
    auto between = [&](float lo, float hi) { return lo + (hi - lo) * unit(m_random); };
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.birth = m_clock;
        particle.position = {between(-emitArea.x / 2, emitArea.x / 2), between(-emitArea.y / 2, emitArea.y / 2)};
        const float angle = (direction + between(-spread / 2, spread / 2)) * 3.14159265358979f / 180.0f;
        const float speed = between(startSpeed.x, startSpeed.y);
        particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle.rotation = between(0.0f, 360.0f);
        particle.spin = between(-maxSpin, maxSpin);
        particle.size = startSize;
        particle.color = colors.empty() ? Color{1, 1, 1, 1} : colors[static_cast<size_t>(m_random() % colors.size())];
        m_particles.push_back(particle);
    }
    m_emitted += count;
}

void ParticleSystem::Update() {
    const double dt = Time().deltaTime;
    m_clock += dt;
    for (Particle& particle : m_particles) {
        particle.velocity.y -= gravity * static_cast<float>(dt);
        particle.position = particle.position + particle.velocity * static_cast<float>(dt);
        particle.rotation += particle.spin * static_cast<float>(dt);
    }
    if (m_playing) {
        double emitFor = dt;
        if (!loop && m_time + dt >= duration) {
            // The last frame emits only for the time left: duration 5, time 4.9 and a step of 0.3
            // count as 0.1.
            emitFor = std::max(0.0, duration - m_time);
            m_playing = false;
        }
        m_time += dt;
        m_owed += emitFor * std::max(0.0f, emissionRate);
        // Rate 10 over 0.25 s owes 2.5, so 2 are emitted and 0.5 carries over. The epsilon lets a
        // sum that rounding left just under a whole number count as that number.
        const int count = static_cast<int>(std::floor(m_owed + kTimeEpsilon));
        m_owed -= count;
        Emit(count);
    }
    while (!m_particles.empty() && m_clock - m_particles.front().birth >= startLifetime - kTimeEpsilon) m_particles.pop_front();
}

}  // namespace platform
