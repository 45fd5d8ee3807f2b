/*
 * Keeps a fill and a cached picture for each well of the grid. SetWellFill drops the picture, and
 * DrawWell makes it again when it is missing or of another size, then copies it to the window.
 */
#include "basic-objects/shape/ZANShapeFillWellGridControl.h"

#include "basic-objects/shape/ZANShapeFillDraw.h"

namespace
{
// The side of the check pattern's squares behind a well's fill.
constexpr int kCheckSquare = 3;
} // namespace

ZANShapeFillWellGridControl::ZANShapeFillWellGridControl()
{
    SetWellSize(MJDrawSize(20, 20));
    SetWellsAcross(3);
}

ZANShapeFillWellGridControl::~ZANShapeFillWellGridControl()
{
    while (!m_wells.empty())
        m_wells.pop_back();
}

void ZANShapeFillWellGridControl::SetTotalWells(int count)
{
    if (count < 0)
        count = 0;
    // Wells go and come at the end, so those with lower indexes keep their fills and pictures.
    while (static_cast<int>(m_wells.size()) > count)
        m_wells.pop_back();
    while (static_cast<int>(m_wells.size()) < count)
        m_wells.push_back(std::make_unique<Well>());
    SetWellCount(count);
}

ZANShapeFillStyle* ZANShapeFillWellGridControl::GetWellFill(int index)
{
    if (index < 0 || index >= GetTotalWells())
        return nullptr;
    // The pointer stays good while the list grows, since each well is allocated separately, but
    // not once its well is removed. Changing the fill through it does not drop the picture;
    // SetWellFill does.
    return &m_wells[static_cast<std::size_t>(index)]->fill;
}

void ZANShapeFillWellGridControl::SetWellFill(int index, const ZANShapeFillStyle& fill)
{
    if (index < 0 || index >= GetTotalWells())
        return;
    Well& well = *m_wells[static_cast<std::size_t>(index)];
    well.fill = fill;
    well.picture = MJBitmap();
    if (IsWindow())
        Invalidate();
}

bool ZANShapeFillWellGridControl::HasWellPicture(int index) const
{
    return index >= 0 && index < GetTotalWells() &&
           !m_wells[static_cast<std::size_t>(index)]->picture.IsEmpty();
}

void ZANShapeFillWellGridControl::DrawWell(MJDC& dc, const MJDrawRect& rect, int index)
{
    if (index < 0 || index >= GetTotalWells() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    Well& well = *m_wells[static_cast<std::size_t>(index)];
    if (well.picture.IsEmpty() || well.picture.GetWidth() != rect.Width() ||
        well.picture.GetHeight() != rect.Height())
    {
        well.picture = ZANShapeFillPicture(rect.Width(), rect.Height(), well.fill, kCheckSquare);
        // Counts pictures rendered, not paints.
        ++m_picturesMade;
    }
    ZANShapeBlitPicture(dc, rect, well.picture);
}
