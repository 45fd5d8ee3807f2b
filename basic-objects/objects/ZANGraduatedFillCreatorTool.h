#pragma once
// The stage tool that makes a graduated fill: a click makes the default size,
// a drag makes the fill live under the mouse (it shows the rectangle itself).

#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/ZANObjectCreatorTool.h"

class ZANGraduatedFillCreatorTool : public ZANObjectCreatorTool
{
public:
    explicit ZANGraduatedFillCreatorTool(IZANFrameView* frameView);

protected:
    void CreateObject(bool clicked, const MJDrawSize& size) override;
    // "Create Graduate Fill", as earlier releases named the step.
    void InitialiseCommand() override;
    // "Graduated Fill Tool".
    MJString GetToolName() const override;

private:
    MJAutoInterface2<ZANGraduatedFillObject> m_fill;
};
