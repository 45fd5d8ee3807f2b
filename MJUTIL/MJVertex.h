#pragma once
// A point for simple 2D and 3D effects on flat shapes. The MJPoint part is the
// current position; the vertex also keeps a base position, and every move can
// start from either. Positions set from whole numbers are 16.16 fixed point.
// Integer arithmetic wraps at 32 bits; results computed in floating point are
// truncated toward zero and clamped to the 32-bit range.

#include "MJUTIL/MJRect.h"

#include <cstdint>

class MJVertex : public MJPoint
{
public:
    MJVertex();
    // Both positions take the point's values as they are.
    explicit MJVertex(const MJPoint& point);
    // Both positions = the values in 16.16 fixed point.
    MJVertex(int32_t x_value, int32_t y_value);
    MJVertex(const MJVertex& other);
    virtual ~MJVertex();

    // Rotation about z, then y, then x, with perspective; from base only when
    // exactly one angle is non-zero.
    virtual void RotateXYZ(float ax, float ay, float az, bool from_base);
    // Rotation about the centre's current position by az (ax and ay are unused).
    virtual void RotateAbout(const MJVertex& centre, float ax, float ay, float az, bool from_base);
    virtual MJVertex operator+(int32_t value) const;
    virtual MJVertex operator+(const MJVertex& other) const;
    virtual MJVertex operator*(const MJVertex& other) const;
    virtual MJVertex operator*(int32_t value) const;
    virtual MJVertex operator/(const MJVertex& other) const;
    virtual MJVertex operator/(int32_t value) const;
    virtual MJVertex operator-(const MJVertex& other) const;
    virtual MJVertex operator-(int32_t value) const;
    virtual bool operator!=(const MJVertex& other) const;
    virtual bool operator==(const MJVertex& other) const;
    virtual MJVertex& operator=(const MJVertex& other);

    // Current position = the values in 16.16 fixed point.
    void SetVertex(const MJPlainPoint& point);
    void SetVertex(int32_t x_value, int32_t y_value);
    // base := current
    void Commit();
    // current := base
    void Reset();
    int32_t X() const { return m_base_x; }
    int32_t Y() const { return m_base_y; }
    MJPoint GetOrgPoint() const { return MJPoint(m_base_x, m_base_y); }
    // Copies both positions into count vertices; answers how many it filled.
    unsigned Clone(MJVertex* vertices, unsigned count) const;
    // The current position in whole units.
    MJPoint VertexToInteger() const;

    void Translate(int32_t dx, int32_t dy, bool from_base);
    void Scale(float sx, float sy, bool from_base);
    void Shear(float hx, float hy, bool from_base);
    void Deform(float fx, float fy, const MJRect& rect, bool from_base);
    // Rotation of the current position by az only.
    void InvRotate(float ax, float ay, float az);

    // Between p and the current position in whole units.
    double GetDistanceFrom(const MJPoint& point) const;
    // Between the start position and v's current one, in fixed-point units.
    int32_t GetDistanceFrom(const MJVertex& v, bool from_base) const;
    // Moves along the line from v so that the distance becomes distance;
    // a vertex on v has no direction to move in and stays.
    void SetDistanceFrom(const MJVertex& v, int32_t distance, bool from_base);
    // current = v + (start - v) * factor
    void ScaleDistanceFrom(const MJVertex& v, double factor, bool from_base);
    // With a = the start position and b = v's current one, in whole units.
    double DotProd(const MJVertex& v, bool from_base) const;
    double CrossProd(const MJVertex& v, bool from_base) const;
    double GetLength(bool from_base) const;
    // The angle from a to b, 0 to 2 pi; 0 when either has no length.
    double GetAngleFrom(const MJVertex& v, bool from_base) const;
    // The angle from the base to the current position as seen from the centre.
    double GetAngleAbout(const MJVertex& centre, bool from_base) const;

protected:
    // To the nearest whole number, halves away from zero.
    static int32_t Round(float value);

private:
    int32_t StartX(bool from_base) const { return from_base ? m_base_x : x; }
    int32_t StartY(bool from_base) const { return from_base ? m_base_y : y; }

    int32_t m_base_x = 0;
    int32_t m_base_y = 0;
};
