#pragma once
// Keeps a dialog's controls placed as the dialog is resized. Each control is
// registered with four fractions, one per edge (left, top, right, bottom), of
// the change in the dialog's client size since the setup was completed:
// (0, 0, 0, 0) keeps a control at its top-left place, (1, 1, 1, 1) at its
// bottom-right, (0, 0, 1, 0) stretches it across, (0, 0, 0.5, 0) and
// (0.5, 0, 1, 0) share the new width between two controls side by side.
//
// The dialog mixes the manager in and hands it itself:
//     OnInitDialog: AddControlFF(id, l, t, r, b) for each control, then ControlSetupComplete();
//     OnSize:       RepositionControlsFF(kind, width, height).
// The controls move in one batch (MJSmoothResizer). An edge moves by its
// fraction of the change rounded to the nearest pixel, so two controls that
// share an edge fraction keep sharing the edge.

#include <vector>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJGuiMessages.h"

class MJWnd;

class MJDialogLayoutManager
{
public:
    explicit MJDialogLayoutManager(MJWnd& dialog);
    MJDialogLayoutManager(const MJDialogLayoutManager&) = delete;
    MJDialogLayoutManager& operator=(const MJDialogLayoutManager&) = delete;
    virtual ~MJDialogLayoutManager();

    // Registers the dialog's control with that id; registering it again
    // replaces its fractions. Each fraction lies in [0, 1]. False, registering
    // nothing, for an id the dialog lacks, a fraction outside [0, 1] or a
    // registration after the setup was completed.
    bool AddControlFF(unsigned id, double left, double top, double right, double bottom);
    // Takes every registered control's rectangle and the dialog's client size
    // as they are now: the sizes later changes are measured from.
    void ControlSetupComplete();
    bool IsSetupComplete() const { return m_complete; }
    // Places the registered controls for the new client size. A minimised
    // dialog, or one whose setup is not complete, moves nothing.
    void RepositionControlsFF(MJSizeKind kind, int width, int height);

private:
    struct Entry
    {
        unsigned id;
        double left, top, right, bottom;
        MJDrawRect base;
    };

    MJWnd& m_dialog;
    std::vector<Entry> m_entries;
    MJDrawSize m_baseSize;
    bool m_complete = false;
};
