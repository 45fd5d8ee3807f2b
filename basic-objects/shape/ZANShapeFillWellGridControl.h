#pragma once
// The grid of custom fill wells in the fill dialogs: each well holds a
// shape fill and paints it over a check pattern, keeping its picture until
// the well's size changes.

#include <memory>
#include <vector>

#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "controls/MJWellGridControl.h"
#include "platform/draw/MJBitmap.h"

class ZANShapeFillWellGridControl : public MJWellGridControl
{
public:
    // 20 x 20 wells, three across.
    ZANShapeFillWellGridControl();
    ~ZANShapeFillWellGridControl() override;

    // Wells of that many default fills (the fill style's default, undefined);
    // the grid shows them all.
    void SetTotalWells(int count);
    int GetTotalWells() const { return static_cast<int>(m_wells.size()); }
    // Null for an index outside the grid.
    ZANShapeFillStyle* GetWellFill(int index);
    // A new fill for a well: its picture is dropped and the grid repainted.
    void SetWellFill(int index, const ZANShapeFillStyle& fill);
    // Tests: whether a well holds a picture, and how many were made.
    bool HasWellPicture(int index) const;
    int GetPicturesMade() const { return m_picturesMade; }

    // The well's content: its picture, made again when missing or of another
    // size than the rectangle.
    void DrawWell(MJDC& dc, const MJDrawRect& rect, int index) override;

private:
    struct Well
    {
        ZANShapeFillStyle fill{false};
        MJBitmap picture;
    };
    std::vector<std::unique_ptr<Well>> m_wells;
    int m_picturesMade = 0;
};
