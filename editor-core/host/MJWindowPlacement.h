#pragma once
// Where a window stood: normal, minimised or maximised, and the rectangle of
// its normal (restored) state. Kept in the user's settings as the values
// "Placement" ("Normal", "Minimized" or "Maximized"), "Left", "Top", "Right"
// and "Bottom", and put back on a window made visible on the monitors as they
// are now.

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"

class MJNamedTreeStorage;
class MJWnd;
struct MJCreateParams;

class MJWindowPlacement
{
public:
    enum Placement : int
    {
        Normal = 0,
        Minimized = 1,
        Maximized = 2
    };

    // Normal at (0, 0, 500, 400).
    MJWindowPlacement();

    bool operator==(const MJWindowPlacement& other) const;
    bool operator!=(const MJWindowPlacement& other) const { return !(*this == other); }

    Placement GetPlacement() const { return m_placement; }
    void SetPlacement(Placement placement) { m_placement = placement; }
    const MJDrawRect& GetNormalRect() const { return m_normalRect; }
    void SetNormalRect(const MJDrawRect& rect) { m_normalRect = rect; }

    // Takes the window's placement; a window whose placement cannot be read
    // (or none) leaves this unchanged.
    void SetFromWindow(const MJWnd* window);
    // Puts the window in this state, its normal rectangle this one.
    void SetWindowPlacement(MJWnd* window) const;
    // Brings the normal rectangle onto the work area of the monitor nearest
    // to it: made at least the smallest size, moved in, and cut to the work
    // area where it is still larger.
    void MakeVisible(const MJDrawSize& smallest);
    // A window about to be created starts at this placement.
    void ModifyCreateStruct(MJCreateParams& params) const;
    // A minimised window comes back normal.
    void NotMinimized();

    // The five values in the storage's current node; Read throws
    // MJNamedTreeStorage::ReadFailedException at the first value missing,
    // keeping the values read before it.
    void Read(MJNamedTreeStorage& storage);
    void Write(MJNamedTreeStorage& storage) const;
    // The same inside the named child node. A node or value that cannot be
    // read gives a copy of the default instead.
    void Read(MJNamedTreeStorage& storage, const MJString& name,
              const MJWindowPlacement& defaultPlacement);
    void Write(MJNamedTreeStorage& storage, const MJString& name) const;

private:
    Placement m_placement;
    MJDrawRect m_normalRect;
};
