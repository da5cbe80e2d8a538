#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

// The shift (pixels) along one axis that keeps content from leaving a gap in view; low ends are left and
// bottom, the start edge (left or top) is where smaller content rests.
float Held(float shift, float contentLow, float contentSize, float viewLow, float viewSize, bool startIsLow) {
    if (contentSize <= viewSize)
        return startIsLow ? viewLow - contentLow : (viewLow + viewSize) - (contentLow + contentSize);
    return std::clamp(shift, (viewLow + viewSize) - (contentLow + contentSize), viewLow - contentLow);
}

} // namespace

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    if (const RectTransform* content = Content.Get())
        startPosition = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* content = Content.Get();
    const RectTransform* viewport = Viewport.Get() ? Viewport.Get() : GetComponent<RectTransform>();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!content || !viewport || !canvas)
        return;
    const float scale = canvas->ScaleFactor();
    // Where the content's rect is now, and where it would be at the drag's start position.
    const Rect now = content->WorldRect();
    const Vector2 current = content->AnchoredPosition();
    const Rect view = viewport->WorldRect();
    const float startX = now.X + (startPosition.X - current.X) * scale;
    const float startY = now.Y + (startPosition.Y - current.Y) * scale;
    Vector2 shift{Horizontal ? event.Position.X - event.PressPosition.X : 0,
                  Vertical ? event.Position.Y - event.PressPosition.Y : 0};
    if (Horizontal)
        shift.X = Held(shift.X, startX, now.Width, view.X, view.Width, true);
    if (Vertical)
        shift.Y = Held(shift.Y, startY, now.Height, view.Y, view.Height, false);
    content->SetAnchoredPosition({startPosition.X + shift.X / scale, startPosition.Y + shift.Y / scale});
}

} // namespace Engine::UI
