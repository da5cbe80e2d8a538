/*
 * Assembles a whole WAV file in memory, header first and then the samples, and writes it out in
 * one go.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace AssetGen {
namespace {

// WAV fields are little-endian whatever the machine.
void Put(std::string& bytes, uint32_t value, int size) {
    // Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
    for (int byte = 0; byte < size; ++byte)
        bytes += static_cast<char>((value >> (8 * byte)) & 0xFF);
}

} // namespace

bool WriteWav(const std::filesystem::path& file, const Signal& signal) {
    constexpr int bytesPerSample = 2;
    const auto dataSize = static_cast<uint32_t>(signal.size() * bytesPerSample);
    std::string bytes = "RIFF";
    // The 36 covers the header after this field: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header.
    Put(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2); // PCM
    Put(bytes, 1, 2); // mono
    Put(bytes, SampleRate, 4);
    Put(bytes, SampleRate * bytesPerSample, 4);
    Put(bytes, bytesPerSample, 2);
    Put(bytes, 16, 2);
    bytes += "data";
    Put(bytes, dataSize, 4);
    for (const float sample : signal) {
        // Clamping keeps the result within -32767..32767, so it always fits 16 bits.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        Put(bytes, static_cast<uint16_t>(value), 2);
    }
    std::ofstream stream(file, std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream);
}

} // namespace AssetGen
