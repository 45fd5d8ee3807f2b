/*
 * Works out the affine map that carries a triangle from its rest position to its present one. The
 * work is split so that what depends on the source corners alone is computed once and reused while
 * the destination moves. UpdateMatrix keeps both these terms and its last result, whereas
 * MorphTriangleMatrix computes everything anew and keeps nothing.
 */
#include "basic-effects/morph/MorphFlashTriangle.h"

MorphFlashTriangle::~MorphFlashTriangle() = default;

namespace
{
MorphSourceTerms SourceTerms(const MJDrawPoint s[3])
{
    MorphSourceTerms t;
    t.m_ax = s[1].x - s[0].x;
    t.m_ay = s[1].y - s[0].y;
    t.m_bx = s[2].x - s[0].x;
    t.m_by = s[2].y - s[0].y;
    // The cross product of the two sides, twice the signed area. It is zero when the corners lie
    // on one line or coincide.
    t.m_det = t.m_ax * t.m_by - t.m_bx * t.m_ay;
    t.m_x0 = s[0].x;
    t.m_y0 = s[0].y;
    return t;
}

[[gnu::always_inline]] inline bool TriangleMatrix(const MorphSourceTerms& s, const MJDrawPoint d[3],
                                                  double m[6])
{
    if (s.m_det == 0)
        return false;
    const double Ax = d[1].x - d[0].x;
    const double Ay = d[1].y - d[0].y;
    const double Bx = d[2].x - d[0].x;
    const double By = d[2].y - d[0].y;
    // Solves for the matrix that takes both source sides onto the destination sides. Source
    // (50,0), (150,0), (50,100) and destination (10,20), (210,20), (10,120) give m_det = 10000, xx
    // = 2, yy = 1 and xy = yx = 0.
    const double xx = (Ax * s.m_by - Bx * s.m_ay) / s.m_det;
    const double xy = (Bx * s.m_ax - Ax * s.m_bx) / s.m_det;
    const double yx = (Ay * s.m_by - By * s.m_ay) / s.m_det;
    const double yy = (By * s.m_ax - Ay * s.m_bx) / s.m_det;
    m[0] = xx;
    m[1] = xy;
    m[2] = yx;
    m[3] = yy;
    // The translation puts corner 0 in place once the linear part is known: in the same example 10
    // - 2 * 50 = -90, and corner 1 checks as 2 * 150 - 90 = 210.
    m[4] = d[0].x - (xx * s.m_x0 + xy * s.m_y0);
    m[5] = d[0].y - (yx * s.m_x0 + yy * s.m_y0);
    return true;
}
} // namespace

bool MorphTriangleMatrix(const MJDrawPoint s[3], const MJDrawPoint d[3], double m[6])
{
    return TriangleMatrix(SourceTerms(s), d, m);
}

void MorphFlashTriangle::UpdateMatrix()
{
    // The old result stands if the destination is unchanged and m_transformation still holds what
    // was stored here. m_source is not compared, so it must not change after the first call.
    if (m_matrixKept && SameBits(m_destination, m_matrixDestination) &&
        (!m_matrixFound || SameBits(m_transformation, m_matrixResult)))
    {
        // Hidden again on each call, in case m_show was set in between.
        if (!m_matrixFound)
            m_show = false;
        return;
    }
    // Corner by corner: three points are copied inline, with no call.
    for (int k = 0; k < 3; ++k)
        m_matrixDestination[k] = m_destination[k];
    // Set before the outcome is known, so a failure is remembered as well as a matrix.
    m_matrixKept = true;
    double m[6];
    if (!m_termsKept || !SameBits(m_source, m_termsSource))
    {
        m_terms = SourceTerms(m_source);
        for (int k = 0; k < 3; ++k)
            m_termsSource[k] = m_source[k];
        m_termsKept = true;
    }
    m_matrixFound = TriangleMatrix(m_terms, m_destination, m);
    if (!m_matrixFound)
    {
        // Dividing by its zero area would write an infinite matrix.
        m_show = false;
        return;
    }
    // Built in place: one triangle in three changes its matrix in a frame.
    m_transformation = MJFlash::MJSWFTransformation(m[0], m[1], m[2], m[3], m[4], m[5]);
    m_matrixResult = m_transformation;
}
