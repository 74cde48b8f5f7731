#pragma once

#include <string>

namespace brackmoor {

/// A position or a tween's target. For a socket, x is its row and y its column.
struct KDCoordinate {
    constexpr KDCoordinate() = default;
    constexpr KDCoordinate(double x, double y, double z = 0) : mX(x), mY(y), mZ(z) {}

    double getX() const { return mX; }
    double getY() const { return mY; }
    double getZ() const { return mZ; }
    void setX(double x) { mX = x; }
    void setY(double y) { mY = y; }
    void setZ(double z) { mZ = z; }

    bool operator==(const KDCoordinate&) const = default;
    bool isInSameCol(const KDCoordinate& other) const { return mY == other.mY; }

    /// "(1.5,2)", or "(1.5,2,0)".
    std::string toString(bool twoDimensional = true) const;

    double mX = 0;
    double mY = 0;
    double mZ = 0;
};

}  // namespace brackmoor
