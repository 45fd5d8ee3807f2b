#pragma once
// The edit panel a definition's type supplies (ZANObject::CreateEditControl):
// a window beside the definitions list that edits the one selected
// definition. The page that shows it gives it the file's hints.

#include "basic/MJUpdateHint.h"
#include "platform/draw/MJDrawTypes.h"

class MJWnd;

class ZANObjectEditControl
{
public:
    virtual ~ZANObjectEditControl() = default;

    // Makes the panel's window as a child of parent over rect.
    virtual bool Create(MJWnd* parent, const MJDrawRect& rect) = 0;
    virtual void Move(const MJDrawRect& rect) = 0;
    // The panel's window; null before Create.
    virtual MJWnd* GetWnd() = 0;
    // The hints of each change of the file; the default ignores them.
    virtual void Update(const MJEditor::MJUpdateHintList&) {}
};
