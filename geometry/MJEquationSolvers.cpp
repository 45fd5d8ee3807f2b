#include "geometry/MJEquationSolvers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MJGeometry
{

namespace
{
// Below this leading coefficient the equation is solved one degree lower.
constexpr double kCubicDegreeDrop = 1e-8;
// Two turning points closer than this part of their size are one inflection.
constexpr double kSameTurningPoint = 1e-5;
// A turning point where the polynomial is this small beside the size of its
// terms touches the axis: a double root (a triple one at an inflection). The
// bound also takes a complex pair whose imaginary part is about 1e-5 of its
// real part for the double root it almost is, as a nearly tangent line.
constexpr double kTouch = 1e-10;

struct Cubic
{
    double a, b, c, d;

    double operator()(double x) const { return ((a * x + b) * x + c) * x + d; }
    double Slope(double x) const { return (3.0 * a * x + 2.0 * b) * x + c; }
    // The sum of the sizes of the terms at x: what rounding in the
    // coefficients can move the value by, at any scale of coefficients.
    double Size(double x) const
    {
        const double ax = std::abs(x);
        return ((std::abs(a) * ax + std::abs(b)) * ax + std::abs(c)) * ax + std::abs(d);
    }
    bool Touches(double x) const { return std::abs((*this)(x)) <= kTouch * Size(x); }
};

// The root of f between lo and hi, where f is monotonic and f(lo), f(hi) have
// opposite signs: Newton steps that stay inside the bracket and shrink it
// fast enough, bisection otherwise, down to neighbouring doubles.
double RootInBracket(const Cubic& f, double lo, double hi)
{
    const bool risingFromLo = f(lo) < 0.0;
    double x = 0.5 * (lo + hi);
    double lastStep = hi - lo;
    for (int i = 0; i < 200; ++i)
    {
        const double fx = f(x);
        if (fx == 0.0)
            return x;
        if ((fx < 0.0) == risingFromLo)
            lo = x;
        else
            hi = x;
        if (std::nextafter(lo, hi) == hi)
            break;
        const double slope = f.Slope(x);
        double next = slope != 0.0 ? x - fx / slope : lo;
        const double step = std::abs(next - x);
        if (!(next > lo && next < hi) || step > 0.5 * lastStep)
        {
            next = 0.5 * (lo + hi);
            lastStep = hi - lo;
        }
        else
        {
            lastStep = step;
        }
        if (next == x)
            break;
        x = next;
    }
    return std::abs(f(lo)) <= std::abs(f(hi)) ? lo : hi;
}

// The real roots of a x^2 + b x + c (a != 0), each once, ascending; a pair
// that touches or almost touches the axis is one root.
int QuadraticFactorRoots(double a, double b, double c, double roots[2])
{
    const double vertex = -b / (2.0 * a);
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant <= 0.0)
    {
        const double value = (a * vertex + b) * vertex + c;
        const double size =
            (std::abs(a) * std::abs(vertex) + std::abs(b)) * std::abs(vertex) + std::abs(c);
        if (discriminant == 0.0 || std::abs(value) <= kTouch * size)
        {
            roots[0] = vertex;
            return 1;
        }
        return 0;
    }
    // The root of larger size first, the other from the product of the
    // roots, so that neither loses its digits to cancellation.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    double r0 = q / a;
    double r1 = q != 0.0 ? c / q : 0.0;
    if (r1 < r0)
        std::swap(r0, r1);
    roots[0] = r0;
    roots[1] = r1;
    return 2;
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
    const Cubic f{coefficients[0], coefficients[1], coefficients[2], coefficients[3]};
    if (std::abs(f.a) < kCubicDegreeDrop)
        return SolveQuadratic(coefficients + 1, roots);

    // A zero constant term is an exact root at 0: a curve that starts on the
    // line meets it at exactly t = 0, which no numerical search guarantees.
    if (f.d == 0.0)
    {
        double factor[2] = {0.0, 0.0};
        const int n = QuadraticFactorRoots(f.a, f.b, f.c, factor);
        int count = 0;
        roots[count++] = 0.0;
        for (int i = 0; i < n; ++i)
        {
            if (factor[i] != 0.0)
                roots[count++] = factor[i];
        }
        std::sort(roots, roots + count);
        return count;
    }

    // Between and beyond its turning points the cubic is monotonic: each
    // stretch holds at most one root, found by bracketing, and a turning
    // point where the cubic touches the axis is a multiple root. Multiple
    // roots and roots near 0 are so found without tests against rounding
    // noise in the roots themselves.
    double turning[2] = {0.0, 0.0};
    int turns = QuadraticFactorRoots(3.0 * f.a, 2.0 * f.b, f.c, turning);
    if (turns == 2 && turning[1] - turning[0] <=
                          kSameTurningPoint * std::max(std::abs(turning[0]), std::abs(turning[1])))
    {
        turning[0] = -f.b / (3.0 * f.a);
        turns = 1;
    }

    // Every root lies inside twice Fujiwara's bound.
    const double bound = 4.0 * std::max({std::abs(f.b / f.a), std::sqrt(std::abs(f.c / f.a)),
                                         std::cbrt(std::abs(f.d / (2.0 * f.a)))});
    double ends[4];
    double values[4];
    int points = 0;
    ends[points++] = -bound;
    for (int i = 0; i < turns; ++i)
        ends[points++] = turning[i];
    ends[points++] = bound;

    int count = 0;
    for (int i = 0; i < points; ++i)
    {
        values[i] = f(ends[i]);
        const bool isTurn = i > 0 && i + 1 < points;
        if (isTurn && f.Touches(ends[i]))
        {
            // Touching counts as exactly 0, so that neither neighbouring
            // stretch finds the same root a second time.
            values[i] = 0.0;
            roots[count++] = ends[i];
        }
    }
    for (int i = 0; i + 1 < points && count < 3; ++i)
    {
        if ((values[i] < 0.0 && values[i + 1] > 0.0) || (values[i] > 0.0 && values[i + 1] < 0.0))
            roots[count++] = RootInBracket(f, ends[i], ends[i + 1]);
    }
    std::sort(roots, roots + count);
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
