#pragma once
// The four controls of a tween's settings, shared by every tween panel:
// which point of the object the tween turns, scales and skews about (a
// point of its bounding rectangle or its origin, plus an offset in pixels)
// and which way it turns. A panel places the rows in its template where it
// shows them and lets these helpers fill, show and read them.

#include "controls/MJDialogHelper.h"
#include "editor-core/model/ZANEffectTweenSettings.h"
#include "platform/gui/MJDialog.h"

#include <vector>

class MJWnd;

namespace MJGeometry
{
class MJTransformation2D;
}

class ZANTweenSettingsControls
{
public:
    static constexpr unsigned ms_centre_id = 3131;
    static constexpr unsigned ms_offset_x_id = 3132;
    static constexpr unsigned ms_offset_y_id = 3133;
    static constexpr unsigned ms_rotation_id = 3134;
    // The rows' size in dialog units.
    static constexpr int ms_width = 122;
    static constexpr int ms_height = 164;

    // Registers the rows' strings and control classes in the plug-in's
    // module (once).
    static void RegisterResources();
    // Appends the rows to a panel's template, their top-left corner at x, y
    // (dialog units).
    static void AddTemplateRows(std::vector<MJDialogControl>& controls, int x, int y = 0);

    // Fills the combos and gives the offset boxes their spins; a control
    // the dialog lacks is passed over.
    static void Initialise(const MJDialogHelper& helper, const MJWnd& dialog);
    // Shows the settings; the offsets in whole pixels.
    static void Show(const MJDialogHelper& helper, const MJWnd& dialog,
                     const ZANEffectTweenSettings& settings);
    // Reads the controls into settings, which keeps what a missing control
    // would show and the twips of an offset the user did not touch.
    static void Read(const MJDialogHelper& helper, const MJWnd& dialog,
                     ZANEffectTweenSettings& settings);

    // The twips a box's pixels stand for: the stored twips while the box
    // still shows them, so that a value which is no whole number of pixels
    // survives an untouched panel.
    static int OffsetTwips(int pixels, int stored);
    // Whether every entry of the matrix is a finite number: a placement
    // that is not is left out of a movie.
    static bool IsFinite(const MJGeometry::MJTransformation2D& m);
};
