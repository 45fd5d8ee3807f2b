#pragma once
// A page of the "Tool Properties" window: a child dialog of the plug-in's
// module, made inside the window's tab control, with the title its tab
// shows. Return and Escape do nothing on it.

#include "MJUTIL/MJString.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJDialog.h"

class ZANShapeToolPropertyPage : public MJDialogWnd
{
public:
    ~ZANShapeToolPropertyPage() override;

    // Makes the page's dialog as a child of parent and moves it to rect.
    virtual bool CreatePage(MJWnd* parent, const MJDrawRect& rect);
    virtual MJString GetPageTitle() = 0;

protected:
    explicit ZANShapeToolPropertyPage(unsigned templateId);

    void OnOK() override {}
    void OnCancel() override {}
};
