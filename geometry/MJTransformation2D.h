#pragma once
// A 3 by 3 matrix of doubles that maps column vectors: (x, y) is taken as
// (x, y, 1), the translation sits in m02 and m12, and the images of the x and
// y axes are the columns (m00, m10) and (m01, m11). Append applies a step
// after the existing mapping, Prepend before it. Angles in radians except in
// the Degrees forms.

#include "geometry/MJPoint2D.h"
#include "geometry/MJRect2D.h"

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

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
    bool operator==(const MJTransformation2D& other) const
    {
        // All nine entries in one expression, without a branch each: effects
        // compare their placements with these in every frame.
        const auto differ = [&](int i)
        {
            return std::bit_cast<std::uint64_t>(m_matrix[i]) ^
                   std::bit_cast<std::uint64_t>(other.m_matrix[i]);
        };
        return (differ(0) | differ(1) | differ(2) | differ(3) | differ(4) | differ(5) | differ(6) |
                differ(7) | differ(8)) == 0;
    }
    bool operator!=(const MJTransformation2D& other) const { return !(*this == other); }

    // The small changes below are inline: effects combine matrices with them
    // for every object in every frame, and a call into the library costs
    // more than the arithmetic.
    void SetIdentity()
    {
        // The inverse goes along, as solving gives it for every identity.
        CopyMatrix(kIdentity, m_matrix);
        CopyMatrix(kIdentity, m_inverse);
        m_invertible = true;
        m_inverseState.store(InverseSolved, std::memory_order_relaxed);
    }
    void SetTranslate(double tx, double ty) { SetMatrix(TranslateMatrix(tx, ty).data()); }
    void SetScale(double sx, double sy) { SetMatrix(ScaleMatrix(sx, sy).data()); }
    // m00 = cos a, m01 = sin a, m10 = -sin a, m11 = cos a: with y pointing down
    // a positive angle turns anticlockwise on the stage (the parameter forms
    // turn the other way).
    void SetRotate(double angle) { SetMatrix(RotateMatrix(angle).data()); }
    void SetRotateDegrees(double degrees);
    // Plain factors: m01 = kx, m10 = ky.
    void SetSkew(double kx, double ky);

    void AppendTranslate(double tx, double ty) { Append(TranslateMatrix(tx, ty).data()); }
    void AppendScale(double sx, double sy) { Append(ScaleMatrix(sx, sy).data()); }
    void AppendRotate(double angle) { Append(RotateMatrix(angle).data()); }
    void AppendRotateDegrees(double degrees);
    void AppendSkew(double kx, double ky);
    void PrependTranslate(double tx, double ty);
    void PrependScale(double sx, double sy);
    void PrependRotate(double angle);
    void PrependRotateDegrees(double degrees);
    void PrependSkew(double kx, double ky);

    // This becomes X * this: X applies after the existing mapping.
    void AppendTransformation(const MJTransformation2D& x) { Append(x.m_matrix); }
    // This becomes this * X: X applies before the existing mapping.
    void PrependTransformation(const MJTransformation2D& x) { Prepend(x.m_matrix); }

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
                                 const MJPoint2D& origin)
    {
        m_matrix[0] = xAxis.x;
        m_matrix[3] = xAxis.y;
        m_matrix[1] = yAxis.x;
        m_matrix[4] = yAxis.y;
        m_matrix[2] = origin.x;
        m_matrix[5] = origin.y;
        m_matrix[6] = 0.0;
        m_matrix[7] = 0.0;
        m_matrix[8] = 1.0;
        Changed();
    }

