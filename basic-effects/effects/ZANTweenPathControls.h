#pragma once
// The orientation choice that the Curve and Roll panels share: which side of
// the path the motion keeps to, in a drop-down list.

#include "controls/MJDialogHelper.h"
#include "platform/gui/MJDialog.h"

#include <vector>

class MJWnd;

class ZANTweenPathControls
{
public:
    static constexpr unsigned ms_orientation_id = 3110;

    // Registers the choices' strings in the plug-in's module (once).
    static void RegisterResources();
    // Appends the label and the list to a panel's template at x, y.
    static void AddTemplateRows(std::vector<MJDialogControl>& controls, int x, int y);
    // Fills the list with the four choices.
    static void Initialise(const MJDialogHelper& helper, const MJWnd& dialog);
    // Selects the orientation (the first choice for one the list lacks).
    static void Show(const MJDialogHelper& helper, const MJWnd& dialog, int orientation);
    // The chosen orientation; the one given while nothing is chosen.
    static int Read(const MJDialogHelper& helper, const MJWnd& dialog, int orientation);
};
