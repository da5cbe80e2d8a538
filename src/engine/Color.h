#pragma once

#include <cstdint>

namespace Engine {

// 8 bits a channel, as pictures store them.
struct Color32 {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 255;

    bool operator==(const Color32&) const = default;
};

// Channels from 0 to 1.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    bool operator==(const Color&) const = default;

    // Each channel clamped to [0, 1] and rounded to the nearest of the 256 steps.
    Color32 ToColor32() const;
    // Channel by channel.
    Color operator*(const Color& other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
};

} // namespace Engine
