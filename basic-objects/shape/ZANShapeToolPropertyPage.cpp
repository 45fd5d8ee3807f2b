/*
 * Makes a tab page's dialog in two steps: the constructor passes on the template, and CreatePage
 * makes the window and fits it to its area.
 */
#include "basic-objects/shape/ZANShapeToolPropertyPage.h"

#include "basic-objects/objects/ZANBasicObjectsModule.h"

ZANShapeToolPropertyPage::ZANShapeToolPropertyPage(unsigned templateId)
    : MJDialogWnd(ZANGetBasicObjectsModule(), templateId)
{
}

ZANShapeToolPropertyPage::~ZANShapeToolPropertyPage() = default;

bool ZANShapeToolPropertyPage::CreatePage(MJWnd* parent, const MJDrawRect& rect)
{
    SetParentWindow(parent);
    if (!Create())
        return false;
    MoveWindow(rect, true);
    return true;
}
