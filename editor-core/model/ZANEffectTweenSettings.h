#pragma once
// How a tweening effect turns its instance: the centre of rotation, as a
// point of the object definition's bounding rectangle (or its origin) plus an
// offset, and which way the interpolation turns.

#include "geometry/MJSimpleTransformation.h"
#include "platform/draw/MJDrawTypes.h"

class ZANStructuredFile;

class ZANEffectTweenSettings
{
public:
    // A horizontal part (mode & 0x30) and a vertical part (mode & 0xC0) of the
    // bounding rectangle, or the definition's origin.
    enum CentreMode : int
    {
        CentreTopLeft = 0x00,
        CentreTopCentre = 0x10,
        CentreTopRight = 0x20,
        CentreCentreLeft = 0x40,
        CentreCentre = 0x50,
        CentreCentreRight = 0x60,
        CentreBottomLeft = 0x80,
        CentreBottomCentre = 0x90,
        CentreBottomRight = 0xA0,
        CentreOrigin = 0x100
    };
    static constexpr int ms_horizontal_mask = 0x30;
    static constexpr int ms_vertical_mask = 0xC0;
    // The largest offset either way the panel offers, in twips.
    static constexpr int ms_max_offset = 20000;

    // Centre, no offset, the shortest turn clockwise.
    ZANEffectTweenSettings();
    ZANEffectTweenSettings(const ZANEffectTweenSettings& other);
    ZANEffectTweenSettings& operator=(const ZANEffectTweenSettings& other);
    virtual ~ZANEffectTweenSettings();

    bool operator==(const ZANEffectTweenSettings& other) const;
    bool operator!=(const ZANEffectTweenSettings& other) const { return !(*this == other); }

    CentreMode GetCentreMode() const { return m_centreMode; }
    void SetCentreMode(CentreMode mode) { m_centreMode = mode; }
    const MJDrawPoint& GetCentreOffset() const { return m_centreOffset; }
    void SetCentreOffset(const MJDrawPoint& offset) { m_centreOffset = offset; }
    MJGeometry::MJSimpleTransformation::TweenRotateMode GetRotateMode() const
    {
        return m_rotateMode;
    }
    void SetRotateMode(MJGeometry::MJSimpleTransformation::TweenRotateMode mode)
    {
        m_rotateMode = mode;
    }

    // Older records without the values read as the origin, no offset and
    // the shortest turn clockwise, and so does a folder that cannot be read.
    // A value no panel can give becomes its default with a line in the
    // load's report naming the record (the effect type).
    void Read(ZANStructuredFile* file, const char* record);
    void Write(ZANStructuredFile* file) const;

    // One of the nine points of the rectangle or the origin.
    static bool IsCentreMode(int mode);

private:
    void KeepInRanges(ZANStructuredFile* file, const char* record);

    CentreMode m_centreMode = CentreCentre;
    MJDrawPoint m_centreOffset{0, 0};
    MJGeometry::MJSimpleTransformation::TweenRotateMode m_rotateMode =
        MJGeometry::MJSimpleTransformation::TweenRotateShortestClockwise;
};
