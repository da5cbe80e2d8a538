#pragma once

#include <filesystem>

#include "Synth.h"

namespace AssetGen {

// A 16-bit mono PCM WAV file at SampleRate; false when it cannot be written.
bool WriteWav(const std::filesystem::path& file, const Signal& signal);

} // namespace AssetGen
