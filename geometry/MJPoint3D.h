#pragma once
// A double-precision point or vector in space, for the 3D morph models.

#include <cmath>

namespace MJGeometry
{

class MJPoint3D
{
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    MJPoint3D() = default;
    MJPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}

    bool operator==(const MJPoint3D& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const MJPoint3D& p) const { return !(*this == p); }

    MJPoint3D operator+(const MJPoint3D& p) const { return MJPoint3D(x + p.x, y + p.y, z + p.z); }
    MJPoint3D operator-(const MJPoint3D& p) const { return MJPoint3D(x - p.x, y - p.y, z - p.z); }
    MJPoint3D operator*(double f) const { return MJPoint3D(x * f, y * f, z * f); }
    // Division multiplies by the reciprocal, as for the 2D point.
    MJPoint3D operator/(double d) const
    {
        const double r = 1.0 / d;
        return MJPoint3D(x * r, y * r, z * r);
    }
    MJPoint3D& operator+=(const MJPoint3D& p)
    {
        x += p.x;
        y += p.y;
        z += p.z;
        return *this;
    }
    MJPoint3D& operator-=(const MJPoint3D& p)
    {
        x -= p.x;
        y -= p.y;
        z -= p.z;
        return *this;
    }
    MJPoint3D& operator*=(double f)
    {
        x *= f;
        y *= f;
        z *= f;
        return *this;
    }
    MJPoint3D& operator/=(double d)
    {
        const double r = 1.0 / d;
        x *= r;
        y *= r;
        z *= r;
        return *this;
    }

    void SetPoint(double px, double py, double pz)
    {
        x = px;
        y = py;
        z = pz;
    }

    // True when p lies strictly closer than delta.
    bool CompareDelta(const MJPoint3D& p, double delta) const;
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    double SquaredLength() const { return x * x + y * y + z * z; }
    // Makes the vector one long; a zero vector stays as it is.
    void Normalise();
    double Dot(const MJPoint3D& p) const { return x * p.x + y * p.y + z * p.z; }
    MJPoint3D Cross(const MJPoint3D& p) const
    {
        return MJPoint3D(y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x);
    }
};

} // namespace MJGeometry
