#pragma once
// The property page of an action, made by the action's own type and shown by
// the action view in place of the palette while the action is selected.

#include "basic/MJUpdateHint.h"

class MJWnd;
class ZANFile;

class ZANActionEditControl
{
public:
    virtual ~ZANActionEditControl() = default;

    // Makes the page's window as a child of the parent.
    virtual bool Create(MJWnd* parent, ZANFile* file) = 0;
    virtual MJWnd* GetWindow() = 0;
    // Brings the page up to date with the file's hints.
    virtual void Update(const MJEditor::MJUpdateHintList& hints) = 0;
};
