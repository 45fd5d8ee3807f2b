#pragma once
// A 4 by 4 matrix of doubles that maps column vectors: (x, y, z) is taken as
// (x, y, z, 1) and the translation sits in m03, m13, m23. Append applies a step
// after the existing mapping, Prepend before it. Angles in radians except in
// the Degrees forms.

#include "geometry/MJPoint3D.h"

namespace MJGeometry
{

class MJTransformation3D
{
public:
    MJTransformation3D() : m_matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

    // Entry r * 4 + c; indices are not checked.
    double GetComponent(int r, int c) const { return m_matrix[r * 4 + c]; }
    void SetComponent(int r, int c, double value) { m_matrix[r * 4 + c] = value; }

    // Bit for bit, as for the 2D matrix.
    bool operator==(const MJTransformation3D& other) const;
    bool operator!=(const MJTransformation3D& other) const { return !(*this == other); }

    void SetIdentity();
    void SetTranslate(double x, double y, double z);
    void SetScale(double x, double y, double z);
    void SetRotateX(double angle);
    void SetRotateY(double angle);
    void SetRotateZ(double angle);
    void SetRotateXDegrees(double degrees);
    void SetRotateYDegrees(double degrees);
    void SetRotateZDegrees(double degrees);
    // m01 = a, m10 = b; the third factor has no effect.
    void SetSkew(double a, double b, double c);

    void AppendTranslate(double x, double y, double z);
    void AppendScale(double x, double y, double z);
    void AppendRotateX(double angle);
    void AppendRotateY(double angle);
    void AppendRotateZ(double angle);
    void AppendRotateXDegrees(double degrees);
    void AppendRotateYDegrees(double degrees);
    void AppendRotateZDegrees(double degrees);
    void AppendSkew(double a, double b, double c);
    void PrependTranslate(double x, double y, double z);
    void PrependScale(double x, double y, double z);
    void PrependRotateX(double angle);
    void PrependRotateY(double angle);
    void PrependRotateZ(double angle);
    void PrependRotateXDegrees(double degrees);
    void PrependRotateYDegrees(double degrees);
    void PrependRotateZDegrees(double degrees);
    void PrependSkew(double a, double b, double c);

    // This becomes X * this: X applies after the existing mapping.
    void AppendTransformation(const MJTransformation3D& x);
    // This becomes this * X: X applies before the existing mapping.
    void PrependTransformation(const MJTransformation3D& x);

    // Divides by w = m30 x + m31 y + m32 z + m33.
    MJPoint3D Transform(const MJPoint3D& p) const;
    void TransformPoint(MJPoint3D& p) const { p = Transform(p); }
    // The way the plane z = 0 faces after the mapping: where (0, 0, 1) goes
    // less where the origin goes, scaled to length 1 (left as it is when of
    // length 0).
    MJPoint3D TransformedNormal() const;

private:
    double m_matrix[16];
};

} // namespace MJGeometry
