#pragma once
// The line colour, line width and fill commands of the shape toolbar in the
// edition's frame views: they act on every item of every shape whose
// instances are selected on the view's timeline, recorded in that timeline's
// project. The view says which timeline that is.

#include "basic-objects/shape/ZANShapeFormatEditController.h"

class ZANTimeline;

class HLXShapeFormatEditController : public ZANShapeFormatEditController
{
public:
    HLXShapeFormatEditController() = default;
    HLXShapeFormatEditController(const HLXShapeFormatEditController&) = delete;
    HLXShapeFormatEditController& operator=(const HLXShapeFormatEditController&) = delete;
    ~HLXShapeFormatEditController() override;

    // Every item of every selected shape, shape by shape in selection order
    // and each shape's items in order; nothing unless every selected
    // instance is a shape's.
    void GetShapeItems(std::vector<ZANShapeItem*>& items) override;
    // The undo list of the timeline's project; none without a timeline.
    MJEditor::MJUndoList* ShapeGetUndoList() override;

    // The timeline whose selected instances are edited; null for none.
    virtual ZANTimeline* GetTimeline() = 0;
};
