#include "basic-objects/shape/ZANShapeFillDropDown.h"

#include "ui/MJUIElementContainer.h"

ZANShapeFillDropDown::ZANShapeFillDropDown() : m_fill(false)
{
    m_fill.Set(ZANShapeFillStyle::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
}

ZANShapeFillDropDown::ZANShapeFillDropDown(const ZANShapeFillDropDown& other)
    : MJUIElementDropDown(other), m_fill(other.m_fill)
{
}

ZANShapeFillDropDown::~ZANShapeFillDropDown() = default;

void ZANShapeFillDropDown::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new ZANShapeFillDropDown(*this));
}

void ZANShapeFillDropDown::SetFillStyle(const ZANShapeFillStyle& fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    if (MJUIElementContainer* container = GetContainer())
        container->UpdateAppearance(this);
}
