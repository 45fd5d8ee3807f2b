/*
 * Loads and saves the lighting record as nine values in a structured folder. Reading fills a local
 * copy that starts from the defaults, checks the values, and assigns the copy to the object in one
 * step at the end, so a failed read never leaves a mixture behind. The order of the calls is the
 * file format: the reads and the writes must list the same fields in the same sequence.
 */
#include "basic-effects/morph/MorphLightingSettings.h"

#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"

namespace
{
constexpr int ms_most_colour = 0xFFFFFF;
constexpr int ms_most_level = 100;
constexpr int ms_most_strength = 255;
} // namespace

bool MorphLightingSettings::ReadLightingSettings(ZANStructuredFile* file, const char* record,
                                                 const MorphLightingSettings& defaults)
{
    MorphLightingSettings read = defaults;
    // The colours pass through signed ints, as ReadInt fills them. A negative one is caught by the
    // range check below, before the cast to unsigned could turn it into a huge value.
    int lightColour = 0;
    int shadowColour = 0;
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadBool(read.m_useLighting);
        file->ReadInt(read.m_brightness);
        file->ReadInt(read.m_contrast);
        file->ReadInt(lightColour);
        file->ReadInt(read.m_lightStrength);
        file->ReadInt(shadowColour);
        file->ReadInt(read.m_shadowStrength);
        file->ReadInt(read.m_direction);
        file->ReadInt(read.m_angle);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = defaults;
        // This is the one path that returns false. A single value replaced by the checks below
        // still counts as a successful read.
        ZANStoredSetting::ReportReplaced(file, record, "lighting");
        return false;
    }
    using ZANStoredSetting::KeepInRange;
    // Out of range means replaced, not clamped: with a default of 50, a stored brightness of 150
    // becomes 50 and not 100.
    KeepInRange(file, record, "brightness", read.m_brightness, 0, ms_most_level,
                defaults.m_brightness);
    KeepInRange(file, record, "contrast", read.m_contrast, 0, ms_most_level, defaults.m_contrast);
    KeepInRange(file, record, "light colour", lightColour, 0, ms_most_colour,
                static_cast<int>(defaults.m_lightColour));
    KeepInRange(file, record, "light strength", read.m_lightStrength, 0, ms_most_strength,
                defaults.m_lightStrength);
    KeepInRange(file, record, "shadow colour", shadowColour, 0, ms_most_colour,
                static_cast<int>(defaults.m_shadowColour));
    KeepInRange(file, record, "shadow strength", read.m_shadowStrength, 0, ms_most_strength,
                defaults.m_shadowStrength);
    ZANStoredSetting::KeepAngle(file, record, "light direction", read.m_direction,
                                defaults.m_direction);
    ZANStoredSetting::KeepAngle(file, record, "light angle", read.m_angle, defaults.m_angle);
    read.m_lightColour = static_cast<std::uint32_t>(lightColour);
    read.m_shadowColour = static_cast<std::uint32_t>(shadowColour);
    *this = read;
    return true;
}

bool MorphLightingSettings::ReadLightingSettings(ZANStructuredFile* file, const char* record)
{
    return ReadLightingSettings(file, record, MorphLightingSettings());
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
