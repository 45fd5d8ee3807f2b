/*
 * A combo whose popup is a grid of wells, one for each entry of text and data. CreatePopup makes
 * the popup, which on opening copies the layout and selection from the combo into its grid and
 * fits its window round it. The grid draws its wells through the combo, and its notifications come
 * back through PopupSelected, so the combo's selection changes while the popup is still open.
 * PopupOpening therefore notes the selection beforehand, and RestoreValue can bring it back.
 */
#include "controls/MJGridCombo.h"

#include <algorithm>

#include "controls/MJDialogComboPopup.h"
#include "controls/MJWellGridControl.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/os/MJOSModule.h"

namespace
{
constexpr unsigned PopupTemplateId = 1;
constexpr unsigned GridId = 100;

// Made at the first call and shared, so the template is registered under the same module the popup
// names.
const MJOSModule& PopupModule()
{
    static const MJOSModule module("MJAControlsGridCombo");
    return module;
}

// An empty popup; the grid is made when it opens, at the size it needs.
void RegisterPopupTemplate()
{
    static bool registered = false;
    // CreatePopup comes through here each time; the flag keeps the template from being added
    // twice.
    if (registered)
        return;
    registered = true;
    MJDialogResource resource;
    resource.id = PopupTemplateId;
    resource.style = MJWS::Popup | MJWS::Border;
    resource.exStyle = MJWSEx::Topmost | MJWSEx::ToolWindow;
    // A nominal size, replaced in OnInitDialog once the grid's size is known.
    resource.cx = 40;
    resource.cy = 20;
    MJAddDialogResource(PopupModule(), resource);
}

void DrawEntryText(MJDC& dc, const MJDrawRect& rect, const MJString& text)
{
    MJDrawRect textRect = rect;
    // The text goes over what is already painted: the fill in DrawWell, or the combo's own
    // contents in DrawContents.
    dc.SetBkMode(MJBkMode::Transparent);
    dc.SetTextColour(MJGetSysColour(MJSysColour::WindowText));
    // NoPrefix shows an ampersand as itself, and a text too long for the rectangle ends in dots.
    dc.DrawText(static_cast<const char*>(text), textRect,
                MJTextFormat::SingleLine | MJTextFormat::VCenter | MJTextFormat::Center |
                    MJTextFormat::NoPrefix | MJTextFormat::EndEllipsis);
}
} // namespace

// The grid inside the popup draws through the combo.
class MJGridComboWells : public MJWellGridControl
{
public:
    explicit MJGridComboWells(MJGridCombo& combo) : m_combo(combo) {}

protected:
    void DrawWell(MJDC& dc, const MJDrawRect& rect, int index) override
    {
        // The grid's own selection is asked, since the combo's follows only when a notification
        // reaches PopupSelected.
        m_combo.DrawWell(dc, rect, index, index == GetSelection());
    }

private:
    // A plain reference: the combo has to outlive the grid and its popup.
    MJGridCombo& m_combo;
};

class MJGridComboPopup : public MJDialogComboPopup
{
public:
    explicit MJGridComboPopup(MJGridCombo& combo)
        : MJDialogComboPopup(&combo, PopupModule(), PopupTemplateId), m_combo(combo), m_wells(combo)
    {
    }
    MJWellGridControl& GetWells() { return m_wells; }

protected:
    bool OnInitDialog() override
    {
        // The layout goes in before GetIdealSize is asked, as the size depends on it.
        m_wells.SetWellsAcross(m_combo.GetWellsAcross());
        m_wells.SetWellSize(m_combo.GetWellSize());
        m_wells.SetWellCount(m_combo.GetWellCount());
        m_wells.SetSelection(m_combo.GetSelection());
        const MJDrawSize size = m_wells.GetIdealSize();
        if (!m_wells.Create(MJDrawRect(0, 0, size.cx, size.cy), this, GridId))
            return true;
        // The window round the grid: its client area just holds it.
        const MJDrawRect window = GetWindowRect();
        const MJDrawRect client = GetClientRect();
        // Window less client is the room the border takes. If the window is 42 wide with a client
        // area of 40, a grid 100 wide gets a window of 102.
        MoveWindow(MJDrawRect(window.left, window.top,
                              window.left + size.cx + window.Width() - client.Width(),
                              window.top + size.cy + window.Height() - client.Height()));
        m_wells.SetFocus();
        // False because the focus was set here; true, as above when the grid could not be made,
        // leaves it to the dialog.
        return false;
    }
    std::intptr_t WindowProc(MJMessage& msg) override
    {
        if (msg.message == MJMsg::Notify && msg.param == GridId)
        {
            const int code = reinterpret_cast<const MJNotifyHeader*>(msg.data)->code;
            if (code == MJWellGridControl::NotifyChanging ||
                code == MJWellGridControl::NotifyChosen)
            {
                // Both codes pass on the grid's selection; the flag alone tells a final choice
                // from a move between wells.
                m_combo.PopupSelected(m_wells.GetSelection(),
                                      code == MJWellGridControl::NotifyChosen);
                return 0;
            }
        }
        return MJDialogComboPopup::WindowProc(msg);
    }

private:
    MJGridCombo& m_combo;
    MJGridComboWells m_wells;
};

