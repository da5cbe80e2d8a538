/*
 * Gives the UI code per-axis vector arithmetic and rect tests.
 */
#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"

namespace Engine::UI {

// Component-wise arithmetic on 2D vectors, as the rect maths needs it.
inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
inline Vector2 operator*(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
inline Vector2 operator*(Vector2 a, float factor) { return {a.X * factor, a.Y * factor}; }
// Each axis has its own t, and t is not clamped: from 10 to 20, a t of 1.5 gives 25.
inline Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return a + (b - a) * t; }
inline float Axis(Vector2 v, int axis) { return axis == 0 ? v.X : v.Y; }
inline void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.X : v.Y) = value; }

// The left and bottom edges are inside, the right and top ones are not, so a point on the border
// of two adjoining rects lies in one of them, and a rect of zero width or height contains nothing.
inline bool Contains(const Rect& rect, Vector2 point) {
    return point.X >= rect.X && point.X < rect.X + rect.Width && point.Y >= rect.Y && point.Y < rect.Y + rect.Height;
}
Rect Intersection(const Rect& a, const Rect& b);

} // namespace Engine::UI
