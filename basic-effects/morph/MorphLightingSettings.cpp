#include "basic-effects/morph/MorphLightingSettings.h"

#include "editor-core/model/ZANStructuredFile.h"

namespace
{
void ReadColour(ZANStructuredFile* file, std::uint32_t& colour)
{
    int value = 0;
    file->ReadInt(value);
    colour = static_cast<std::uint32_t>(value);
}
} // namespace

bool MorphLightingSettings::ReadLightingSettings(ZANStructuredFile* file)
{
    MorphLightingSettings read;
    bool whole = true;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadBool(read.m_useLighting);
        file->ReadInt(read.m_brightness);
        file->ReadInt(read.m_contrast);
        ReadColour(file, read.m_lightColour);
        file->ReadInt(read.m_lightStrength);
        ReadColour(file, read.m_shadowColour);
        file->ReadInt(read.m_shadowStrength);
        file->ReadInt(read.m_direction);
        file->ReadInt(read.m_angle);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        read = MorphLightingSettings();
        whole = false;
    }
    *this = read;
    return whole;
}

void MorphLightingSettings::WriteLightingSettings(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteBool(m_useLighting);
    file->WriteInt(m_brightness);
    file->WriteInt(m_contrast);
    file->WriteInt(static_cast<int>(m_lightColour));
    file->WriteInt(m_lightStrength);
    file->WriteInt(static_cast<int>(m_shadowColour));
    file->WriteInt(m_shadowStrength);
    file->WriteInt(m_direction);
    file->WriteInt(m_angle);
}
