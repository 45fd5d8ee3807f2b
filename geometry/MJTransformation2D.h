#pragma once
// A 3 by 3 matrix of doubles that maps column vectors: (x, y) is taken as
// (x, y, 1), the translation sits in m02 and m12, and the images of the x and
// y axes are the columns (m00, m10) and (m01, m11). Append applies a step
// after the existing mapping, Prepend before it. Angles in radians except in
// the Degrees forms.

#include "geometry/MJPoint2D.h"
#include "geometry/MJRect2D.h"

#include <atomic>
#include <cstddef>

namespace MJGeometry
{

class MJTransformation2D
{
public:
    MJTransformation2D() { SetIdentity(); }
    // The inverse goes along only when it has been worked out.
    MJTransformation2D(const MJTransformation2D& other) { CopyFrom(other); }
    MJTransformation2D& operator=(const MJTransformation2D& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    // Entry r * 3 + c; indices are not checked.
    double Get(int r, int c) const { return m_matrix[r * 3 + c]; }
    void Set(int r, int c, double value)
    {
        m_matrix[r * 3 + c] = value;
        Changed();
    }
    double GetComponent(int r, int c) const { return Get(r, c); }
    void SetComponent(int r, int c, double value) { Set(r, c, value); }

    // Bit for bit: 0.0 and -0.0 differ, a NaN equals the same NaN.
    bool operator==(const MJTransformation2D& other) const;
    bool operator!=(const MJTransformation2D& other) const { return !(*this == other); }

    void SetIdentity();
    void SetTranslate(double tx, double ty);
    void SetScale(double sx, double sy);
    // m00 = cos a, m01 = sin a, m10 = -sin a, m11 = cos a: with y pointing down
    // a positive angle turns anticlockwise on the stage (the parameter forms
    // turn the other way).
    void SetRotate(double angle);
    void SetRotateDegrees(double degrees);
    // Plain factors: m01 = kx, m10 = ky.
    void SetSkew(double kx, double ky);

    void AppendTranslate(double tx, double ty);
    void AppendScale(double sx, double sy);
    void AppendRotate(double angle);
    void AppendRotateDegrees(double degrees);
    void AppendSkew(double kx, double ky);
    void PrependTranslate(double tx, double ty);
    void PrependScale(double sx, double sy);
    void PrependRotate(double angle);
    void PrependRotateDegrees(double degrees);
    void PrependSkew(double kx, double ky);

    // This becomes X * this: X applies after the existing mapping.
    void AppendTransformation(const MJTransformation2D& x);
    // This becomes this * X: X applies before the existing mapping.
    void PrependTransformation(const MJTransformation2D& x);

    // Divides by w = m20 x + m21 y + m22; a point where w is 0 maps to
    // infinities.
    MJPoint2D Transform(const MJPoint2D& p) const { return Apply(m_matrix, p); }
    void TransformPoint(MJPoint2D& p) const { p = Transform(p); }

    // The point that maps onto p. When the matrix cannot be inverted ok is
    // false and the answer is p itself.
    MJPoint2D InverseTransform(const MJPoint2D& p, bool& ok) const
    {
        // The inverse is worked out the first time it is wanted after a
        // change and kept, so that matrices that are only combined never pay
        // for it and mapping back costs what mapping forward does.
        if (m_inverseState.load(std::memory_order_acquire) == InverseSolved)
        {
            ok = m_invertible;
            return m_invertible ? Apply(m_inverse, p) : p;
        }
        return InverseTransformSolving(p, ok);
    }
    MJPoint2D InverseTransform(const MJPoint2D& p) const
    {
        bool ok = false;
        return InverseTransform(p, ok);
    }
    // In place; a point that cannot be mapped back stays as it is.
    bool InverseTransformPoint(MJPoint2D& p) const;

    // Many points at once, from into to (which may be the same array): the
    // kept inverse is looked up once, not at every point. When the matrix
    // cannot be inverted the points are copied as they are and false
    // answered.
    void TransformPoints(const MJPoint2D* from, MJPoint2D* to, size_t count) const;
    bool InverseTransformPoints(const MJPoint2D* from, MJPoint2D* to, size_t count) const;

    // The inverse and whether there is one; without one the matrix answered
    // has no meaning, so callers that can meet singular matrices test ok.
    MJTransformation2D Invert(bool& ok) const;
    MJTransformation2D Invert() const;
    // In place; a singular matrix is left as it was and false answered.
    bool InvertTransformation();

    // Maps rectangle from onto rectangle to, corner onto corner (a flipped
    // target mirrors).
    void SetRectRectTransformation(const MJRect2D& from, const MJRect2D& to);

    // Bottom row exactly (0, 0, 1).
    bool IsAffineTransformation() const;
    // The axis images and origin of an affine matrix; false (and nothing
    // written) for a projective one.
    bool GetAffineTransformation(MJPoint2D& xAxis, MJPoint2D& yAxis, MJPoint2D& origin) const;
    void SetAffineTransformation(const MJPoint2D& xAxis, const MJPoint2D& yAxis,
                                 const MJPoint2D& origin);

private:
    static MJPoint2D Apply(const double* m, const MJPoint2D& p)
    {
        const double w = m[6] * p.x + m[7] * p.y + m[8];
        return MJPoint2D((m[0] * p.x + m[1] * p.y + m[2]) / w,
                         (m[3] * p.x + m[4] * p.y + m[5]) / w);
    }
    // Forgets the inverse; every change ends here.
    void Changed() { m_inverseState.store(InverseStale, std::memory_order_relaxed); }
    void CopyFrom(const MJTransformation2D& other);
    // The inverse (row by row) and whether there is one: the kept one, or
    // worked out now and kept. A matrix shared between threads may be asked
    // on several at once: the first keeps what it works out, the others work
    // it out into scratch of their own.
    const double* SolvedInverse(double* scratch, bool& ok) const;
    MJPoint2D InverseTransformSolving(const MJPoint2D& p, bool& ok) const;
    // Sets the whole matrix (row by row); its inverse is solved when wanted.
    void SetMatrix(const double matrix[9]);

    // Row by row: m00, m01, m02, m10, m11, m12, m20, m21, m22.
    double m_matrix[9];
    // The inverse of m_matrix, row by row, once solved: what solving gave
    // even when the matrix is singular, so that Invert answers the same either
    // way.
    enum : unsigned char
    {
        InverseStale,
        InverseSolving,
        InverseSolved
    };
    mutable double m_inverse[9];
    mutable bool m_invertible = true;
    mutable std::atomic<unsigned char> m_inverseState{InverseStale};
};

} // namespace MJGeometry
