#pragma once

#include <memory>
#include <span>
#include <vector>

namespace platform {

// Real-input FFT with a rectangular window, the transform plans kept between calls (one per
// size, so two visualisers reading one source at different sizes do not make a plan each
// frame).
class SpectrumAnalyzer {
public:
    SpectrumAnalyzer();
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    // signal.size() must be an even power of two. Writes |X_k| / signal.size() for the
    // first out.size() bins (at most signal.size() / 2 + 1); the rest of out is zeroed.
    void Magnitudes(std::span<const float> signal, std::span<float> out);

    // The same in two steps, for a signal that is gathered straight into the transform's
    // own buffer: the buffer for a size (empty unless size is an even power of two), then
    // the magnitudes of what was written into it.
    std::span<float> Input(size_t size);
    void MagnitudesOfInput(size_t size, std::span<float> out);

private:
    struct Plan;
    Plan* PlanFor(size_t size);
    std::vector<std::unique_ptr<Plan>> m_plans;
};

}  // namespace platform
