#include "editor-core/model/ZANEffectTweenSettings.h"

#include "editor-core/model/ZANStructuredFile.h"

ZANEffectTweenSettings::ZANEffectTweenSettings() = default;

ZANEffectTweenSettings::ZANEffectTweenSettings(const ZANEffectTweenSettings& other) = default;

ZANEffectTweenSettings&
ZANEffectTweenSettings::operator=(const ZANEffectTweenSettings& other) = default;

ZANEffectTweenSettings::~ZANEffectTweenSettings() = default;

bool ZANEffectTweenSettings::operator==(const ZANEffectTweenSettings& other) const
{
    return m_centre_mode == other.m_centre_mode && m_centre_offset == other.m_centre_offset &&
           m_rotate_mode == other.m_rotate_mode;
}

void ZANEffectTweenSettings::Read(ZANStructuredFile* file)
{
    // Effects saved before the settings existed turned about the origin, so
    // a record without them reads as the origin rather than a new value's
    // centre.
    try
    {
        ZANStructuredFolder folder(*file, 0);
        int mode = CentreOrigin;
        int rotate = MJGeometry::MJSimpleTransformation::TweenRotateShortestClockwise;
        file->ReadInt(mode, CentreOrigin);
        file->ReadInt(m_centre_offset.x, 0);
        file->ReadInt(m_centre_offset.y, 0);
        file->ReadInt(rotate, MJGeometry::MJSimpleTransformation::TweenRotateShortestClockwise);
        m_centre_mode = static_cast<CentreMode>(mode);
        m_rotate_mode = static_cast<MJGeometry::MJSimpleTransformation::TweenRotateMode>(rotate);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANEffectTweenSettings();
        m_centre_mode = CentreOrigin;
    }
}

void ZANEffectTweenSettings::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_centre_mode);
    file->WriteInt(m_centre_offset.x);
    file->WriteInt(m_centre_offset.y);
    file->WriteInt(m_rotate_mode);
}
