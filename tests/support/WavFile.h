/*
 * Builds the samples in memory first, because the header carries their byte count, then writes
 * both out together.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace testing_support {

// A 16-bit mono WAV at 48 kHz of a sine tone (amplitude 0 gives silence).
inline void WriteToneWav(const std::filesystem::path& file, double frequency, double seconds, double amplitude) {
    constexpr uint32_t kRate = 48000;
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::string data;
    data.reserve(size_t{frames} * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // Amplitude must stay within 1, which peaks at 32767, the int16_t limit.
        const auto sample = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * frequency * i / kRate)));
        data.append(reinterpret_cast<const char*>(&sample), 2);
    }
    // Copies bytes in host order, so the little-endian fields WAV needs rely on a little-endian
    // machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // 36 is the 44-byte header less the first 8 bytes, which the RIFF size leaves out.
    const std::string header = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(kRate) +
                               u32(kRate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size()));
    // The temporary stream closes at the semicolon, before the function returns.
    std::ofstream(file, std::ios::binary) << header << data;
}

}  // namespace testing_support
