/*
 * Holds the larger steps of the 2D matrix: solving and keeping its inverse, mapping arrays of
 * points, fitting one rectangle onto another and reading out the axes. Whatever needs the inverse
 * here goes through SolvedInverse, which takes the kept one or solves it under an atomic state, so
 * const calls on a shared matrix can run side by side. Setters, Append and Prepend mark that
 * inverse stale again. The state does not cover changing a matrix while another thread uses it.
 */
#include "geometry/MJTransformation2D.h"

#include "geometry/MJEquationSolvers.h"

#include <algorithm>
#include <cmath>

namespace MJGeometry
{

namespace
{

// Pi / 180: 90 degrees give about 1.5708.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Solves for the inverse of matrix into inverse (both row by row); false
// when the matrix is singular (inverse then holds what the solving left).
bool SolveInverse(const double* matrix, double* inverse)
{
    // Three rows of six: the matrix on the left, the identity on the right. Solving turns the left
    // half into the identity, which leaves the inverse in the right half.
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

} // namespace

const double* MJTransformation2D::SolvedInverse(double* scratch, bool& ok) const
{
    unsigned char state = m_inverseState.load(std::memory_order_acquire);
    // One thread at most moves the state from stale to solving. A failed exchange loads the
    // current state into state, so a thread that comes late still takes the kept inverse if it is
    // solved by then.
    if (state == InverseStale &&
        m_inverseState.compare_exchange_strong(state, InverseSolving, std::memory_order_acquire))
    {
        m_invertible = SolveInverse(m_matrix, m_inverse);
        // Must come after both writes above: the release pairs with the acquire loads, so whoever
        // reads InverseSolved also sees the finished inverse and flag.
        m_inverseState.store(InverseSolved, std::memory_order_release);
        state = InverseSolved;
    }
    if (state == InverseSolved)
    {
        ok = m_invertible;
        return m_inverse;
    }
    // Another thread is still solving. Rather than wait, solve from m_matrix, which is only read;
    // the answer then lives in the caller's scratch and lasts no longer than that.
    ok = SolveInverse(m_matrix, scratch);
    return scratch;
}

MJPoint2D MJTransformation2D::InverseTransformSolving(const MJPoint2D& p, bool& ok) const
{
    double scratch[9];
    const double* inverse = SolvedInverse(scratch, ok);
    return ok ? Apply(inverse, p) : p;
}

void MJTransformation2D::SetRotateDegrees(double degrees)
{
    SetRotate(degrees * kRadiansPerDegree);
}

void MJTransformation2D::SetSkew(double kx, double ky)
{
    SetMatrix(SkewMatrix(kx, ky).data());
}

void MJTransformation2D::AppendRotateDegrees(double degrees)
{
    AppendRotate(degrees * kRadiansPerDegree);
}

void MJTransformation2D::AppendSkew(double kx, double ky)
{
    Append(SkewMatrix(kx, ky).data());
}

void MJTransformation2D::PrependTranslate(double tx, double ty)
{
    // Prepending 5 to a scale by 2 takes x = 1 to (1 + 5) * 2 = 12; appending it would give 1 * 2
    // + 5 = 7.
    Prepend(TranslateMatrix(tx, ty).data());
}

void MJTransformation2D::PrependScale(double sx, double sy)
{
    Prepend(ScaleMatrix(sx, sy).data());
}

void MJTransformation2D::PrependRotate(double angle)
{
    Prepend(RotateMatrix(angle).data());
}

void MJTransformation2D::PrependRotateDegrees(double degrees)
{
    PrependRotate(degrees * kRadiansPerDegree);
}

void MJTransformation2D::PrependSkew(double kx, double ky)
{
    Prepend(SkewMatrix(kx, ky).data());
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
    const double m[9] = {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4],
                         matrix[5], matrix[6], matrix[7], matrix[8]};
    for (size_t i = 0; i < count; ++i)
    {
        // Both coordinates are read before to[i] is written, which is what lets from and to be the
        // same array.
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
    // Only the matrix is set, so the result starts with a stale inverse of its own and solves it
    // anew if asked.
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
    // Moves from's corner to the origin, scales, then moves to to's corner. With x from 10..30
    // onto 100..140, 20 goes to 10, then 20, then 120. Width and height of from are divisors and
    // must not be 0.
    SetTranslate(-from.left, -from.top);
    AppendScale((to.right - to.left) / (from.right - from.left),
                (to.bottom - to.top) / (from.bottom - from.top));
    AppendTranslate(to.left, to.top);
}

bool MJTransformation2D::IsAffineTransformation() const
{
    // Compared without tolerance: a rounding residue in the bottom row makes the matrix count as
    // projective, though -0.0 passes as 0.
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

} // namespace MJGeometry
