#pragma once
// A dialog combo whose popup is a grid of wells, one per entry (a text and a
// data word). The field shows the selected entry. Moving over the wells (a
// drag, or the arrow keys) selects as it goes and tells the parent
// NotifyChanging; a click, Return or Space chooses (NotifyChosen); a cancel
// puts back the entry the popup opened with.
//
// A derived class draws the wells (DrawWell) and the field's picture of the
// selected entry (DrawSelectedWell); both draw the entry's text by default.

#include <cstdint>
#include <memory>
#include <vector>

#include "MJUTIL/MJString.h"
#include "controls/MJDialogCombo.h"

class MJGridCombo : public MJDialogCombo
{
public:
    struct Entry
    {
        MJString text;
        std::intptr_t data = 0;
    };

    void SetWellsAcross(int across);
    int GetWellsAcross() const { return m_across; }
    void SetWellSize(MJDrawSize size);
    MJDrawSize GetWellSize() const { return m_wellSize; }
    // Answers the entry's index.
    int AddWell(const MJString& text, std::intptr_t data);
    int GetWellCount() const { return static_cast<int>(m_entries.size()); }
    const Entry* GetEntry(int index) const;

    // -1 or an index not in the grid: none.
    void SetSelection(int index);
    int GetSelection() const { return m_selection; }
    // The selected entry's data; fallback with none.
    std::intptr_t GetSelectedEntry(std::intptr_t fallback = -1) const;

    // Draws a well of the grid, the entry's text by default.
    virtual void DrawWell(MJDC& dc, const MJDrawRect& rect, int index, bool selected);
    // Draws the selected entry in the field, the entry's text by default.
    virtual void DrawSelectedWell(MJDC& dc, const MJDrawRect& rect, int index);

protected:
    std::unique_ptr<MJDialogComboPopup> CreatePopup() override;
    bool RestoreValue() override;
    void PopupOpening() override;
    void DrawContents(MJDC& dc, const MJDrawRect& image, const MJDrawRect& text) override;

private:
    friend class MJGridComboPopup;
    // From the popup's grid.
    void PopupSelected(int index, bool chosen);

    std::vector<Entry> m_entries;
    int m_across = 4;
    MJDrawSize m_wellSize{24, 24};
    int m_selection = -1;
    int m_openedWith = -1;
};
