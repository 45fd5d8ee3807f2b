#pragma once
// A well grid of colours (0x00BBGGRR): each well filled with its colour.

#include <vector>

#include "controls/MJWellGridControl.h"

class MJColourWellGridControl : public MJWellGridControl
{
public:
    // Sets the wells to the colours, one each.
    void SetColours(const std::vector<MJColour>& colours);
    const std::vector<MJColour>& GetColours() const { return m_colours; }
    // The colour of a well; 0 for an index not in the grid.
    MJColour GetColour(int index) const;
    // The selected well's colour, or fallback with none.
    MJColour GetSelectedColour(MJColour fallback) const;

protected:
    void DrawWell(MJDC& dc, const MJDrawRect& rect, int index) override;

private:
    std::vector<MJColour> m_colours;
};

// Two colours side by side: what a choice started from on the left, what it
// is now on the right.
class MJColourComparisonStatic : public MJControlBase
{
public:
    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);
    void SetColours(MJColour original, MJColour current);
    void SetCurrentColour(MJColour current);
    MJColour GetOriginalColour() const { return m_original; }
    MJColour GetCurrentColour() const { return m_current; }

protected:
    void Draw(MJDC& dc) override;

private:
    MJColour m_original = 0;
    MJColour m_current = 0;
};
