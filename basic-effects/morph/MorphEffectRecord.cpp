/*
 * Supports loading morph records and works out the geometry of an axis laid across an object. The
 * loading helpers turn a failed read into a default or an empty object plus a warning, so that the
 * load can go on. The geometry helpers give the centre of the bounds, the axis's half length from
 * there, and a point's position relative to the axis.
 */
#include "basic-effects/morph/MorphEffectRecord.h"

#include "basic/MJReport.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectPersistanceMap.h"
#include "geometry/MJIntersections.h"
#include "geometry/MJLine2D.h"

#include <cmath>

namespace
{
constexpr double ms_pi = 3.14159265358979323846;
} // namespace

void MorphReportRecordLost(ZANStructuredFile* file, const char* name)
{
    if (MJReport* report = file->GetReport())
        report->ReportWarning("%s: the effect's settings could not be read; every default is used",
                              name);
}

bool MorphObjectFromIndex(ZANStructuredFile* file, int index, MJAutoInterface2<ZANObject>& object,
                          const char* name, const char* what)
{
    try
    {
        file->GetObjectPersistanceMap().GetObjectFromIndex(index, object);
        return true;
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // Clears whatever the caller's holder had before, so no earlier object passes for the one
        // that was not found.
        object = nullptr;
        if (MJReport* report = file->GetReport())
            report->ReportWarning("%s: the %s was object %d, which the file does not hold; it is "
                                  "left empty",
                                  name, what, index);
        return false;
    }
}

bool MorphObjectBounds(const ZANEffectBase& effect, MJDrawRect& bounds)
{
    MJAutoInterface2<ZANObjectInstance> instance = effect.GetObjectInstance();
    if (!instance || !instance->GetObjectA())
        return false;
    bounds = instance->GetObjectA()->GetBoundingRectTwips();
    return true;
}

// Summed as long long because two large coordinates can overflow an int though their half fits.
// Edges -3 and 0 give -1, not -2.
MorphCentre::MorphCentre(const MJDrawRect& bounds)
    : x(static_cast<int>((static_cast<long long>(bounds.left) + bounds.right) / 2)),
      y(static_cast<int>((static_cast<long long>(bounds.top) + bounds.bottom) / 2))
{
}

// Projects the half diagonal onto the direction. For 400 by 300 bounds it is 250: angle 0 gives
// 150, half the height, and a quarter turn gives 200, half the width.
double MorphAxisReach(const MJDrawRect& bounds, double angle)
{
    const double w = static_cast<double>(bounds.right) - bounds.left;
    const double h = static_cast<double>(bounds.bottom) - bounds.top;
    const double diagonal = std::atan2(h, w);
    const double half = 0.5 * std::sqrt(w * w + h * h);
    // Past a quarter turn the angle is folded back from the angle itself:
    // the cosine's sign is dropped, so either fold gives the same reach.
    double m = std::fmod(angle, ms_pi);
    // At 7/4 pi, m is 3/4 pi and becomes -3/4 pi instead of 1/4 pi; the cosine only changes sign,
    // which fabs removes.
    if (m > ms_pi / 2)
        m = ms_pi - angle;
    return std::fabs(std::cos(ms_pi / 2 - diagonal - m)) * half;
}

MorphAxisPlace MorphPlaceAboutAxis(const MJGeometry::MJPoint2D& p, const MJGeometry::MJPoint2D& a,
                                   const MJGeometry::MJPoint2D& b)
{
    MorphAxisPlace place;
    place.m_foot = MJGeometry::ProjectPointOnToLine(p, MJGeometry::MJLine2D(a, b), place.m_along);
    place.m_offset = p - place.m_foot;
    const MJGeometry::MJPoint2D& d = place.m_offset;
    // The root is never negative, so the side comes from the triangle's orientation alone.
    // Swapping a and b flips the sign of m_sigma but not m_offset.
    place.m_sigma = std::sqrt(d.x * d.x + d.y * d.y);
    if (MJGeometry::IsClockwiseTriangle(a, b, p))
        place.m_sigma = -place.m_sigma;
    return place;
}
