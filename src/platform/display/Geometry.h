#pragma once

#include <algorithm>
#include <cmath>

namespace brackmoor {

/// A position or a movement on the stage: x to the right, y downwards.
struct Point {
    double x = 0;
    double y = 0;

    double length() const { return std::hypot(x, y); }

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    friend bool operator==(Point, Point) = default;
};

/// An upright rectangle. Its left and top edges belong to it, its right and bottom edges do not.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static Rectangle fromEdges(double left, double top, double right, double bottom) {
        return {left, top, right - left, bottom - top};
    }

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    bool contains(Point point) const { return point.x >= x && point.x < right() && point.y >= y && point.y < bottom(); }
    bool intersects(const Rectangle& other) const { return !intersection(other).isEmpty(); }

    Rectangle intersection(const Rectangle& other) const {
        const double left = std::max(x, other.x);
        const double top = std::max(y, other.y);
        return {left, top, std::max(0.0, std::min(right(), other.right()) - left),
                std::max(0.0, std::min(bottom(), other.bottom()) - top)};
    }

    Rectangle united(const Rectangle& other) const {
        return fromEdges(std::min(x, other.x), std::min(y, other.y), std::max(right(), other.right()),
                         std::max(bottom(), other.bottom()));
    }

    Rectangle inflated(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }

    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

/// An affine map of the plane: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    friend bool operator==(const Matrix&, const Matrix&) = default;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The smallest upright rectangle around the mapped one.
    Rectangle apply(const Rectangle& r) const {
        const Point origin = apply(Point{r.x, r.y});
        return {origin.x + std::min(0.0, a * r.width) + std::min(0.0, c * r.height),
                origin.y + std::min(0.0, b * r.width) + std::min(0.0, d * r.height),
                std::abs(a * r.width) + std::abs(c * r.height), std::abs(b * r.width) + std::abs(d * r.height)};
    }

    /// This map followed by `outer`.
    Matrix then(const Matrix& outer) const {
        const Point origin = outer.apply(Point{tx, ty});
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                origin.x,
                origin.y};
    }

    double determinant() const { return a * d - b * c; }

    /// A map that flattens the plane has no inverse; it answers one that sends everything to the origin.
    Matrix inverted() const {
        const double det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
};

/// A rectangle of the window in device pixels, measured from its bottom left corner as GL does.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// How much of the spare room goes before an aligned item: 0, a half or all of it.
constexpr double leadingShare(HAlign align) {
    return align == HAlign::Left ? 0 : align == HAlign::Center ? 0.5 : 1;
}
constexpr double leadingShare(VAlign align) {
    return align == VAlign::Top ? 0 : align == VAlign::Center ? 0.5 : 1;
}

}  // namespace brackmoor
