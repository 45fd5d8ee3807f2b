#include "geometry/MJTransformation2D.h"

#include "geometry/MJEquationSolvers.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace MJGeometry
{

namespace
{

constexpr double kRadiansPerDegree = 0.017453292519943295;

void Multiply(const double* a, const double* b, double* product)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            product[r * 3 + c] =
                a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c];
}

} // namespace

bool MJTransformation2D::operator==(const MJTransformation2D& other) const
{
    for (int i = 0; i < 9; ++i)
        if (std::bit_cast<std::uint64_t>(m_matrix[i]) !=
            std::bit_cast<std::uint64_t>(other.m_matrix[i]))
            return false;
    return true;
}

void MJTransformation2D::SetIdentity()
{
    for (int i = 0; i < 9; ++i)
        m_matrix[i] = 0.0;
    m_matrix[0] = 1.0;
    m_matrix[4] = 1.0;
    m_matrix[8] = 1.0;
    Changed();
}

void MJTransformation2D::SetTranslate(double tx, double ty)
{
    SetIdentity();
    m_matrix[2] = tx;
    m_matrix[5] = ty;
}

void MJTransformation2D::SetScale(double sx, double sy)
{
    SetIdentity();
    m_matrix[0] = sx;
    m_matrix[4] = sy;
}

void MJTransformation2D::SetRotate(double angle)
{
    SetIdentity();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m_matrix[0] = c;
    m_matrix[1] = s;
    m_matrix[3] = -s;
    m_matrix[4] = c;
}

void MJTransformation2D::SetRotateDegrees(double degrees)
{
    SetRotate(degrees * kRadiansPerDegree);
}

void MJTransformation2D::SetSkew(double kx, double ky)
{
    SetIdentity();
    m_matrix[1] = kx;
    m_matrix[3] = ky;
}

void MJTransformation2D::AppendTranslate(double tx, double ty)
{
    MJTransformation2D x;
    x.SetTranslate(tx, ty);
    AppendTransformation(x);
}

void MJTransformation2D::AppendScale(double sx, double sy)
{
    MJTransformation2D x;
    x.SetScale(sx, sy);
    AppendTransformation(x);
}

void MJTransformation2D::AppendRotate(double angle)
{
    MJTransformation2D x;
    x.SetRotate(angle);
    AppendTransformation(x);
}

void MJTransformation2D::AppendRotateDegrees(double degrees)
{
    MJTransformation2D x;
    x.SetRotateDegrees(degrees);
    AppendTransformation(x);
}

void MJTransformation2D::AppendSkew(double kx, double ky)
{
    MJTransformation2D x;
    x.SetSkew(kx, ky);
    AppendTransformation(x);
}

void MJTransformation2D::PrependTranslate(double tx, double ty)
{
    MJTransformation2D x;
    x.SetTranslate(tx, ty);
    PrependTransformation(x);
}

void MJTransformation2D::PrependScale(double sx, double sy)
{
    MJTransformation2D x;
    x.SetScale(sx, sy);
    PrependTransformation(x);
}

void MJTransformation2D::PrependRotate(double angle)
{
    MJTransformation2D x;
    x.SetRotate(angle);
    PrependTransformation(x);
}

void MJTransformation2D::PrependRotateDegrees(double degrees)
{
    MJTransformation2D x;
    x.SetRotateDegrees(degrees);
    PrependTransformation(x);
}

void MJTransformation2D::PrependSkew(double kx, double ky)
{
    MJTransformation2D x;
    x.SetSkew(kx, ky);
    PrependTransformation(x);
}

void MJTransformation2D::AppendTransformation(const MJTransformation2D& x)
{
    double product[9];
    Multiply(x.m_matrix, m_matrix, product);
    for (int i = 0; i < 9; ++i)
        m_matrix[i] = product[i];
    Changed();
}

void MJTransformation2D::PrependTransformation(const MJTransformation2D& x)
{
    double product[9];
    Multiply(m_matrix, x.m_matrix, product);
    for (int i = 0; i < 9; ++i)
        m_matrix[i] = product[i];
    Changed();
}

void MJTransformation2D::CopyFrom(const MJTransformation2D& other)
{
    for (int i = 0; i < 9; ++i)
        m_matrix[i] = other.m_matrix[i];
    const unsigned char state = other.m_inverse_state.load(std::memory_order_acquire);
    if (state == kInverseKnown)
        for (int i = 0; i < 9; ++i)
            m_inverse[i] = other.m_inverse[i];
    const bool known = state == kInverseKnown || state == kInverseSingular;
    m_inverse_state.store(known ? state : static_cast<unsigned char>(kInverseUnknown),
                          std::memory_order_release);
}

MJPoint2D MJTransformation2D::InverseTransformFirst(const MJPoint2D& p, bool& ok) const
{
    if (m_inverse_state.load(std::memory_order_acquire) == kInverseSingular)
    {
        ok = false;
        return p;
    }
    double inverse[9];
    ok = FindInverse(inverse);
    return ok ? Apply(inverse, p) : p;
}

bool MJTransformation2D::FindInverse(double inverse[9]) const
{
    bool ok = false;
    const MJTransformation2D found = Invert(ok);
    for (int i = 0; i < 9; ++i)
        inverse[i] = found.m_matrix[i];
    unsigned char expected = kInverseUnknown;
    if (m_inverse_state.compare_exchange_strong(expected, kInverseFilling,
                                                std::memory_order_acquire))
    {
        for (int i = 0; i < 9; ++i)
            m_inverse[i] = inverse[i];
        m_inverse_state.store(ok ? kInverseKnown : kInverseSingular, std::memory_order_release);
    }
    return ok;
}

bool MJTransformation2D::InverseTransformPoint(MJPoint2D& p) const
{
    bool ok = false;
    p = InverseTransform(p, ok);
    return ok;
}

MJTransformation2D MJTransformation2D::Invert(bool& ok) const
{
    double system[18];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            system[r * 6 + c] = m_matrix[r * 3 + c];
            system[r * 6 + 3 + c] = r == c ? 1.0 : 0.0;
        }
    ok = SolveLinear(system, 3, 6) == 3;
    MJTransformation2D inverse;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            inverse.m_matrix[r * 3 + c] = system[r * 6 + 3 + c];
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
