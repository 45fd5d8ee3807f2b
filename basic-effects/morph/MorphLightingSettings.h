#pragma once
// How a 3D morph is lit: the level of each corner from its surface's angle
// to the light (brightness and contrast), and the colours and opacities that
// the levels 1 (light) and 0 (shadow) blend towards. Colours hold red in the
// lowest byte, then green and blue.

#include <cstdint>

class ZANStructuredFile;

class MorphLightingSettings
{
public:
    bool operator==(const MorphLightingSettings& other) const = default;

    // A missing or damaged folder gives every field its default, and false;
    // a level, strength or colour outside the range its panel allows gives
    // that field's default. Each with one line in the load's report, which
    // names the record. Angles are taken modulo 360. defaults are the
    // record's own (most 3D morphs start unlit).
    bool ReadLightingSettings(ZANStructuredFile* file, const char* record,
                              const MorphLightingSettings& defaults);
    // The same with the defaults of a new record.
    bool ReadLightingSettings(ZANStructuredFile* file, const char* record);
    void WriteLightingSettings(ZANStructuredFile* file) const;

    bool m_useLighting = true;
    int m_brightness = 50;
    int m_contrast = 50;
    std::uint32_t m_lightColour = 0xFFFFFF;
    int m_lightStrength = 10;
    std::uint32_t m_shadowColour = 0;
    int m_shadowStrength = 100;
    // Degrees: the light's direction in the picture plane, and its angle from
    // the viewing direction.
    int m_direction = 135;
    int m_angle = 30;
};
