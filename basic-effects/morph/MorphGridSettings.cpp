#include "basic-effects/morph/MorphGridSettings.h"

#include "editor-core/model/ZANStructuredFile.h"

bool MorphGridSettings::ReadGridSettings(ZANStructuredFile* file)
{
    MorphGridSettings read;
    bool whole = true;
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
        read = MorphGridSettings();
        whole = false;
    }
    *this = read;
    return whole;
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
