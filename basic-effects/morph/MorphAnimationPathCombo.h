#pragma once
// A drop-down of motion paths, each drawn in a well of its own from the unit
// square: the user picks the path an effect follows. The combo owns the
// paths; a well's data is its path's index.

#include "controls/MJGridCombo.h"
#include "geometry/MJAnimationPath2D.h"

#include "MJUTIL/MJAutoPtr.h"

#include <memory>
#include <vector>

class MorphAnimationPathCombo : public MJGridCombo
{
public:
    MorphAnimationPathCombo();
    ~MorphAnimationPathCombo() override;

    // Takes the path over (the holder is left empty) and adds its well.
    void AddPath(MJAutoPtr2<MJGeometry::MJAnimationPath2D>& path);
    // Selects the first well whose path equals the path; none when no path
    // does.
    void SelectPath(const MJGeometry::MJAnimationPath2D& path);
    // Null while no well is selected.
    const MJGeometry::MJAnimationPath2D* GetSelectedPath() const;

    // The path in dark red on the window colour, square in the well.
    void DrawWell(MJDC& dc, const MJDrawRect& rect, int index, bool selected) override;
    void DrawSelectedWell(MJDC& dc, const MJDrawRect& rect, int index) override;

private:
    std::vector<std::unique_ptr<MJGeometry::MJAnimationPath2D>> m_paths;
};
