#pragma once
// The format commands while a drawing tool is active: they show and change
// the line and fill style the next new shape gets, kept in "Shape Options",
// and record nothing to undo.

#include "basic-objects/shape/ZANShapeFormatEditController.h"
#include "ui/MJUINotificationTarget.h"

class ZANShapeCurrentStyleController : public ZANShapeFormatEditController,
                                       public MJUINotificationTarget
{
public:
    ~ZANShapeCurrentStyleController() override;

    // There are no items.
    void GetShapeItems(std::vector<ZANShapeItem*>& items) override {}
    MJEditor::MJUndoList* ShapeGetUndoList() override { return nullptr; }
    bool IsShapeStyleAvailable() override { return true; }
    ZANShapeLineStyle GetLineStyle() override;
    ZANShapeFillStyle GetFillStyle() override;
    // The parts the style marks replace the current style's; the id is not
    // used.
    void ChangeLineStyle(const ZANShapeLineStyle& style, int id) override;
    void ChangeFillStyle(const ZANShapeFillStyle& style, int id) override;
    void ShapeFormatSetFocus() override {}

    bool ProcessUINotification(MJUIEventNotification* notification) override;
};
