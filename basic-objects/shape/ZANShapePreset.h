#pragma once
// One preset shape read from a vector template file (".mjv"): the template's
// walk of vertices and jumps turned into closed contours of line and cubic
// segments. The preset-shape drop-downs load one for each file they list.

#include "MJUTIL/MJString.h"
#include "geometry/MJMultiPolyShape.h"

class MJVectorTemplate;

class ZANShapePreset
{
public:
    ZANShapePreset();
    ~ZANShapePreset();

    // False, leaving the preset as it was, when the file cannot be read or
    // its walk breaks the template's structure (a jump no move names, a
    // curve running past the walk's end, a walk that never ends); otherwise
    // the preset takes the template's name and shape, also for an empty
    // template.
    bool Load(const MJString& path);
    // The same over a template read already; flag is the header's flag byte.
    bool Convert(const MJVectorTemplate& vectorTemplate, unsigned char flag);

    const MJGeometry::MJMultiPolyShape& GetShape() const { return m_shape; }
    const MJString& GetName() const { return m_name; }

private:
    MJGeometry::MJMultiPolyShape m_shape;
    MJString m_name;
};
