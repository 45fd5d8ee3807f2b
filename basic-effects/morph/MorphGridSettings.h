#pragma once
// How a morph cuts its object into triangles: fitted to a triangle budget
// and the object's proportions, or a grid of a given type and size; and how
// the published triangles are grown and rounded. The project file keeps
// the first five fields; the others keep their defaults.

class ZANStructuredFile;

class MorphGridSettings
{
public:
    // Grid types.
    static constexpr int ms_rectangular_nwse = 1;
    static constexpr int ms_triangular = 2;
    static constexpr int ms_rectangular_nesw = 3;

    bool operator==(const MorphGridSettings& other) const = default;

    // A missing or damaged folder gives every field its default, and false.
    bool ReadGridSettings(ZANStructuredFile* file);
    void WriteGridSettings(ZANStructuredFile* file) const;

    bool m_intelligent = true;
    int m_maximumTriangles = 50;
    int m_gridType = ms_rectangular_nwse;
    int m_across = 5;
    int m_down = 5;
    bool m_roundPoints = false;
    bool m_roundMovedPoints = false;
    // Twips by which each published triangle is grown, so that no seam shows.
    int m_expand = 20;
    bool m_roundLightPoints = true;
    bool m_roundMovedLightPoints = true;
    int m_expandLight = 0;
};
