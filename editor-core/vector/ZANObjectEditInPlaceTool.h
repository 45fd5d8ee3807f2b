#pragma once
// Editing one instance in place on the stage: the object type supplies a
// node tool for it (ZANObject::GetEditInPlaceTool) and the stage hosts that
// tool through its controller interface until the tool says it is done.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "editor-core/vector/MJVENodeTool.h"
#include "platform/draw/MJDrawTypes.h"

class MJVEView;
class MJWnd;
class ZANObjectInstance;

class ZANObjectEditInPlaceTool : public MJVENodeTool
{
public:
    // The instance being edited.
    virtual MJAutoInterface2<ZANObjectInstance> GetEditInPlaceInstance() = 0;
    // The stage's context menu and double click while the tool is current;
    // points in screen and view coordinates.
    virtual void DoInPlaceContextMenu(const MJDrawPoint& screen) = 0;
    virtual void DoInPlaceDefaultCommand(const MJDrawPoint& point) = 0;
};

// The view that hosts an in-place tool.
class ZANObjectEditInPlaceController
{
public:
    virtual MJVEView* GetEditInPlaceView() = 0;
    // The frame window the editing may use for its own bars; null when none.
    virtual MJWnd* GetEditInPlaceUIFrameWindow() = 0;
    // Makes the tool current (the holder is left empty).
    virtual void EditInPlace(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool) = 0;
    // Ends the editing: the tool is deleted and the view's default tool comes back.
    virtual void EndEditInPlace() = 0;

protected:
    ZANObjectEditInPlaceController() = default;
    ZANObjectEditInPlaceController(const ZANObjectEditInPlaceController&) = default;
    ZANObjectEditInPlaceController& operator=(const ZANObjectEditInPlaceController&) = default;
    virtual ~ZANObjectEditInPlaceController() = default;
};
