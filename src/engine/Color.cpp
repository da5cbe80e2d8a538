/*
 * Converts float channels to bytes by clamping before scaling by 255, so 0.5 becomes 128 and 1.7
 * becomes 255.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

} // namespace

Color32 Color::ToColor32() const { return {ToByte(R), ToByte(G), ToByte(B), ToByte(A)}; }

} // namespace Engine
