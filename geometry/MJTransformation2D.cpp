#include "geometry/MJTransformation2D.h"

#include "geometry/MJEquationSolvers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace MJGeometry
{

namespace
{

constexpr double kRadiansPerDegree = 0.017453292519943295;

// Nine doubles, entry by entry: a call to memcpy for 72 bytes costs more
// than the copy, and the compiler makes one of a loop or of std::copy.
[[gnu::always_inline]] inline void CopyMatrix(const double* from, double* to)
{
    const double m0 = from[0], m1 = from[1], m2 = from[2], m3 = from[3], m4 = from[4], m5 = from[5],
                 m6 = from[6], m7 = from[7], m8 = from[8];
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

// Inline wherever it is used and written out entry by entry (the optimiser
// leaves a loop of nine rolled up): the elementary matrices' constant entries
// then fold (x * 1 is x), while every term is still summed in the same order,
// so the products are the same bit for bit. All nine are worked out before
// any is stored, so product may be a or b.
[[gnu::always_inline]] inline void Multiply(const double* a, const double* b, double* product)
{
    const auto entry = [a, b](int r, int c)
    { return a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c]; };
    const double p[9] = {entry(0, 0), entry(0, 1), entry(0, 2), entry(1, 0), entry(1, 1),
                         entry(1, 2), entry(2, 0), entry(2, 1), entry(2, 2)};
    CopyMatrix(p, product);
}

constexpr double kIdentity[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

// Solves for the inverse of matrix into inverse (both row by row); false
// when the matrix is singular (inverse then holds what the solving left).
bool SolveInverse(const double* matrix, double* inverse)
{
    double system[18];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            system[r * 6 + c] = matrix[r * 3 + c];
            system[r * 6 + 3 + c] = r == c ? 1.0 : 0.0;
        }
    const bool ok = SolveLinear(system, 3, 6) == 3;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            inverse[r * 3 + c] = system[r * 6 + 3 + c];
    return ok;
}

struct KeptInverse
{
    double m_inverse[9];
    bool m_ok;
};

// The identity's inverse as solving gives it, worked out once: new matrices
// start as the identity, and most of them are made only to be combined.
const KeptInverse& IdentityInverse()
{
    static const KeptInverse identity = []
    {
        KeptInverse kept{};
        kept.m_ok = SolveInverse(kIdentity, kept.m_inverse);
        return kept;
    }();
    return identity;
}

// The matrices of the elementary transformations, row by row.
using Matrix = std::array<double, 9>;

Matrix IdentityMatrix()
{
    Matrix m;
    CopyMatrix(kIdentity, m.data());
    return m;
}

Matrix TranslateMatrix(double tx, double ty)
{
    Matrix m = IdentityMatrix();
    m[2] = tx;
    m[5] = ty;
    return m;
}

Matrix ScaleMatrix(double sx, double sy)
{
    Matrix m = IdentityMatrix();
    m[0] = sx;
    m[4] = sy;
    return m;
}

Matrix RotateMatrix(double angle)
{
    Matrix m = IdentityMatrix();
    // A turn by nothing, which many callers ask for, needs no call into the
    // maths library: the cosine of either zero is 1 and its sine is itself.
    const bool none = angle == 0.0;
    const double c = none ? 1.0 : std::cos(angle);
    const double s = none ? angle : std::sin(angle);
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
    return m;
}

Matrix SkewMatrix(double kx, double ky)
{
    Matrix m = IdentityMatrix();
    m[1] = kx;
    m[3] = ky;
    return m;
}

} // namespace

bool MJTransformation2D::operator==(const MJTransformation2D& other) const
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

void MJTransformation2D::CopyFrom(const MJTransformation2D& other)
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

const double* MJTransformation2D::SolvedInverse(double* scratch, bool& ok) const
{
    unsigned char state = m_inverseState.load(std::memory_order_acquire);
    if (state == InverseStale &&
        m_inverseState.compare_exchange_strong(state, InverseSolving, std::memory_order_acquire))
    {
        m_invertible = SolveInverse(m_matrix, m_inverse);
        m_inverseState.store(InverseSolved, std::memory_order_release);
        state = InverseSolved;
    }
    if (state == InverseSolved)
    {
        ok = m_invertible;
        return m_inverse;
    }
    ok = SolveInverse(m_matrix, scratch);
    return scratch;
}

MJPoint2D MJTransformation2D::InverseTransformSolving(const MJPoint2D& p, bool& ok) const
{
    double scratch[9];
    const double* inverse = SolvedInverse(scratch, ok);
    return ok ? Apply(inverse, p) : p;
}

void MJTransformation2D::SetMatrix(const double matrix[9])
{
    CopyMatrix(matrix, m_matrix);
    Changed();
}

void MJTransformation2D::SetIdentity()
{
    // The inverse goes along, solved once for every identity.
    CopyMatrix(kIdentity, m_matrix);
    const KeptInverse& identity = IdentityInverse();
    CopyMatrix(identity.m_inverse, m_inverse);
    m_invertible = identity.m_ok;
    m_inverseState.store(InverseSolved, std::memory_order_relaxed);
}

void MJTransformation2D::SetTranslate(double tx, double ty)
{
    CopyMatrix(TranslateMatrix(tx, ty).data(), m_matrix);
    Changed();
}

void MJTransformation2D::SetScale(double sx, double sy)
{
    CopyMatrix(ScaleMatrix(sx, sy).data(), m_matrix);
    Changed();
}

void MJTransformation2D::SetRotate(double angle)
{
    CopyMatrix(RotateMatrix(angle).data(), m_matrix);
    Changed();
}

void MJTransformation2D::SetRotateDegrees(double degrees)
{
    SetRotate(degrees * kRadiansPerDegree);
}

void MJTransformation2D::SetSkew(double kx, double ky)
{
    CopyMatrix(SkewMatrix(kx, ky).data(), m_matrix);
    Changed();
}

void MJTransformation2D::AppendTranslate(double tx, double ty)
{
    const Matrix x = TranslateMatrix(tx, ty);
    Multiply(x.data(), m_matrix, m_matrix);
    Changed();
}

void MJTransformation2D::AppendScale(double sx, double sy)
{
    const Matrix x = ScaleMatrix(sx, sy);
    Multiply(x.data(), m_matrix, m_matrix);
    Changed();
}

void MJTransformation2D::AppendRotate(double angle)
{
    const Matrix x = RotateMatrix(angle);
    Multiply(x.data(), m_matrix, m_matrix);
    Changed();
}

void MJTransformation2D::AppendRotateDegrees(double degrees)
{
    AppendRotate(degrees * kRadiansPerDegree);
}

void MJTransformation2D::AppendSkew(double kx, double ky)
{
    const Matrix x = SkewMatrix(kx, ky);
    Multiply(x.data(), m_matrix, m_matrix);
    Changed();
}

void MJTransformation2D::PrependTranslate(double tx, double ty)
{
    const Matrix x = TranslateMatrix(tx, ty);
    Multiply(m_matrix, x.data(), m_matrix);
    Changed();
}

void MJTransformation2D::PrependScale(double sx, double sy)
{
    const Matrix x = ScaleMatrix(sx, sy);
    Multiply(m_matrix, x.data(), m_matrix);
    Changed();
}

void MJTransformation2D::PrependRotate(double angle)
{
    const Matrix x = RotateMatrix(angle);
    Multiply(m_matrix, x.data(), m_matrix);
    Changed();
}

void MJTransformation2D::PrependRotateDegrees(double degrees)
{
    PrependRotate(degrees * kRadiansPerDegree);
}

void MJTransformation2D::PrependSkew(double kx, double ky)
{
    const Matrix x = SkewMatrix(kx, ky);
    Multiply(m_matrix, x.data(), m_matrix);
    Changed();
}

void MJTransformation2D::AppendTransformation(const MJTransformation2D& x)
{
    Multiply(x.m_matrix, m_matrix, m_matrix);
    Changed();
}

void MJTransformation2D::PrependTransformation(const MJTransformation2D& x)
{
    Multiply(m_matrix, x.m_matrix, m_matrix);
    Changed();
}

bool MJTransformation2D::InverseTransformPoint(MJPoint2D& p) const
{
    bool ok = false;
    p = InverseTransform(p, ok);
    return ok;
}

namespace
{
// The matrix is copied first, so that the loop keeps it in registers however
// the arrays lie.
void ApplyToPoints(const double* matrix, const MJPoint2D* from, MJPoint2D* to, size_t count)
{
    double m[9];
    CopyMatrix(matrix, m);
    for (size_t i = 0; i < count; ++i)
    {
        const double x = from[i].x, y = from[i].y;
        const double w = m[6] * x + m[7] * y + m[8];
        to[i] = MJPoint2D((m[0] * x + m[1] * y + m[2]) / w, (m[3] * x + m[4] * y + m[5]) / w);
    }
}
} // namespace

void MJTransformation2D::TransformPoints(const MJPoint2D* from, MJPoint2D* to, size_t count) const
{
    ApplyToPoints(m_matrix, from, to, count);
}

bool MJTransformation2D::InverseTransformPoints(const MJPoint2D* from, MJPoint2D* to,
                                                size_t count) const
{
    bool ok = false;
    double scratch[9];
    const double* inverse = SolvedInverse(scratch, ok);
    if (ok)
        ApplyToPoints(inverse, from, to, count);
    else if (from != to)
        std::copy(from, from + count, to);
    return ok;
}

MJTransformation2D MJTransformation2D::Invert(bool& ok) const
{
    double scratch[9];
    const double* solved = SolvedInverse(scratch, ok);
    MJTransformation2D inverse;
    inverse.SetMatrix(solved);
    return inverse;
}

MJTransformation2D MJTransformation2D::Invert() const
{
    bool ok = false;
    return Invert(ok);
}

bool MJTransformation2D::InvertTransformation()
{
    bool ok = false;
    const MJTransformation2D inverse = Invert(ok);
    if (ok)
        *this = inverse;
    return ok;
}

void MJTransformation2D::SetRectRectTransformation(const MJRect2D& from, const MJRect2D& to)
{
    SetTranslate(-from.left, -from.top);
    AppendScale((to.right - to.left) / (from.right - from.left),
                (to.bottom - to.top) / (from.bottom - from.top));
    AppendTranslate(to.left, to.top);
}

bool MJTransformation2D::IsAffineTransformation() const
{
    return m_matrix[6] == 0.0 && m_matrix[7] == 0.0 && m_matrix[8] == 1.0;
}

bool MJTransformation2D::GetAffineTransformation(MJPoint2D& xAxis, MJPoint2D& yAxis,
                                                 MJPoint2D& origin) const
{
    if (!IsAffineTransformation())
        return false;
    xAxis = MJPoint2D(m_matrix[0], m_matrix[3]);
    yAxis = MJPoint2D(m_matrix[1], m_matrix[4]);
    origin = MJPoint2D(m_matrix[2], m_matrix[5]);
    return true;
}

void MJTransformation2D::SetAffineTransformation(const MJPoint2D& xAxis, const MJPoint2D& yAxis,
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

} // namespace MJGeometry
