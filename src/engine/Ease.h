#pragma once

namespace Engine {

// How a tween's progress (0 at its start, 1 at its end) is bent over its duration.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

float EaseValue(Ease ease, float progress);

} // namespace Engine
