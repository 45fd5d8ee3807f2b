#pragma once
// What the records of the morph types share in the project file and in
// their geometry: the record's folder holds its own fields, then the grid
// settings' folder and, for a lit morph, the lighting settings' folder. A
// record whose own fields cannot be read takes every default; a grid or
// lighting folder that cannot be read takes its own defaults and the rest
// is kept. And the axis through the object's centre that the turning,
// twisting, waving and curling morphs lay across their object.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "geometry/MJPoint2D.h"
#include "platform/draw/MJDrawTypes.h"

#include <utility>

class ZANObject;

// One line in the load's report for a record that could not be read, whose
// every field took its default. name names the effect type.
void MorphReportRecordLost(ZANStructuredFile* file, const char* name);

// The object of the file's definition index (-1: none). An index the file
// does not hold leaves the object empty, with one line in the load's report
// naming the record and what the object was for; false then.
bool MorphObjectFromIndex(ZANStructuredFile* file, int index, MJAutoInterface2<ZANObject>& object,
                          const char* name, const char* what);

// Own reads the record's own fields from the file into the record it is
// given, then keeps them within their ranges. name names the effect type in
// the load's report. The grid and lighting settings fall back on the
// defaults of a new Record.
template <typename Record, typename Own>
void MorphReadRecord(ZANStructuredFile* file, const char* name, Record& record, Own own)
{
    const Record defaults;
    Record read;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        own(read);
        read.m_grid.ReadGridSettings(file, name, defaults.m_grid);
        if constexpr (requires { read.m_lighting; })
            read.m_lighting.ReadLightingSettings(file, name, defaults.m_lighting);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        read = defaults;
        MorphReportRecordLost(file, name);
    }
    record = std::move(read);
}

template <typename Record, typename Own>
void MorphWriteRecord(ZANStructuredFile* file, const Record& record, Own own)
{
    ZANStructuredFolder folder(*file, 0);
    own();
    record.m_grid.WriteGridSettings(file);
    if constexpr (requires { record.m_lighting.WriteLightingSettings(file); })
        record.m_lighting.WriteLightingSettings(file);
}

// The bounding rectangle in twips of the effect's object; false, with the
// rectangle untouched, while the effect has no instance or object.
bool MorphObjectBounds(const ZANEffectBase& effect, MJDrawRect& bounds);

// The bounds' centre: the integer halves of left + right and top + bottom,
// truncated towards zero.
struct MorphCentre
{
    explicit MorphCentre(const MJDrawRect& bounds);
    int x;
    int y;
};

// Half the extent of the bounds along the direction (sin a, -cos a) for an
// angle a in radians from 0 up to a whole turn: the distance from the centre
// to the end of an axis in that direction that spans the object.
double MorphAxisReach(const MJDrawRect& bounds, double angle);

// Where a point lies about the axis from a to b: its foot on the axis, how
// far along the axis (0 at a, 1 at b), the way from the foot to the point,
// and its distance from the axis, negative on the clockwise side.
struct MorphAxisPlace
{
    MJGeometry::MJPoint2D m_foot;
    double m_along = 0;
    MJGeometry::MJPoint2D m_offset;
    double m_sigma = 0;
};
MorphAxisPlace MorphPlaceAboutAxis(const MJGeometry::MJPoint2D& p, const MJGeometry::MJPoint2D& a,
                                   const MJGeometry::MJPoint2D& b);
