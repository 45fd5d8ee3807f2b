#pragma once
// A double-precision point or vector on the stage (y grows downwards).

#include "geometry/MJIntegerLayout.h"

#include <cmath>

namespace MJGeometry
{

class MJPoint2D
{
public:
    double x = 0.0;
    double y = 0.0;

    MJPoint2D() = default;
    MJPoint2D(double px, double py) : x(px), y(py) {}
    // From an integer point of the drawing or utility layer.
    template <MJIntegerPointLayout P>
    MJPoint2D(const P& p) : x(static_cast<double>(p.x)), y(static_cast<double>(p.y))
    {
    }
    // From an integer size: (cx, cy).
    template <MJIntegerSizeLayout S>
    MJPoint2D(const S& s) : x(static_cast<double>(s.cx)), y(static_cast<double>(s.cy))
    {
    }

    bool operator==(const MJPoint2D& p) const { return x == p.x && y == p.y; }
    bool operator!=(const MJPoint2D& p) const { return !(*this == p); }

    MJPoint2D operator-() const { return MJPoint2D(-x, -y); }
    MJPoint2D operator+(const MJPoint2D& p) const { return MJPoint2D(x + p.x, y + p.y); }
    MJPoint2D operator-(const MJPoint2D& p) const { return MJPoint2D(x - p.x, y - p.y); }
    MJPoint2D operator*(double f) const { return MJPoint2D(x * f, y * f); }
    // Division multiplies by the reciprocal, computed once: callers rely on the
    // exact numbers this gives.
    MJPoint2D operator/(double d) const
    {
        const double r = 1.0 / d;
        return MJPoint2D(x * r, y * r);
    }
    MJPoint2D& operator+=(const MJPoint2D& p)
    {
        x += p.x;
        y += p.y;
        return *this;
    }
    MJPoint2D& operator-=(const MJPoint2D& p)
    {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    MJPoint2D& operator*=(double f)
    {
        x *= f;
        y *= f;
        return *this;
    }
    MJPoint2D& operator/=(double d)
    {
        const double r = 1.0 / d;
        x *= r;
        y *= r;
        return *this;
    }

    void SetPoint(double px, double py)
    {
        x = px;
        y = py;
    }

    // True when p lies strictly closer than delta.
    bool CompareDelta(const MJPoint2D& p, double delta) const;
    double Length() const { return std::sqrt(x * x + y * y); }
    double SquaredLength() const { return x * x + y * y; }
    // Makes the vector one long (a zero vector stays as it is); answers the
    // length it had.
    double Normalise();
    double Dot(const MJPoint2D& p) const { return x * p.x + y * p.y; }
    MJPoint2D ScalarMultiply(const MJPoint2D& p) const { return MJPoint2D(x * p.x, y * p.y); }
    MJPoint2D ScalarDivide(const MJPoint2D& p) const { return MJPoint2D(x / p.x, y / p.y); }
    // The direction of the vector; (1, 0) for the zero vector.
    MJPoint2D UnitVector() const;
    // Radians from the x axis, atan2(y, x).
    double Angle() const { return std::atan2(y, x); }
    double AngleDegress() const;
    bool IsZero() const { return x == 0.0 && y == 0.0; }

    // To an integer point: each coordinate goes to the nearest whole number,
    // halves upwards.
    template <MJIntegerPointLayout P> operator P() const
    {
        P p{};
        p.x = static_cast<decltype(p.x)>(static_cast<int>(std::floor(x + 0.5)));
        p.y = static_cast<decltype(p.y)>(static_cast<int>(std::floor(y + 0.5)));
        return p;
    }
    // To an integer size, rounded the same way.
    template <MJIntegerSizeLayout S> operator S() const
    {
        S s{};
        s.cx = static_cast<decltype(s.cx)>(static_cast<int>(std::floor(x + 0.5)));
        s.cy = static_cast<decltype(s.cy)>(static_cast<int>(std::floor(y + 0.5)));
        return s;
    }
};

} // namespace MJGeometry
