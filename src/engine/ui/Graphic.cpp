/*
 * Looks the RectTransform up at each call and keeps no pointer.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform* Graphic::Transform() const { return GetComponent<RectTransform>(); }

} // namespace Engine::UI
