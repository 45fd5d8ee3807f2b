#pragma once
// A shape tool with settings of its own: it supplies the pages that the
// "Tool Properties" window shows, and applies a change of its settings
// between a begin and an end, so that it can redo its last result live and
// keep the whole change as one undoable step.

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"

class ZANShapeToolPropertyPage;

class ZANShapeTool
{
public:
    virtual int GetTotalPropertyPages() = 0;
    // Makes page index, replacing what the holder held.
    virtual void CreatePropertyPage(MJAutoPtr2<ZANShapeToolPropertyPage>& page, int index) = 0;
    // The window's caption.
    virtual MJString GetPropertiesTitle() = 0;
    virtual void BeginPropertyChange() = 0;
    // The settings changed: apply them.
    virtual void UpdatePropertyChange() = 0;
    virtual void EndPropertyChange() = 0;

protected:
    ZANShapeTool() = default;
    ZANShapeTool(const ZANShapeTool&) = default;
    ZANShapeTool& operator=(const ZANShapeTool&) = default;
    virtual ~ZANShapeTool() = default;
};
