/*
 * Supplies the inherited shape format commands with the items they edit and the undo list they
 * record in, both taken from the view's current timeline on each call.
 */
#include "edition/views/HLXShapeFormatEditController.h"

#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "edition/views/HLXSelectedObjects.h"

HLXShapeFormatEditController::~HLXShapeFormatEditController() = default;

void HLXShapeFormatEditController::GetShapeItems(std::vector<ZANShapeItem*>& items)
{
    std::vector<MJAutoInterface2<ZANShapeObject>> shapes;
    // If the selection includes anything but shapes, this list comes back empty and no items are
    // added.
    HLXGetSelectedObjects(GetTimeline(), shapes);
    for (const MJAutoInterface2<ZANShapeObject>& shape : shapes)
    {
        ZANShapeItemList* list = shape->GetItemList();
        for (int i = 0; i < list->GetTotalItems(); ++i)
            items.push_back(list->GetItem(i));
    }
}

MJEditor::MJUndoList* HLXShapeFormatEditController::ShapeGetUndoList()
{
    return HLXGetUndoList(GetTimeline());
}
