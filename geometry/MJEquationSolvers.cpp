#include "geometry/MJEquationSolvers.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace MJGeometry
{

namespace
{
constexpr double kTwoPiOverThree = 2.0943951023931953;
// Below this leading coefficient the equation is solved one degree lower.
constexpr double kCubicDegreeDrop = 1e-8;
// Candidates whose imaginary part is this small beside the real part are real.
constexpr double kRealCandidate = 1e-5;
// Roots closer than this are one root found twice.
constexpr double kSameRoot = 1e-5;
// A candidate's residual may be this part of the size of the polynomial's
// terms at it; the size keeps the test meaningful for coefficients of any
// scale (stage coordinates run into tens of thousands).
constexpr double kCubicResidual = 1e-3;

void CubeRoots(const std::complex<double>& z, std::complex<double> roots[3])
{
    const double magnitude = std::cbrt(std::abs(z));
    const double angle = std::arg(z) / 3.0;
    for (int k = 0; k < 3; ++k)
        roots[k] = std::polar(magnitude, angle + k * kTwoPiOverThree);
}

// One row of a curve-against-line system reduced to an equation in x alone,
// solved by the given polynomial solver; the other row gives y.
template <int Columns, class Solver> int SolveAgainstLine(double m[2][Columns], Solver solve)
{
    constexpr int last = Columns - 1;
    if (m[0][last] == 0.0 && m[1][last] == 0.0)
        return 0;
    for (int r = 0; r < 2; ++r)
    {
        if (m[r][last] != 0.0)
        {
            const double divisor = m[r][last];
            for (int k = 0; k < Columns; ++k)
                m[r][k] /= divisor;
        }
    }
    int chosen = 0;
    int other = 1;
    if (m[0][last] == 0.0)
    {
        chosen = 0;
        other = 1;
    }
    else if (m[1][last] == 0.0)
    {
        chosen = 1;
        other = 0;
    }
    else
    {
        for (int k = 0; k < Columns; ++k)
            m[0][k] -= m[1][k];
    }
    double roots[3] = {0.0, 0.0, 0.0};
    const int count = solve(m[chosen], roots);
    if (count < 0)
        return count;
    double ys[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < count; ++i)
    {
        double y = m[other][0];
        for (int k = 1; k < last; ++k)
            y = y * roots[i] + m[other][k];
        ys[i] = y;
    }
    for (int i = 0; i < count; ++i)
    {
        m[0][i] = roots[i];
        m[1][i] = ys[i];
    }
    return count;
}
} // namespace

int Solve2D(double m[2][3])
{
    if (std::abs(m[0][0]) < std::abs(m[1][0]))
        std::swap(m[0], m[1]);
    if (m[0][0] == 0.0)
        return 0;
    double r = 1.0 / m[0][0];
    m[0][1] *= r;
    m[0][2] *= r;
    m[1][1] -= m[1][0] * m[0][1];
    m[1][2] -= m[1][0] * m[0][2];
    if (m[1][1] == 0.0)
        return 1;
    r = 1.0 / m[1][1];
    m[1][2] *= r;
    m[0][2] -= m[0][1] * m[1][2];
    return 2;
}

int Solve3D(double m[3][4])
{
    return SolveLinear(&m[0][0], 3, 4);
}

int SolveLinear(double* m, int n, int c)
{
    if (n < 1)
        return n;
    for (int k = 0; k < n; ++k)
    {
        int pivotRow = k;
        double best = std::abs(m[k * c + k]);
        for (int i = k + 1; i < n; ++i)
        {
            // Only a strictly greater value replaces the choice: ties keep the
            // earlier row.
            if (std::abs(m[i * c + k]) > best)
            {
                best = std::abs(m[i * c + k]);
                pivotRow = i;
            }
        }
        if (m[pivotRow * c + k] == 0.0)
            return k;
        if (pivotRow != k)
        {
            for (int j = k; j < c; ++j)
                std::swap(m[pivotRow * c + j], m[k * c + j]);
        }
        double* row = m + k * c;
        const double r = 1.0 / row[k];
        row[k] = 1.0;
        for (int j = k + 1; j < c; ++j)
            row[j] *= r;
        for (int i = 0; i < n; ++i)
        {
            if (i == k)
                continue;
            double* other = m + i * c;
            const double f = other[k];
            for (int j = k + 1; j < c; ++j)
                other[j] -= f * row[j];
        }
    }
    return n;
}

int SolveQuadratic(const double coefficients[3], double roots[2])
{
    const double a = coefficients[0];
    const double b = coefficients[1];
    const double c = coefficients[2];
    if (a != 0.0)
    {
        const double d = b * b - c * a * 4.0;
        if (d < 0.0)
            return 0;
        if (d == 0.0)
        {
            roots[0] = -(b / (a + a));
            return 1;
        }
        const double s = std::sqrt(d);
        roots[0] = (s - b) / (a + a);
        roots[1] = (-b - s) / (a + a);
        return 2;
    }
    if (b != 0.0)
    {
        roots[0] = -(c / b);
        return 1;
    }
    return c == 0.0 ? -1 : 0;
}

int SolveCubic(const double coefficients[4], double roots[3])
{
    const double a = coefficients[0];
    const double b = coefficients[1];
    const double c = coefficients[2];
    const double d = coefficients[3];
    if (std::abs(a) < kCubicDegreeDrop)
        return SolveQuadratic(coefficients + 1, roots);

    const double shift = b / (3.0 * a);
    const double p = (c - b * b / (3.0 * a)) / a;
    const double q = (2.0 * b * b * b - 9.0 * a * b * c + 27.0 * a * a * d) / (27.0 * a * a * a);
    // A triple root: every cube root below would be 0.
    if (p == 0.0 && q == 0.0)
    {
        roots[0] = -shift;
        return 1;
    }

    const std::complex<double> s =
        std::sqrt(std::complex<double>(q * q + (4.0 / 27.0) * p * p * p, 0.0));
    std::complex<double> candidates[6];
    CubeRoots((-q + s) * 0.5, candidates);
    CubeRoots((-q - s) * 0.5, candidates + 3);

    int count = 0;
    for (const std::complex<double>& w : candidates)
    {
        if (w == 0.0)
            continue;
        const std::complex<double> x = w - p / (3.0 * w) - shift;
        const bool real = x == 0.0 || std::abs(x.imag() / x.real()) <= kRealCandidate ||
                          std::isnan(x.imag() / x.real());
        if (!real)
            continue;
        const double xr = x.real();
        const double f = ((a * xr + b) * xr + c) * xr + d;
        const double ax = std::abs(xr);
        const double size =
            ((std::abs(a) * ax + std::abs(b)) * ax + std::abs(c)) * ax + std::abs(d);
        // A candidate that fails is dropped alone: each root comes out of two
        // candidates, and the roots already found stay good.
        if (!(std::abs(f) <= kCubicResidual * size))
            continue;
        bool known = false;
        for (int i = 0; i < count; ++i)
            known = known || std::abs(roots[i] - xr) < kSameRoot;
        if (known || count == 3)
            continue;
        roots[count++] = xr;
    }
    return count;
}

int SolveQuadratic2D(double m[2][4])
{
    return SolveAgainstLine<4>(m, [](const double* row, double* roots)
                               { return SolveQuadratic(row, roots); });
}

int SolveCubic2D(double m[2][5])
{
    return SolveAgainstLine<5>(m, [](const double* row, double* roots)
                               { return SolveCubic(row, roots); });
}

} // namespace MJGeometry
