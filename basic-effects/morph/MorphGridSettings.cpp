/*
 * Loads and saves the five grid fields that the project file keeps, in one folder and in the same
 * order both ways. Reading works on a local copy, replaces values out of range and assigns the
 * copy to the object at the end.
 */
#include "basic-effects/morph/MorphGridSettings.h"

#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"

bool MorphGridSettings::ReadGridSettings(ZANStructuredFile* file, const char* record,
                                         const MorphGridSettings& defaults)
{
    // Starts from the defaults because the folder holds five fields; the others, such as m_expand,
    // take their values from here.
    MorphGridSettings read = defaults;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadBool(read.m_intelligent);
        file->ReadInt(read.m_maximumTriangles);
        file->ReadInt(read.m_gridType);
        file->ReadInt(read.m_across);
        file->ReadInt(read.m_down);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = defaults;
        ZANStoredSetting::ReportReplaced(file, record, "grid");
        return false;
    }
    using ZANStoredSetting::KeepInRange;
    // The upper limit is 2 * 50 * 50 = 5000 triangles.
    KeepInRange(file, record, "maximum triangles", read.m_maximumTriangles, 1, ms_most_triangles,
                defaults.m_maximumTriangles);
    KeepInRange(file, record, "grid type", read.m_gridType, ms_rectangular_nwse,
                ms_rectangular_nesw, defaults.m_gridType);
    KeepInRange(file, record, "across", read.m_across, 1, ms_most_cells, defaults.m_across);
    KeepInRange(file, record, "down", read.m_down, 1, ms_most_cells, defaults.m_down);
    *this = read;
    // True also when single values were replaced; false means that the folder could not be read.
    return true;
}

bool MorphGridSettings::ReadGridSettings(ZANStructuredFile* file, const char* record)
{
    return ReadGridSettings(file, record, MorphGridSettings());
}

void MorphGridSettings::WriteGridSettings(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteBool(m_intelligent);
    file->WriteInt(m_maximumTriangles);
    file->WriteInt(m_gridType);
    file->WriteInt(m_across);
    file->WriteInt(m_down);
}
