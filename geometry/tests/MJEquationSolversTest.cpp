#include "geometry/MJEquationSolvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace MJGeometry;

namespace
{
std::vector<double> CubicRoots(double a, double b, double c, double d, int& count)
{
    const double coefficients[4] = {a, b, c, d};
    double roots[3] = {0.0, 0.0, 0.0};
    count = SolveCubic(coefficients, roots);
    std::vector<double> sorted(roots, roots + std::max(count, 0));
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
} // namespace

TEST(MJEquationSolvers, Solve2DPivotsAndReportsSingularSystems)
{
    double swap[2][3] = {{0, 1, 2}, {1, 0, 3}};
    EXPECT_EQ(Solve2D(swap), 2);
    EXPECT_EQ(swap[0][2], 3.0);
    EXPECT_EQ(swap[1][2], 2.0);

    double general[2][3] = {{2, 1, 5}, {1, 3, 10}};
    EXPECT_EQ(Solve2D(general), 2);
    EXPECT_NEAR(general[0][2], 1.0, 1e-15);
    EXPECT_NEAR(general[1][2], 3.0, 1e-15);

    double parallel[2][3] = {{1, 2, 3}, {2, 4, 7}};
    EXPECT_EQ(Solve2D(parallel), 1);
    EXPECT_EQ(parallel[1][2], -0.5); // 3 - 1 * (7 / 2) after the swap

    double zeroColumn[2][3] = {{0, 1, 1}, {0, 2, 2}};
    EXPECT_EQ(Solve2D(zeroColumn), 0);
}

TEST(MJEquationSolvers, Solve3DAndSolveLinear)
{
    // x + y + z = 6, 2y + 5z = -4, 2x + 5y - z = 27: (5, 3, -2).
    double m[3][4] = {{1, 1, 1, 6}, {0, 2, 5, -4}, {2, 5, -1, 27}};
    EXPECT_EQ(Solve3D(m), 3);
    EXPECT_NEAR(m[0][3], 5.0, 1e-12);
    EXPECT_NEAR(m[1][3], 3.0, 1e-12);
    EXPECT_NEAR(m[2][3], -2.0, 1e-12);

    double singular[3][4] = {{1, 2, 3, 1}, {2, 4, 6, 2}, {0, 0, 1, 1}};
    EXPECT_EQ(Solve3D(singular), 1);

    // Two right-hand sides: the inverse of [[2, 1], [1, 1]] is [[1, -1], [-1, 2]].
    double two[2 * 4] = {2, 1, 1, 0, 1, 1, 0, 1};
    EXPECT_EQ(SolveLinear(two, 2, 4), 2);
    EXPECT_NEAR(two[2], 1.0, 1e-15);
    EXPECT_NEAR(two[3], -1.0, 1e-15);
    EXPECT_NEAR(two[6], -1.0, 1e-15);
    EXPECT_NEAR(two[7], 2.0, 1e-15);

    double none[1] = {7};
    EXPECT_EQ(SolveLinear(none, 0, 1), 0);
    EXPECT_EQ(SolveLinear(none, -2, 1), -2);
}

TEST(MJEquationSolvers, SolveQuadraticTable)
{
    struct Case
    {
        double a, b, c;
        int count;
        double r0, r1;
    };
    const Case cases[] = {
        {1, -3, 2, 2, 2, 1}, {1, 2, 1, 1, -1, 0}, {0, 0, 5, 0, 0, 0},
        {0, 0, 0, -1, 0, 0}, {1, 0, 1, 0, 0, 0},  {0, 2, -4, 1, 2, 0},
    };
    for (const Case& c : cases)
    {
        const double coefficients[3] = {c.a, c.b, c.c};
        double roots[2] = {0.0, 0.0};
        ASSERT_EQ(SolveQuadratic(coefficients, roots), c.count) << c.a << " " << c.b << " " << c.c;
        if (c.count >= 1)
        {
            EXPECT_EQ(roots[0], c.r0);
        }
        if (c.count == 2)
        {
            EXPECT_EQ(roots[1], c.r1);
        }
    }
}

TEST(MJEquationSolvers, SolveCubicFindsEveryDistinctRealRoot)
{
    int count = 0;
    std::vector<double> roots = CubicRoots(1, -6, 11, -6, count);
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(roots[0], 1.0, 1e-9);
    EXPECT_NEAR(roots[1], 2.0, 1e-9);
    EXPECT_NEAR(roots[2], 3.0, 1e-9);

    // A leading coefficient this small solves the quadratic.
    roots = CubicRoots(1e-9, 1, -3, 2, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(roots[0], 1.0);
    EXPECT_EQ(roots[1], 2.0);

    // One real root and two complex ones.
    roots = CubicRoots(1, 0, 1, -2, count);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(roots[0], 1.0, 1e-12);

    // A double root and a single one: (x - 1)^2 (x + 2).
    roots = CubicRoots(1, 0, -3, 2, count);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(roots[0], -2.0, 1e-9);
    EXPECT_NEAR(roots[1], 1.0, 1e-6);

    EXPECT_EQ(CubicRoots(0, 0, 0, 0, count).size(), 0u);
    EXPECT_EQ(count, -1);
}

// p and q are exactly 0 for a triple root, where every cube root is 0: the
// root is the shift -b / 3a.
TEST(MJEquationSolvers, SolveCubicFindsATripleRoot)
{
    int count = 0;
    std::vector<double> roots = CubicRoots(1, -3, 3, -1, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(roots[0], 1.0);

    roots = CubicRoots(2, -12, 24, -16, count); // 2 (x - 2)^3
    ASSERT_EQ(count, 1);
    EXPECT_EQ(roots[0], 2.0);

    roots = CubicRoots(1, 0, 0, 0, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(roots[0], 0.0);

    // (x - 0.1)^3 with rounded coefficients: p and q are tiny but not 0; the
    // roots found all lie at the triple root.
    roots = CubicRoots(1, -0.3, 0.03, -0.001, count);
    ASSERT_GE(count, 1);
    for (double r : roots)
        EXPECT_NEAR(r, 0.1, 1e-4);
}

// With coefficients of stage size the residual of a good root is far above
// any fixed bound; it is measured against the size of the terms instead, and
// a refused candidate never takes the roots already found with it.
TEST(MJEquationSolvers, SolveCubicKeepsRootsOfStageSizedCoefficients)
{
    // (x - 1000)(x - 2000)(x - 3500), times 40.
    const double a = 40.0;
    const double b = -40.0 * 6500.0;
    const double c = 40.0 * (2e6 + 3.5e6 + 7e6);
    const double d = -40.0 * 7e9;
    int count = 0;
    std::vector<double> roots = CubicRoots(a, b, c, d, count);
    ASSERT_EQ(count, 3);
    EXPECT_NEAR(roots[0], 1000.0, 1e-6);
    EXPECT_NEAR(roots[1], 2000.0, 1e-6);
    EXPECT_NEAR(roots[2], 3500.0, 1e-6);

    // Roots in [0, 1] of a curve-against-line polynomial in twips.
    roots = CubicRoots(-24000.0, 36000.0, -14000.0, 1000.0, count);
    ASSERT_EQ(count, 3);
    for (double r : roots)
    {
        const double f = ((-24000.0 * r + 36000.0) * r - 14000.0) * r + 1000.0;
        EXPECT_NEAR(f, 0.0, 1e-7);
    }
}

// Roots of every multiplicity, at 0 and away from it, with coefficients from
// unit size to stage size (twips): each distinct root is found once, a root at
// 0 exactly, none that is not there.
TEST(MJEquationSolvers, SolveCubicFindsRootsOfEveryMultiplicityAtAnyScale)
{
    struct Case
    {
        double a, b, c, d;
        std::vector<double> roots;
        double tolerance; // relative to the largest root, or absolute below 1
    };
    // a (x - r0)(x - r1)(x - r2), expanded in doubles.
    const auto fromRoots = [](double a, double r0, double r1, double r2)
    {
        return std::vector<double>{a, -a * (r0 + r1 + r2), a * (r0 * r1 + r0 * r2 + r1 * r2),
                                   -a * r0 * r1 * r2};
    };
    std::vector<Case> cases = {
        {1, 0, 1, 0, {0}, 0},                  // x (x^2 + 1)
        {1, -3, 2, 0, {0, 1, 2}, 1e-12},       // x (x - 1)(x - 2)
        {1, -1, 0, 0, {0, 1}, 1e-12},          // x^2 (x - 1)
        {1, 0, 0, 0, {0}, 0},                  // x^3
        {1, -2, 1, 0, {0, 1}, 1e-12},          // x (x - 1)^2
        {1, 0, -1, 0, {-1, 0, 1}, 1e-12},      // x (x^2 - 1)
        {-3, 0, 0, 0, {0}, 0},                 // -3 x^3
        {60, -90, 30, 0, {0, 0.5, 1}, 0},      // the S curve y(t) of (0,0) (10,10) (20,-10) (30,0)
        {1, 0, 0, -8, {2}, 1e-12},             // x^3 - 8
        {1, 0, 3, 1e-14, {-1e-14 / 3}, 1e-26}, // a root within rounding of 0
    };
    struct Scaled
    {
        double a;
        double r0, r1, r2;
        std::vector<double> roots;
        double tolerance;
    };
    const Scaled scaled[] = {
        {1, 0.25, 0.5, 0.75, {0.25, 0.5, 0.75}, 1e-12},
        {24000, 0.25, 0.5, 0.75, {0.25, 0.5, 0.75}, 1e-12},
        {24000, 0.5, 0.5, 0.75, {0.5, 0.75}, 1e-7},
        {24000, 0.5, 0.5, 0.5, {0.5}, 1e-4},
        {-40, 1000, 2000, 3500, {1000, 2000, 3500}, 1e-12},
        {40, 1500, 1500, 3500, {1500, 3500}, 1e-7},
        {40, 2750, 2750, 2750, {2750}, 1e-4},
        {3, 20000, 20000, -20000, {-20000, 20000}, 1e-7},
        {0.5, -12345, -12345, -12345, {-12345}, 1e-4},
        {24000, 0, 0.5, 0.5, {0, 0.5}, 1e-7},
        {24000, 0, 0, 0.75, {0, 0.75}, 1e-12},
        {24000, 0, 0, 0, {0}, 0},
        {40, 0, 1000, 1000, {0, 1000}, 1e-7},
    };
    for (const Scaled& c : scaled)
    {
        const std::vector<double> k = fromRoots(c.a, c.r0, c.r1, c.r2);
        cases.push_back({k[0], k[1], k[2], k[3], c.roots, c.tolerance});
    }
    for (const Case& c : cases)
    {
        int count = 0;
        const std::vector<double> roots = CubicRoots(c.a, c.b, c.c, c.d, count);
        ASSERT_EQ(count, static_cast<int>(c.roots.size()))
            << c.a << " " << c.b << " " << c.c << " " << c.d;
        const double scale = std::max(1.0, std::abs(c.roots.back()) + std::abs(c.roots.front()));
        for (std::size_t i = 0; i < roots.size(); ++i)
        {
            if (c.roots[i] == 0.0)
            {
                EXPECT_EQ(roots[i], 0.0) << c.a << " " << c.b << " " << c.c << " " << c.d;
            }
            else
            {
                EXPECT_NEAR(roots[i], c.roots[i], c.tolerance * scale)
                    << c.a << " " << c.b << " " << c.c << " " << c.d;
            }
        }
    }
}

TEST(MJEquationSolvers, SolveQuadratic2DTakesYFromTheOtherRow)
{
    // x^2 - 3x + 2 = 0 (y coefficient 0) and x^2 + 1 = 2y.
    double m[2][4] = {{1, -3, 2, 0}, {1, 0, 1, 2}};
    ASSERT_EQ(SolveQuadratic2D(m), 2);
    EXPECT_EQ(m[0][0], 2.0);
    EXPECT_EQ(m[1][0], 2.5);
    EXPECT_EQ(m[0][1], 1.0);
    EXPECT_EQ(m[1][1], 1.0);

    // Both rows hold y: their difference is the equation in x.
    double both[2][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}}; // y = x^2, y = x
    ASSERT_EQ(SolveQuadratic2D(both), 2);
    EXPECT_EQ(both[0][0], 1.0);
    EXPECT_EQ(both[1][0], 1.0);
    EXPECT_EQ(both[0][1], 0.0);
    EXPECT_EQ(both[1][1], 0.0);

    double noY[2][4] = {{1, 0, 0, 0}, {1, 0, 0, 0}};
    EXPECT_EQ(SolveQuadratic2D(noY), 0);
    double every[2][4] = {{0, 0, 0, 0}, {1, 1, 1, 1}};
    EXPECT_EQ(SolveQuadratic2D(every), -1);
}

TEST(MJEquationSolvers, SolveCubic2DTakesYFromTheOtherRow)
{
    // x^3 - 6x^2 + 11x - 6 = 0 and y = x.
    double m[2][5] = {{1, -6, 11, -6, 0}, {0, 0, 1, 0, 1}};
    ASSERT_EQ(SolveCubic2D(m), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(m[1][i], m[0][i], 1e-12);
}
