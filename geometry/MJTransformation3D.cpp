/*
 * Builds 4 by 4 matrices for elementary steps, combines them and maps points through them. An
 * Append or Prepend of an elementary step fills a temporary matrix with the matching Set method,
 * by way of Built, and hands it to AppendTransformation or PrependTransformation, which differ
 * only in the order of the factors. Unlike the 2D matrix this one keeps no inverse, so the setters
 * write entries directly with nothing to mark as changed.
 */
#include "geometry/MJTransformation3D.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace MJGeometry
{

namespace
{

// Pi / 180, applied in the Set...Degrees methods alone; the Append and Prepend degree forms go
// through those.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The product never overlaps the factors, so a row's four entries can be
// worked out side by side; each is summed in the same order either way.
void Multiply(const double* __restrict a, const double* __restrict b, double* __restrict product)
{
    for (int r = 0; r < 4; ++r)
    {
        // Row r of the product needs just row r of a, so its four entries are loaded once for all
        // columns.
        const double a0 = a[r * 4], a1 = a[r * 4 + 1], a2 = a[r * 4 + 2], a3 = a[r * 4 + 3];
        for (int c = 0; c < 4; ++c)
            product[r * 4 + c] = a0 * b[c] + a1 * b[4 + c] + a2 * b[8 + c] + a3 * b[12 + c];
    }
}

// Hands set a fresh identity matrix and returns what it made of it, so that the layout of each
// elementary matrix is written down once, in its Set method.
template <class SetOperation> MJTransformation3D Built(SetOperation set)
{
    MJTransformation3D x;
    set(x);
    return x;
}

} // namespace

bool MJTransformation3D::operator==(const MJTransformation3D& other) const
{
    // Signs of zero count: SetRotateX(0) stores -0.0 in m21 and so does not equal the identity.
    for (int i = 0; i < 16; ++i)
        if (std::bit_cast<std::uint64_t>(m_matrix[i]) !=
            std::bit_cast<std::uint64_t>(other.m_matrix[i]))
            return false;
    return true;
}

void MJTransformation3D::SetIdentity()
{
    // Copied whole rather than written entry by entry: every step that sets
    // or appends a matrix starts here, many times a frame in a mesh effect.
    *this = MJTransformation3D();
}

void MJTransformation3D::SetTranslate(double x, double y, double z)
{
    // The identity comes first because just three entries are written below; without it the rest
    // of the old mapping would stay. The other setters rely on the same.
    SetIdentity();
    // Entries 3, 7 and 11 are the last column of the first three rows, which is multiplied by the
    // 1 that completes the point.
    m_matrix[3] = x;
    m_matrix[7] = y;
    m_matrix[11] = z;
}

void MJTransformation3D::SetScale(double x, double y, double z)
{
    SetIdentity();
    m_matrix[0] = x;
    m_matrix[5] = y;
    m_matrix[10] = z;
}

void MJTransformation3D::SetRotateX(double angle)
{
    SetIdentity();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Gives y' = c y + s z and z' = -s y + c z, so a positive angle turns z towards y: at a
    // quarter turn (0, 0, 1) goes to about (0, 1, 0).
    m_matrix[5] = c;
    m_matrix[6] = s;
    m_matrix[9] = -s;
    m_matrix[10] = c;
}

void MJTransformation3D::SetRotateY(double angle)
{
    SetIdentity();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m_matrix[0] = c;
    // The minus sits above the diagonal here, unlike for X and Z. That keeps the turning sense
    // consistent around the three axes: a quarter turn takes (1, 0, 0) to about (0, 0, 1).
    m_matrix[2] = -s;
    m_matrix[8] = s;
    m_matrix[10] = c;
}

void MJTransformation3D::SetRotateZ(double angle)
{
    SetIdentity();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m_matrix[0] = c;
    // Same signs as the 2D rotation: a quarter turn takes (1, 0, 0) to about (0, -1, 0).
    m_matrix[1] = s;
    m_matrix[4] = -s;
    m_matrix[5] = c;
}

void MJTransformation3D::SetRotateXDegrees(double degrees)
{
    SetRotateX(degrees * kRadiansPerDegree);
}

void MJTransformation3D::SetRotateYDegrees(double degrees)
{
    SetRotateY(degrees * kRadiansPerDegree);
}

void MJTransformation3D::SetRotateZDegrees(double degrees)
{
    SetRotateZ(degrees * kRadiansPerDegree);
}

void MJTransformation3D::SetSkew(double a, double b, double)
{
    SetIdentity();
    // x' = x + a y and y' = y + b x, with z untouched: a = 0.5 and b = 0 take (0, 2, 0) to (1, 2,
    // 0).
    m_matrix[1] = a;
    m_matrix[4] = b;
}

void MJTransformation3D::AppendTranslate(double x, double y, double z)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetTranslate(x, y, z); }));
}

