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

void SpectrumAnalyzer::Magnitudes(std::span<const float> signal, std::span<float> out) {
    const size_t size = signal.size();
    if (size < 2 || (size & (size - 1)) != 0) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    Plan* plan = nullptr;
    for (const auto& p : m_plans)
        if (p->size == size) plan = p.get();
    if (!plan) {
        // Sizes are powers of two up to a bound, so the list stays short.
        m_plans.push_back(std::make_unique<Plan>(size));
        plan = m_plans.back().get();
    }
    if (!plan->context) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    // The transform may use its input as scratch, so it works on a copy.
    std::copy(signal.begin(), signal.end(), plan->input);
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
