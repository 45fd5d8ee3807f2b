/*
 * Recomputes control rectangles from a snapshot, not from where the controls currently are.
 * Registration collects one entry per control id, completion records each entry's rectangle
 * together with the client size, and a later resize adds a rounded share of the total change to
 * those recorded edges. Nothing is accumulated between resizes, so rounding errors do not build up
 * and a return to the recorded size gives the recorded rectangles again.
 */
#include "controls/MJDialogLayoutManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/MJSmoothResizer.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSContract.h"

namespace
{
// Both bounds must hold, so a NaN is refused as well.
bool IsFraction(double value)
{
    return value >= 0.0 && value <= 1.0;
}

// lround takes halves away from zero: a fraction of 0.5 gives 3 for a change of 5 and -3 for a
// change of -5.
int Share(double fraction, int change)
{
    return static_cast<int>(std::lround(fraction * change));
}
} // namespace

MJDialogLayoutManager::MJDialogLayoutManager(MJWnd& dialog) : m_dialog(dialog) {}

MJDialogLayoutManager::~MJDialogLayoutManager() = default;

bool MJDialogLayoutManager::AddControlFF(unsigned id, double left, double top, double right,
                                         double bottom)
{
    const bool fractions =
        IsFraction(left) && IsFraction(top) && IsFraction(right) && IsFraction(bottom);
    MJ_CONTRACT(fractions,
                "AddControlFF: control " + std::to_string(id) + ": a fraction outside 0 to 1");
    MJ_CONTRACT(!m_complete,
                "AddControlFF: control " + std::to_string(id) + " after ControlSetupComplete");
    const bool exists = m_dialog.GetDlgItem(id) != nullptr;
    MJ_CONTRACT(exists, "AddControlFF: the dialog has no control " + std::to_string(id));
    // The conditions are tested again here so that the call is still refused when execution goes
    // on after a contract report.
    if (!fractions || m_complete || !exists)
        return false;
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [id](const Entry& entry) { return entry.id == id; });
    const Entry entry{id, left, top, right, bottom, MJDrawRect()};
    if (found != m_entries.end())
        *found = entry;
    else
        m_entries.push_back(entry);
    return true;
}

void MJDialogLayoutManager::ControlSetupComplete()
{
    for (Entry& entry : m_entries)
        if (MJWnd* control = m_dialog.GetDlgItem(entry.id))
            entry.base = control->GetPlacement();
    m_baseSize = m_dialog.GetClientRect().Size();
    m_complete = true;
}

void MJDialogLayoutManager::RepositionControlsFF(MJSizeKind kind, int width, int height)
{
    if (!m_complete || kind == MJSizeMinimized)
        return;
    // With a recorded width of 200 and a new width of 260, dx is 60: fractions of 0.5 for left and
    // 1 for right move those edges by 30 and 60.
    const int dx = width - m_baseSize.cx;
    const int dy = height - m_baseSize.cy;
    MJSmoothResizer resizer(static_cast<int>(m_entries.size()));
    for (const Entry& entry : m_entries)
    {
        MJWnd* control = m_dialog.GetDlgItem(entry.id);
        if (control == nullptr)
            continue;
        MJDrawRect rect(
            entry.base.left + Share(entry.left, dx), entry.base.top + Share(entry.top, dy),
            entry.base.right + Share(entry.right, dx), entry.base.bottom + Share(entry.bottom, dy));
        // A dialog made smaller than its setup squeezes a control to nothing, never past it.
        rect.right = std::max(rect.right, rect.left);
        rect.bottom = std::max(rect.bottom, rect.top);
        resizer.MoveWindow(*control, rect);
    }
}
