#pragma once
// What the records of the morph types share in the project file and in
// their geometry: the record's folder holds its own fields, then the grid
// settings' folder and, for a lit morph, the lighting settings' folder; a
// record that cannot be read whole takes every default. And the axis through
// the object's centre that the turning, twisting, waving and curling morphs
// lay across their object.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "platform/draw/MJDrawTypes.h"

#include <utility>

// Own reads the record's own fields from the file into the record it is
// given.
template <typename Record, typename Own>
void MorphReadRecord(ZANStructuredFile* file, Record& record, Own own)
{
    Record read;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        own(read);
        // A grid or lighting folder that cannot be read is a damaged record
        // as much as a missing field.
        bool whole = read.m_grid.ReadGridSettings(file);
        if constexpr (requires { read.m_lighting.ReadLightingSettings(file); })
            whole = read.m_lighting.ReadLightingSettings(file) && whole;
        if (!whole)
            throw ZANStructuredFile::ReadFailedException();
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        read = Record();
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
