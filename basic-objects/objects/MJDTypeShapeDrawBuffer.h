#pragma once
// Draws vector shapes antialiased onto a 32-bit image through the calling
// thread's font engine. The fill is one path; every stroked segment becomes a
// closed outline of its own with round ends (no joins needed), filled in the
// line colour after the fill. Colours are 0xAARRGGBB.
#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/objects/MJDTypeEngine.h"
#include "basic-objects/objects/MJDTypePath.h"
#include "editor-core/base/MJReferenceImage.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"
#include <memory>
#include <optional>
#include <vector>

class MJDTypeShapeDrawBuffer
{
public:
    enum FillMode
    {
        FillNone = 0,
        FillSolid = 1,
        FillImage = 2,
    };

    MJDTypeShapeDrawBuffer();
    virtual ~MJDTypeShapeDrawBuffer();
    MJDTypeShapeDrawBuffer(const MJDTypeShapeDrawBuffer&) = delete;
    MJDTypeShapeDrawBuffer& operator=(const MJDTypeShapeDrawBuffer&) = delete;

    // True when there is a line (its colour is not 0).
    bool GetLineStyle(std::uint32_t& colour, double& width) const;
    // The width in shape units; it applies to segments added after the call.
    void SetLineStyle(std::uint32_t colour, double width);
    void SetNoLine();
    void SetNoFill();
    void SetSolidFill(std::uint32_t colour);
    // The image's pixels are mapped into shape units by the transformation;
    // with a tile rectangle (image pixels) the image repeats over the shape.
    void SetImageFill(MJReferenceImage* image, const MJGeometry::MJTransformation2D& transformation,
                      const MJDrawRect* tile);
    void SetTarget(MJImage2* image);

    const MJGeometry::MJTransformation2D& GetTransformation() const { return m_transformation; }
    // Shape units to target pixels. What was already added keeps its place in
    // shape units.
    void SetTransformation(const MJGeometry::MJTransformation2D& t);

    void MoveTo(const MJGeometry::MJPoint2D& p);
    void LineTo(const MJGeometry::MJPoint2D& p);
    // Filled, never stroked.
    void QuadTo(const MJGeometry::MJPoint2D& control, const MJGeometry::MJPoint2D& end);
    void CubicTo(const MJGeometry::MJPoint2D& control1, const MJGeometry::MJPoint2D& control2,
                 const MJGeometry::MJPoint2D& end);
    void AddMultiPolyShape(const MJGeometry::MJMultiPolyShape& shape);
    void ClosePath();
    void Render();

    // What was built, for inspection.
    const MJDTypePath& GetFillPath() const { return m_fillPath; }
    int GetTotalStrokePaths() const { return static_cast<int>(m_strokePaths.size()); }
    const MJDTypePath& GetStrokePath(int index) const { return *m_strokePaths[index]; }
    double GetStrokeWidth() const { return m_strokeWidth; }

    // The points a cubic stroke is flattened to: at most 16 pieces, each
    // given by its start and controls, then the curve's end.
    static void Flatten(const MJGeometry::MJPoint2D (&curve)[4], double width,
                        std::vector<MJGeometry::MJPoint2D>& points);

private:
    void StrokeLine(const MJGeometry::MJPoint2D& p1, const MJGeometry::MJPoint2D& p2);
    void StrokeCubic(const MJGeometry::MJPoint2D (&curve)[4]);
    void RenderImageFill();

    MJDTypeEngine* m_engine;
    std::uint32_t m_lineColour = 0xFF000000u;
    double m_lineWidth = 2.0;
    double m_strokeWidth = 2.0;
    double m_scale = 1.0;
    int m_fillMode = FillSolid;
    std::uint32_t m_fillColour = 0xFFFFFFFFu;
    MJAutoInterface2<MJReferenceImage> m_fillImage;
    MJGeometry::MJTransformation2D m_imageTransformation;
    std::optional<MJDrawRect> m_tile;
    MJGeometry::MJTransformation2D m_transformation;
    MJImage2* m_target = nullptr;
    MJDTypePath m_fillPath;
    std::vector<std::unique_ptr<MJDTypePath>> m_strokePaths;
};
