#pragma once

#include "engine/Component.h"

namespace Engine::UI {

// Clips what its object's children draw to its object's rect, and keeps the pointer off the parts cut away
// (a scroll view's viewport).
class RectMask : public Component {};

} // namespace Engine::UI
