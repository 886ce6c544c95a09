#include "platform/ui/ParticleSystem.h"

#include <cmath>

#include "platform/time/FrameTime.h"

namespace platform {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    m_time = 0;
    m_owed = 0;
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Clear() {
    m_playing = false;
    m_births.clear();
}

std::deque<double> ParticleSystem::particleAges() const {
    std::deque<double> ages;
    for (double birth : m_births) ages.push_back(m_clock - birth);
    return ages;
}

void ParticleSystem::Update() {
    const double dt = Time().deltaTime;
    m_clock += dt;
    if (m_playing) {
        double emitFor = dt;
        if (!loop && m_time + dt >= duration) {
            emitFor = std::max(0.0, duration - m_time);
            m_playing = false;
        }
        m_time += dt;
        m_owed += emitFor * std::max(0.0f, emissionRate);
        const int count = static_cast<int>(std::floor(m_owed + kTimeEpsilon));
        m_owed -= count;
        for (int i = 0; i < count; ++i) m_births.push_back(m_clock);
        m_emitted += count;
    }
    while (!m_births.empty() && m_clock - m_births.front() >= startLifetime - kTimeEpsilon) m_births.pop_front();
}

}  // namespace platform
