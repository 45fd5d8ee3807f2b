#pragma once
// A grid of wells, row by row from the top left, a set number across; a
// derived class draws what each well shows (DrawWell). One well may be
// selected: it is framed.
//
// The user picks a well with the mouse or the keys, and the parent hears:
//   - Notify NotifyChanging (101) each time a drag over the wells or an
//     arrow key moves the selection;
//   - Notify NotifyChosen (100) when a click or a drag ends on a well, or at
//     Return or Space.
// SetSelection tells nobody.

#include <cstdint>

#include "controls/MJControlBase.h"

class MJWellGridControl : public MJControlBase
{
public:
    static constexpr int NotifyChosen = 100;
    static constexpr int NotifyChanging = 101;
    // Around the grid and between wells, in pixels.
    static constexpr int Margin = 2;
    static constexpr int Gap = 2;

    MJWellGridControl();

    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // At least 1.
    void SetWellsAcross(int across);
    int GetWellsAcross() const { return m_across; }
    // The inside of a well, without its frame; at least 1 by 1.
    void SetWellSize(MJDrawSize size);
    MJDrawSize GetWellSize() const { return m_wellSize; }
    // Not below 0; a selection past the end goes.
    void SetWellCount(int count);
    int GetWellCount() const { return m_count; }

    // -1, or an index not in the grid: none.
    void SetSelection(int index);
    int GetSelection() const { return m_selection; }

    // Client rectangle of a well with its frame; empty for an index not in the grid.
    MJDrawRect GetWellRect(int index) const;
    // The well under a client point, -1 for none.
    int HitTest(MJDrawPoint point) const;
    // The client size that shows every well.
    MJDrawSize GetIdealSize() const;

protected:
    // Draws a well's content into its inside.
    virtual void DrawWell(MJDC& dc, const MJDrawRect& rect, int index);

    void LeftMouseDown(MJDrawPoint point, unsigned flags) override;
    void LeftMouseClick(MJDrawPoint point, unsigned flags) override;
    void UpdateLeftDrag(MJDrawPoint point, unsigned flags) override;
    void EndLeftDrag(MJDrawPoint point, unsigned flags) override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnSetFocus(MJWindowHandle previous) override;
    void OnKillFocus(MJWindowHandle next) override;
    void Draw(MJDC& dc) override;

private:
    // Selects and tells the parent; false when the grid went meanwhile.
    bool Pick(int index, int code);

    int m_across = 1;
    MJDrawSize m_wellSize{16, 16};
    int m_count = 0;
    int m_selection = -1;
};
