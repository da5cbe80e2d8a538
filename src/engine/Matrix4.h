#pragma once

#include <array>
#include <optional>

#include "engine/Vector.h"

namespace Engine {

// An affine transform of points in 3D, row-major, acting on column vectors.
class Matrix4 {
public:
    static Matrix4 Identity();
    // Scale first, then the rotation (Euler degrees, applied about z, then x, then y), then the translation.
    static Matrix4 TRS(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale);

    Matrix4 operator*(const Matrix4& other) const;
    Vector3 MultiplyPoint(const Vector3& point) const;
    Vector3 MultiplyVector(const Vector3& vector) const;
    // None when the transform flattens space (a zero scale).
    std::optional<Matrix4> Inverse() const;

    float At(int row, int column) const { return values[row * 4 + column]; }

private:
    std::array<float, 16> values{};
};

} // namespace Engine
