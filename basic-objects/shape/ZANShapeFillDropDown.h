#pragma once
// The shape toolbar's fill element: the fill it shows and reports, and the
// flag its "Copy Selection" choice raises while the choice is reported.

#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "ui/MJUIElementDropDown.h"

class ZANShapeFillDropDown : public MJUIElementDropDown
{
public:
    // No fill: the style part alone, kind none.
    ZANShapeFillDropDown();
    // The fill; never the copy-selection flag.
    ZANShapeFillDropDown(const ZANShapeFillDropDown& other);
    ~ZANShapeFillDropDown() override;

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    const ZANShapeFillStyle& GetFillStyle() const { return m_fill; }
    ZANShapeFillStyle& GetFillStyle() { return m_fill; }
    // A different fill is kept and the element's button drawn again.
    void SetFillStyle(const ZANShapeFillStyle& fill);

    bool GetCopySelection() const { return m_copySelection; }
    void SetCopySelection(bool copy) { m_copySelection = copy; }

private:
    ZANShapeFillStyle m_fill;
    bool m_copySelection = false;
};
