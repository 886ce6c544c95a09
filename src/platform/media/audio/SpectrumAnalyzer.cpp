#include "platform/media/audio/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <kiss_fftr.h>

namespace platform {

struct SpectrumAnalyzer::Plan {
    explicit Plan(size_t size) : size(size), cfg(kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr)), bins(size / 2 + 1) {}
    ~Plan() { kiss_fftr_free(cfg); }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    size_t size;
    kiss_fftr_cfg cfg;
    std::vector<kiss_fft_cpx> bins;
};

SpectrumAnalyzer::SpectrumAnalyzer() = default;
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

void SpectrumAnalyzer::Magnitudes(std::span<const float> signal, std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t size = signal.size();
    if (size < 2 || (size & (size - 1)) != 0) return;
    Plan* plan = nullptr;
    for (const auto& p : m_plans)
        if (p->size == size) plan = p.get();
    if (!plan) {
        // Sizes are powers of two up to a bound, so the list stays short.
        m_plans.push_back(std::make_unique<Plan>(size));
        plan = m_plans.back().get();
    }
    if (!plan->cfg) return;
    kiss_fftr(plan->cfg, signal.data(), plan->bins.data());
    const size_t count = std::min(out.size(), plan->bins.size());
    const float scale = 1.0f / static_cast<float>(size);
    for (size_t k = 0; k < count; ++k) {
        const kiss_fft_cpx& bin = plan->bins[k];
        out[k] = std::hypot(bin.r, bin.i) * scale;
    }
}

}  // namespace platform