void MJTransformation3D::AppendScale(double x, double y, double z)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetScale(x, y, z); }));
}

void MJTransformation3D::AppendRotateX(double angle)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetRotateX(angle); }));
}

void MJTransformation3D::AppendRotateY(double angle)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetRotateY(angle); }));
}

void MJTransformation3D::AppendRotateZ(double angle)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetRotateZ(angle); }));
}

void MJTransformation3D::AppendRotateXDegrees(double degrees)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetRotateXDegrees(degrees); }));
}

void MJTransformation3D::AppendRotateYDegrees(double degrees)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetRotateYDegrees(degrees); }));
}

void MJTransformation3D::AppendRotateZDegrees(double degrees)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetRotateZDegrees(degrees); }));
}

void MJTransformation3D::AppendSkew(double a, double b, double c)
{
    AppendTransformation(Built([&](MJTransformation3D& m) { m.SetSkew(a, b, c); }));
}

void MJTransformation3D::PrependTranslate(double x, double y, double z)
{
    // To turn about a pivot instead of the origin, set the rotation, prepend the translation by
    // minus the pivot and append the one by the pivot.
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetTranslate(x, y, z); }));
}

void MJTransformation3D::PrependScale(double x, double y, double z)
{
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetScale(x, y, z); }));
}

void MJTransformation3D::PrependRotateX(double angle)
{
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetRotateX(angle); }));
}

void MJTransformation3D::PrependRotateY(double angle)
{
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetRotateY(angle); }));
}

void MJTransformation3D::PrependRotateZ(double angle)
{
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetRotateZ(angle); }));
}

void MJTransformation3D::PrependRotateXDegrees(double degrees)
{
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetRotateXDegrees(degrees); }));
}

void MJTransformation3D::PrependRotateYDegrees(double degrees)
{
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetRotateYDegrees(degrees); }));
}

void MJTransformation3D::PrependRotateZDegrees(double degrees)
{
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetRotateZDegrees(degrees); }));
}

void MJTransformation3D::PrependSkew(double a, double b, double c)
{
    PrependTransformation(Built([&](MJTransformation3D& m) { m.SetSkew(a, b, c); }));
}

void MJTransformation3D::AppendTransformation(const MJTransformation3D& x)
{
    // Multiply requires a product apart from its factors, and m_matrix is one of them. Copying
    // back only at the end also lets x be this very matrix.
    double product[16];
    Multiply(x.m_matrix, m_matrix, product);
    for (int i = 0; i < 16; ++i)
        m_matrix[i] = product[i];
}

void MJTransformation3D::PrependTransformation(const MJTransformation3D& x)
{
    double product[16];
    // The factors are swapped against AppendTransformation; matrix products do not commute, so
    // this order is what makes x act first.
    Multiply(m_matrix, x.m_matrix, product);
    for (int i = 0; i < 16; ++i)
        m_matrix[i] = product[i];
}

MJPoint3D MJTransformation3D::TransformedNormal() const
{
    // Subtracting the image of the origin takes the translation out. Both points go through
    // Transform, so under perspective each is divided by its own w before the difference is taken.
    MJPoint3D normal = Transform(MJPoint3D(0, 0, 1)) - Transform(MJPoint3D(0, 0, 0));
    const double length =
        std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    // A scale of 0 along z, for one, sends both points to the same place; dividing by that length
    // would give NaN.
    if (length != 0)
        normal = normal / length;
    return normal;
}

MJPoint3D MJTransformation3D::Transform(const MJPoint3D& p) const
{
    const double* m = m_matrix;
    const double w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
    // Without perspective w is exactly 1, and dividing by it changes nothing:
    // the divisions are skipped, as they cost more than the rest together.
    if (w == 1.0)
        return MJPoint3D(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                         m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                         m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
    // The same sums as above, now divided: with m32 = 0.5, m33 = 1 and the rest of the bottom row
    // 0, a point at z = 2 has w = 2 and its coordinates are halved. A w of 0 gives infinities or
    // NaN.
    return MJPoint3D((m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3]) / w,
                     (m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7]) / w,
                     (m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]) / w);
}

} // namespace MJGeometry
