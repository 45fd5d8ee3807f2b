/*
 * Reads and changes the line and fill style held by the shared shape options, so no state lives
 * here. The getters hand out copies, while the change methods write into the options' own style,
 * which makes a change visible to the next read.
 */
#include "basic-objects/shape/ZANShapeCurrentStyleController.h"

#include "basic-objects/shape/ZANShapeOptions.h"

ZANShapeCurrentStyleController::~ZANShapeCurrentStyleController() = default;

ZANShapeLineStyle ZANShapeCurrentStyleController::GetLineStyle()
{
    return ZANShapeOptions::GetShapeOptions()->GetCurrentLineStyle();
}

ZANShapeFillStyle ZANShapeCurrentStyleController::GetFillStyle()
{
    return ZANShapeOptions::GetShapeOptions()->GetCurrentFillStyle();
}

void ZANShapeCurrentStyleController::ChangeLineStyle(const ZANShapeLineStyle& style, int)
{
    ZANShapeOptions::GetShapeOptions()->GetCurrentLineStyle().SetParts(style);
}

void ZANShapeCurrentStyleController::ChangeFillStyle(const ZANShapeFillStyle& style, int)
{
    ZANShapeOptions::GetShapeOptions()->GetCurrentFillStyle().SetParts(style);
}

bool ZANShapeCurrentStyleController::ProcessUINotification(MJUIEventNotification* notification)
{
    return ProcessEventMap(notification);
}
