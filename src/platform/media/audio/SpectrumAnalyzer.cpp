#include "platform/media/audio/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/tx.h>
}

namespace platform {

// FFmpeg's real transform: vectorised, several times faster than a plain one at the
// sizes a spectrum display reads every frame.
struct SpectrumAnalyzer::Plan {
    explicit Plan(size_t size)
        : size(size),
          input(static_cast<float*>(av_malloc(sizeof(float) * (size + 2)))),
          bins(static_cast<float*>(av_malloc(sizeof(float) * (size + 2)))) {
        const float unit = 1.0f;
        if (!input || !bins || av_tx_init(&context, &transform, AV_TX_FLOAT_RDFT, 0, static_cast<int>(size), &unit, 0) < 0)
            context = nullptr;
    }
    ~Plan() {
        av_tx_uninit(&context);
        av_free(input);
        av_free(bins);
    }
    Plan(const Plan&) = delete;
    Plan& operator=(const Plan&) = delete;

    size_t size;
    float* input;
    float* bins;  // size / 2 + 1 pairs of real and imaginary parts
    AVTXContext* context = nullptr;
    av_tx_fn transform = nullptr;
};

SpectrumAnalyzer::SpectrumAnalyzer() = default;
SpectrumAnalyzer::~SpectrumAnalyzer() = default;

SpectrumAnalyzer::Plan* SpectrumAnalyzer::PlanFor(size_t size) {
    if (size < 2 || (size & (size - 1)) != 0) return nullptr;
    for (const auto& p : m_plans)
        if (p->size == size) return p->context ? p.get() : nullptr;
    // Sizes are powers of two up to a bound, so the list stays short.
    m_plans.push_back(std::make_unique<Plan>(size));
    return m_plans.back()->context ? m_plans.back().get() : nullptr;
}

std::span<float> SpectrumAnalyzer::Input(size_t size) {
    Plan* plan = PlanFor(size);
    return plan ? std::span<float>(plan->input, size) : std::span<float>();
}

void SpectrumAnalyzer::Magnitudes(std::span<const float> signal, std::span<float> out) {
    const std::span<float> input = Input(signal.size());
    std::copy(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(input.size()), input.begin());
    MagnitudesOfInput(signal.size(), out);
}

void SpectrumAnalyzer::MagnitudesOfInput(size_t size, std::span<float> out) {
    Plan* plan = PlanFor(size);
    if (!plan) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    // The transform may use its input as scratch; the input is refilled before each use.
    plan->transform(plan->context, plan->bins, plan->input, sizeof(float));
    const size_t count = std::min(out.size(), size / 2 + 1);
    const float scale = 1.0f / static_cast<float>(size);
    for (size_t k = 0; k < count; ++k) {
        const float re = plan->bins[2 * k], im = plan->bins[2 * k + 1];
        // Bins of a unit signal stay far from overflow, so the plain root is enough.
        out[k] = std::sqrt(re * re + im * im) * scale;
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), 0.0f);
}

}  // namespace platform
