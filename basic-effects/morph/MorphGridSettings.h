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
    // A fixed grid has at most this many cells across and down; the budget
    // of a fitted grid goes up to as many triangles as the largest fixed grid
    // has.
    static constexpr int ms_most_cells = 50;
    static constexpr int ms_most_triangles = 2 * ms_most_cells * ms_most_cells;

    bool operator==(const MorphGridSettings& other) const = default;

    // A missing or damaged folder gives every field its default, and false;
    // a value outside the range the panel allows (a budget of 1 to
    // ms_most_triangles, a known grid type, 1 to ms_most_cells across and
    // down) gives that field's default. Each with one line in the load's
    // report, which names the record. defaults are the record's own (the
    // cube cuts each face into fewer triangles).
    bool ReadGridSettings(ZANStructuredFile* file, const char* record,
                          const MorphGridSettings& defaults);
    // The same with the defaults of a new record.
    bool ReadGridSettings(ZANStructuredFile* file, const char* record);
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
