#pragma once
// The snap grid of a view: whether snapping is on, whether the grid is shown
// and in which colour, the grid and base-grid sizes in application units, the
// rotation and skew snap increments, and whether objects moved together snap
// each by itself. Views snap to the grid or, when the user has not asked for
// the grid, to the base grid.

#include <cstdint>

#include "basic/MJNamedTreeStorage.h"
#include "platform/draw/MJDrawTypes.h"

class MJVEGridSettings
{
public:
    enum GridType : std::int32_t
    {
        SquareGrid = 1, // the only grid SnapToGrid snaps to
    };

    MJVEGridSettings() = default;

    bool GetSnapEnabled() const { return m_snapEnabled; }
    void SetSnapEnabled(bool enabled) { m_snapEnabled = enabled; }
    GridType GetGridType() const { return m_gridType; }
    void SetGridType(GridType type) { m_gridType = type; }
    int GetRotationSnapIncrement() const { return m_rotationSnapIncrement; }
    void SetRotationSnapIncrement(int increment) { m_rotationSnapIncrement = increment; }
    int GetSkewSnapIncrement() const { return m_skewSnapIncrement; }
    void SetSkewSnapIncrement(int increment) { m_skewSnapIncrement = increment; }
    bool GetGridVisible() const { return m_gridVisible; }
    void SetGridVisible(bool visible) { m_gridVisible = visible; }
    // 0x00BBGGRR in the low 24 bits, alpha in the top byte.
    std::uint32_t GetGridColour() const { return m_gridColour; }
    void SetGridColour(std::uint32_t colour) { m_gridColour = colour; }
    bool GetMultipleSnapIndividual() const { return m_multipleSnapIndividual; }
    void SetMultipleSnapIndividual(bool individual) { m_multipleSnapIndividual = individual; }
    int GetBaseGridSize() const { return m_baseGridSize; }
    void SetBaseGridSize(int size) { m_baseGridSize = size; }
    int GetSquareGridSize() const { return m_squareGridSize; }
    void SetSquareGridSize(int size) { m_squareGridSize = size; }

    bool operator==(const MJVEGridSettings&) const = default;

    // Each coordinate goes to the nearest multiple of the square grid size,
    // one exactly half-way away from zero: with size 10, (14, 15) goes to
    // (10, 20) and (-15, -14) to (-20, -10). Other grid types leave the point
    // as it is, and so does a grid size of 1 or less.
    MJDrawPoint SnapToGrid(const MJDrawPoint& point) const;
    // The same with the base grid size, whatever the grid type.
    MJDrawPoint SnapToBaseGrid(const MJDrawPoint& point) const;

    // "Enabled", "RotationIncrement", "SkewIncrement", "Visible", "Colour"
    // (with its top byte), "MultipleSnapIndividual", "BaseGridSize",
    // "GridSize" in the current node. Reading takes 1 for a missing
    // "BaseGridSize", sets the square grid type and needs every other value
    // (the storage's exception otherwise); either size read below 1 becomes 1.
    void Read(MJNamedTreeStorage& storage);
    void Write(MJNamedTreeStorage& storage) const;
    // The same inside the child node of that name. When the node or any
    // value cannot be read, all the settings become defaultSettings; the
    // storage is back in the parent node either way.
    void Read(MJNamedTreeStorage& storage, const MJString& name,
              const MJVEGridSettings& defaultSettings);
    void Write(MJNamedTreeStorage& storage, const MJString& name) const;

private:
    bool m_snapEnabled = false;
    GridType m_gridType = SquareGrid;
    int m_rotationSnapIncrement = 5;
    int m_skewSnapIncrement = 5;
    bool m_gridVisible = false;
    std::uint32_t m_gridColour = 0xFFC80000;
    bool m_multipleSnapIndividual = false;
    int m_baseGridSize = 1;
    int m_squareGridSize = 10;
};