void MJGridCombo::SetWellsAcross(int across)
{
    m_across = std::max(across, 1);
}

void MJGridCombo::SetWellSize(MJDrawSize size)
{
    // Neither side falls below 1, so a size of 0 or less cannot give an empty well.
    m_wellSize = MJDrawSize(std::max(size.cx, 1), std::max(size.cy, 1));
}

int MJGridCombo::AddWell(const MJString& text, std::intptr_t data)
{
    m_entries.push_back({text, data});
    return static_cast<int>(m_entries.size()) - 1;
}

const MJGridCombo::Entry* MJGridCombo::GetEntry(int index) const
{
    // This is the range check the other methods rely on: -1, for no selection, gives null like any
    // other index outside the list.
    return index >= 0 && index < GetWellCount() ? &m_entries[static_cast<std::size_t>(index)]
                                                : nullptr;
}

void MJGridCombo::SetSelection(int index)
{
    // An index that names no entry clears the selection instead of keeping the old one.
    m_selection = GetEntry(index) ? index : -1;
    if (IsWindow())
        Invalidate(false);
}

std::intptr_t MJGridCombo::GetSelectedEntry(std::intptr_t fallback) const
{
    const Entry* entry = GetEntry(m_selection);
    // The fallback lets a caller tell no selection from an entry whose data happens to be 0.
    return entry ? entry->data : fallback;
}

// The unnamed last argument says whether the well is selected; this drawing makes no difference
// for it. An index without an entry gets the background alone.
void MJGridCombo::DrawWell(MJDC& dc, const MJDrawRect& rect, int index, bool)
{
    dc.FillSolidRect(rect, MJGetSysColour(MJSysColour::Window));
    if (const Entry* entry = GetEntry(index))
        DrawEntryText(dc, rect, entry->text);
}

void MJGridCombo::DrawSelectedWell(MJDC& dc, const MJDrawRect& rect, int index)
{
    if (const Entry* entry = GetEntry(index))
        DrawEntryText(dc, rect, entry->text);
}

std::unique_ptr<MJDialogComboPopup> MJGridCombo::CreatePopup()
{
    RegisterPopupTemplate();
    return std::make_unique<MJGridComboPopup>(*this);
}

void MJGridCombo::PopupOpening()
{
    m_openedWith = m_selection;
}

bool MJGridCombo::RestoreValue()
{
    // Compares values, not moves: opened at 2, moved to 5 and back to 2, there is nothing to
    // restore and the answer is false.
    if (m_selection == m_openedWith)
        return false;
    SetSelection(m_openedWith);
    return true;
}

void MJGridCombo::PopupSelected(int index, bool chosen)
{
    // Set before the popup is told, so that whatever Choose or Changing sets off finds the new
    // selection in place.
    SetSelection(index);
    if (MJDialogComboPopup* popup = GetPopup())
    {
        if (chosen)
            popup->Choose();
        else
            popup->Changing();
    }
}

void MJGridCombo::DrawContents(MJDC& dc, const MJDrawRect& image, const MJDrawRect& text)
{
    // The base draws first, so that the selected entry's text lies on top.
    MJDialogCombo::DrawContents(dc, image, text);
    if (m_selection >= 0)
        DrawSelectedWell(dc, text, m_selection);
}
