/*
 * Forwards to the element, which keeps its full type out of the header.
 */
#include "platform/base/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace Velmora {

Engine::Rect RectTransformExtensions::GetWorldRect(const Engine::UI::RectTransform& transform) {
    return transform.WorldRect();
}

} // namespace Velmora
