/*
 * Builds, combines, applies and inverts transforms stored row by row, with the translation at
 * indices 3, 7 and 11. A default matrix is all zeros, so Identity, TRS and Inverse write the 1 in
 * the last corner themselves. MultiplyPoint is MultiplyVector plus the translation. Both of these,
 * and Inverse, take the last row to be 0, 0, 0, 1 without reading it.
 */
#include "engine/Matrix4.h"

#include <cmath>
#include <numbers>

namespace Engine {

Matrix4 Matrix4::Identity() {
    Matrix4 identity;
    for (int i = 0; i < 4; ++i)
        identity.values[i * 4 + i] = 1;
    return identity;
}

Matrix4 Matrix4::TRS(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale) {
    constexpr float radians = std::numbers::pi_v<float> / 180;
    const float cx = std::cos(eulerDegrees[0] * radians), sx = std::sin(eulerDegrees[0] * radians);
    const float cy = std::cos(eulerDegrees[1] * radians), sy = std::sin(eulerDegrees[1] * radians);
    const float cz = std::cos(eulerDegrees[2] * radians), sz = std::sin(eulerDegrees[2] * radians);
    // Ry * Rx * Rz, so z turns first and y last.
    const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    Matrix4 m;
    // A scale factor multiplies a whole column, which scales the point before it turns. Without
    // rotation, a scale of 2 and a position of 5 take x = 1 to 1 * 2 + 5 = 7.
    m.values = {r00 * scale[0],
                r01 * scale[1],
                r02 * scale[2],
                position[0],
                r10 * scale[0],
                r11 * scale[1],
                r12 * scale[2],
                position[1],
                r20 * scale[0],
                r21 * scale[1],
                r22 * scale[2],
                position[2],
                0,
                0,
                0,
                1};
    return m;
}

// Applied to a point, the product acts as other first and this matrix second, so the order of the
// operands matters: a parent's transform goes on the left of its child's.
Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * other.At(k, column);
            product.values[row * 4 + column] = sum;
        }
    return product;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& point) const {
    Vector3 result = MultiplyVector(point);
    for (int row = 0; row < 3; ++row)
        result[row] += At(row, 3);
    return result;
}

// Leaves the translation out, as directions and offsets need: moving the transform does not change
// the result.
Vector3 Matrix4::MultiplyVector(const Vector3& vector) const {
    Vector3 result{};
    for (int row = 0; row < 3; ++row)
        result[row] = At(row, 0) * vector[0] + At(row, 1) * vector[1] + At(row, 2) * vector[2];
    return result;
}

std::optional<Matrix4> Matrix4::Inverse() const {
    const auto a = [this](int row, int column) { return At(row, column); };
    // Cofactors of the first row. They give the determinant and serve again as the first column of
    // the inverse.
    const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const float determinant = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // The determinant goes with the cube of a uniform scale: 0.0001 gives about 1e-12, so scales
    // smaller than that count as flat too, not just an exact zero.
    if (std::abs(determinant) < 1e-12f)
        return std::nullopt;
    const float f = 1 / determinant;
    Matrix4 inverse;
    auto& v = inverse.values;
    v[0] = c00 * f;
    v[1] = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * f;
    v[2] = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * f;
    v[4] = c01 * f;
    v[5] = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * f;
    v[6] = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * f;
    v[8] = c02 * f;
    v[9] = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * f;
    v[10] = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * f;
    // The new translation is the inverted 3x3 part times the old translation, negated, so this
    // must follow the entries written above. For a scale of 2 and a position of 5 it is -(0.5 * 5)
    // = -2.5, which takes 7 back to 3.5 - 2.5 = 1.
    for (int row = 0; row < 3; ++row)
        v[row * 4 + 3] = -(v[row * 4] * a(0, 3) + v[row * 4 + 1] * a(1, 3) + v[row * 4 + 2] * a(2, 3));
    v[15] = 1;
    return inverse;
}

} // namespace Engine
