// Plane geometry in design units: points, sizes, rectangles and 2D affine transforms.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::hypot(x, y); }
};

struct Size {
    float width = 0;
    float height = 0;
    friend constexpr bool operator==(Size a, Size b) = default;
};

// Axis-aligned rectangle given by its bottom-left corner and its size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const {
        return {origin.x + size.width / 2, origin.y + size.height / 2};
    }

    // Borders count: a point on the edge is inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching borders count, so a zero-size rectangle on an edge intersects.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() ||
                 o.maxY() < minY());
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) = this(other(p)).
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    // Inverse; a singular transform (zero scale) maps everything to the origin.
    constexpr Affine inverted() const {
        const float det = determinant();
        if (det == 0) {
            return {0, 0, 0, 0, 0, 0};
        }
        const float inv = 1 / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv,
                (b * tx - a * ty) * inv};
    }
    // Axis-aligned bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {{x0, y0}, {x1 - x0, y1 - y0}};
    }
};

}  // namespace engine