private:
    // The matrices of the elementary transformations, row by row.
    using Matrix = std::array<double, 9>;
    static constexpr double kIdentity[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

    // Nine doubles, entry by entry: a call to memcpy for 72 bytes costs more
    // than the copy, and the compiler makes one of a loop or of std::copy.
    [[gnu::always_inline]] static void CopyMatrix(const double* from, double* to)
    {
        const double m0 = from[0], m1 = from[1], m2 = from[2], m3 = from[3], m4 = from[4],
                     m5 = from[5], m6 = from[6], m7 = from[7], m8 = from[8];
        to[0] = m0;
        to[1] = m1;
        to[2] = m2;
        to[3] = m3;
        to[4] = m4;
        to[5] = m5;
        to[6] = m6;
        to[7] = m7;
        to[8] = m8;
    }
    // Written out entry by entry (the optimiser leaves a loop of nine rolled
    // up): the elementary matrices' constant entries then fold (x * 1 is x),
    // while every term is still summed in the same order, so the products are
    // the same bit for bit. All nine are worked out before any is stored, so
    // product may be a or b.
    [[gnu::always_inline]] static void Multiply(const double* a, const double* b, double* product)
    {
        const auto entry = [a, b](int r, int c)
        { return a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c]; };
        const double p[9] = {entry(0, 0), entry(0, 1), entry(0, 2), entry(1, 0), entry(1, 1),
                             entry(1, 2), entry(2, 0), entry(2, 1), entry(2, 2)};
        CopyMatrix(p, product);
    }
    static Matrix IdentityMatrix()
    {
        Matrix m;
        CopyMatrix(kIdentity, m.data());
        return m;
    }
    // The identity with entries i and j set to a and b.
    static Matrix IdentityWith(int i, double a, int j, double b)
    {
        Matrix m = IdentityMatrix();
        m[i] = a;
        m[j] = b;
        return m;
    }
    static Matrix TranslateMatrix(double tx, double ty) { return IdentityWith(2, tx, 5, ty); }
    static Matrix ScaleMatrix(double sx, double sy) { return IdentityWith(0, sx, 4, sy); }
    static Matrix RotateMatrix(double angle)
    {
        Matrix m = IdentityMatrix();
        // A turn by nothing, which many callers ask for, needs no call into
        // the maths library: the cosine of either zero is 1 and its sine is
        // itself.
        const bool none = angle == 0.0;
        const double c = none ? 1.0 : std::cos(angle);
        const double s = none ? angle : std::sin(angle);
        m[0] = c;
        m[1] = s;
        m[3] = -s;
        m[4] = c;
        return m;
    }
    static Matrix SkewMatrix(double kx, double ky) { return IdentityWith(1, kx, 3, ky); }
    // This becomes x * this, or this * x. Inline wherever they are used, so
    // that an elementary matrix's constant entries fold into the product.
    [[gnu::always_inline]] void Append(const double* x)
    {
        Multiply(x, m_matrix, m_matrix);
        Changed();
    }
    [[gnu::always_inline]] void Prepend(const double* x)
    {
        Multiply(m_matrix, x, m_matrix);
        Changed();
    }

    static MJPoint2D Apply(const double* m, const MJPoint2D& p)
    {
        const double w = m[6] * p.x + m[7] * p.y + m[8];
        return MJPoint2D((m[0] * p.x + m[1] * p.y + m[2]) / w,
                         (m[3] * p.x + m[4] * p.y + m[5]) / w);
    }
    // Forgets the inverse; every change ends here.
    void Changed() { m_inverseState.store(InverseStale, std::memory_order_relaxed); }
    void CopyFrom(const MJTransformation2D& other)
    {
        CopyMatrix(other.m_matrix, m_matrix);
        if (other.m_inverseState.load(std::memory_order_acquire) == InverseSolved)
        {
            CopyMatrix(other.m_inverse, m_inverse);
            m_invertible = other.m_invertible;
            m_inverseState.store(InverseSolved, std::memory_order_relaxed);
        }
        else
            m_inverseState.store(InverseStale, std::memory_order_relaxed);
    }
    // The inverse (row by row) and whether there is one: the kept one, or
    // worked out now and kept. A matrix shared between threads may be asked
    // on several at once: the first keeps what it works out, the others work
    // it out into scratch of their own.
    const double* SolvedInverse(double* scratch, bool& ok) const;
    MJPoint2D InverseTransformSolving(const MJPoint2D& p, bool& ok) const;
    // Sets the whole matrix (row by row); its inverse is solved when wanted.
    void SetMatrix(const double matrix[9])
    {
        CopyMatrix(matrix, m_matrix);
        Changed();
    }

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
