#pragma once
// What a canvas window offers its tool, its node controllers and its nodes.
// Points are in view coordinates (client pixels) unless said otherwise.
//
// Views are never deleted through this interface.

#include "MJUTIL/MJAutoPtr.h"
#include "editor-core/vector/MJVEDisplayInfo.h"
#include "platform/draw/MJDrawTypes.h"

class MJTransformedRect;
class MJVEGridSettings;
class MJVETool;

class MJVEView
{
public:
    virtual const MJVEDisplayInfo& GetDisplayInfo() const = 0;
    // Convert the point in place.
    virtual void ViewToScreen(MJDrawPoint* point) const = 0;
    virtual void ScreenToView(MJDrawPoint* point) const = 0;
    // Schedules a repaint of the rectangle (a view may repaint more).
    virtual void ViewRedrawRect(const MJDrawRect& rect) = 0;
    // At a screen point.
    virtual void DoContextMenu(const MJDrawPoint& screen) = 0;
    virtual void DoDefaultCommand(const MJDrawPoint& screen) = 0;
    // The tool that receives the view's input.
    virtual MJVETool* GetViewTool() = 0;
    virtual const MJVETool* GetViewTool() const = 0;
    // Takes the tool over; the tool replaced is detached and deleted.
    virtual void SetViewTool(MJAutoPtr2<MJVETool>& tool) = 0;
    virtual void SetDefaultViewTool() = 0;
    virtual void SetKeyboardFocus() = 0;
    virtual void SetCaret(const MJTransformedRect& caret) = 0;
    virtual void ClearCaret() = 0;
    // Application coordinates: to the grid when grid is true, to the base
    // grid otherwise.
    virtual MJDrawPoint SnapToGrid(const MJDrawPoint& point, bool grid) = 0;
    virtual const MJVEGridSettings& GetGridSettings() const = 0;
    virtual void SetGridSettings(const MJVEGridSettings& settings) = 0;
    // 10000 is 1:1.
    virtual int GetZoom() const = 0;
    virtual void SetZoom(int zoom) = 0;
    // A repeating timer whose ticks reach the tool's OnTimer with the
    // identifier answered.
    virtual int StartTimer(int milliseconds) = 0;
    virtual void StopTimer(int identifier) = 0;
    // Repaints requested between the two are made at the unlock.
    virtual void LockUpdate() = 0;
    virtual void UnlockUpdate() = 0;

protected:
    MJVEView() = default;
    MJVEView(const MJVEView&) = default;
    MJVEView& operator=(const MJVEView&) = default;
    virtual ~MJVEView() = default;
};
