#pragma once
// Small linear solvers and the real roots of quadratics and cubics, alone and
// against a line (a curve's coordinate polynomials equal to a multiple of y).
// Matrices are row-major and solved in place; coefficients come highest power
// first. Zero tests are exact unless a tolerance is named.

namespace MJGeometry
{

// Rows (a, b, r): a x + b y = r. Answers 2 with x in m[0][2] and y in m[1][2];
// 1 when the reduced second pivot is 0 (m[1][2] then holds the reduced
// right-hand side of the second equation); 0 when the first column is zero.
int Solve2D(double m[2][3]);
// Answers 3 with the solution in column 3, else the column whose pivot was 0.
int Solve3D(double m[3][4]);
// n equations in an n by c array (c >= n): the first n columns are the
// coefficients, every further column a right-hand side that becomes its
// solution. Answers n, or the first column whose pivot was 0.
int SolveLinear(double* m, int n, int c);

// a x^2 + b x + c = 0: the number of real roots (0, 1 or 2, the larger-signed
// (sqrt(D) - b) / 2a first), or -1 when every x is a root.
int SolveQuadratic(const double coefficients[3], double roots[2]);
// a x^3 + b x^2 + c x + d = 0: the number of distinct real roots stored (at
// most 3, ascending), or -1 when every x is a root. A root of any
// multiplicity counts once; 0 is found exactly when d is 0.
int SolveCubic(const double coefficients[4], double roots[3]);

// Rows (a, b, c, d): a x^2 + b x + c = d y. Answers the number of solutions n
// with x_i in m[0][i] and y_i in m[1][i], or -1 when every x solves the
// equation in x alone.
int SolveQuadratic2D(double m[2][4]);
// Rows (a, b, c, d, e): a x^3 + b x^2 + c x + d = e y; as SolveQuadratic2D.
int SolveCubic2D(double m[2][5]);

} // namespace MJGeometry
